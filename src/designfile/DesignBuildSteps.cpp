/*
 * Finishes a built project once the selection has chosen models. ApplyDesignOptions sets an
 * indoor-side unit's options and then checks its remote-controller arrangement against them.
 * ApplyDesignPipes finds a system's piping nodes by name, puts the hand-entered lengths on them
 * and locks the piping. Both add each problem to the shared error list with its design path and
 * carry on, so one call can report several problems.
 */
#include "designfile/DesignBuildSteps.h"

#include <algorithm>
#include <map>

#include "catalogue/DeviceOptions.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PipingTree.h"
#include "designfile/DesignFields.h"
#include "designfile/PipingNames.h"
#include "platform/CodePage.h"

namespace {

// Wired and wireless remote controllers count alike in the arrangement checks below.
bool IsRemote(Cls_QsIndPlacement& placement, Cls_DeviceOption& option) {
  return placement.IsWiredRemote(option) || placement.IsWirelessRemote(option);
}

// The catalogue options of the placement's used options, in their order.
std::vector<Cls_DeviceOption*> UsedCatalogueOptions(Cls_QsIndPlacement& placement) {
  std::vector<Cls_DeviceOption*> options;
  for (const auto& used : placement.GetUsedOptions()) {
    // A used option whose reference the factory cannot resolve is left out, so the result can be
    // shorter than GetUsedOptions.
    if (Cls_DeviceOption* option = CatalogueOption(used->GetOptionRef(), &placement.Factory())) {
      options.push_back(option);
    }
  }
  return options;
}

std::string RemotePath(const LTDesignUnit& unit) {
  return DesignKeyPath(unit.path, "remote_controller");
}

}  // namespace

void ApplyDesignOptions(const LTDesignUnit& unit, const std::vector<Cls_DeviceOption*>& options,
                        Cls_QsIndPlacement& placement, LTDesignErrors& errors) {
  // An adapter unit takes its adapter as its model and gets no options here.
  if (unit.kind == LTDesignUnit::Kind::kAdapter) return;
  CTDbObject* model = placement.GetModel();
  // Remembered so that the arrangement check runs only when this call refused no option.
  const std::size_t errorsBefore = errors.size();
  if (unit.options) {
    if (model) {
      const LTOptionOfferList offers = placement.GetOptionCombinations(model);
      // options[i] pairs with unit.optionPaths[i]. The builder stops before this step if any
      // listed name was not found, so both lists hold one entry per name.
      for (std::size_t i = 0; i < options.size(); ++i) {
        // An option counts as offered when some offer's record reference has the same table and
        // record ids.
        const bool offered = std::any_of(offers.begin(), offers.end(), [&](const auto& offer) {
          const LTRecordRef ref = offer->DeviceOptionRef();
          return ref.tableId == options[i]->TableId() && ref.recordId == options[i]->RecordId();
        });
        if (!offered) {
          errors.push_back(
              {unit.optionPaths[i],
               QuotedDesignText(options[i]->Name()) + " is not offered for " +
                   QuotedDesignText(model->Name()) +
                   (placement.GetManualSelect() ? "" : ", the model chosen for the loads")});
        }
      }
    }
    // Set even when some options are refused or there is no model, so the unit keeps the design's
    // list.
    placement.SetUsedOptions(options);
    // The standard options stay chosen whatever the list says, as in the option dialog.
    if (model) placement.ReconcileOptions(model, true, false);
  } else if (model) {
    placement.ReconcileOptions(model, true, true);
    // With another unit's remote controller or none, the remote controllers brought in by the
    // standard and preferred options are dropped. With kNone the remote sensors go as well; with
    // kNext and kPrevious they stay.
    if (unit.remote != TDesignRemote::kOwn) {
      std::vector<Cls_DeviceOption*> kept;
      for (Cls_DeviceOption* option : UsedCatalogueOptions(placement)) {
        if (IsRemote(placement, *option)) continue;
        if (unit.remote == TDesignRemote::kNone && placement.IsRemoteSensor(*option)) continue;
        kept.push_back(option);
      }
      placement.SetUsedOptions(kept);
    }
  }
  placement.SetPrefOptionsAssigned(true);
  placement.Post();
  // Without a model, or after this call refused options, the arrangement check is skipped.
  if (!model || errors.size() != errorsBefore) return;

  // The arrangement must fit the options, as the remote-controller menu demands.
  Cls_DeviceOption* remote = nullptr;
  Cls_DeviceOption* sensor = nullptr;
  // The messages below name the first remote controller and the first remote sensor among the used
  // options.
  for (Cls_DeviceOption* option : UsedCatalogueOptions(placement)) {
    if (!remote && IsRemote(placement, *option)) remote = option;
    if (!sensor && placement.IsRemoteSensor(*option)) sensor = option;
  }
  // Example: "own" with no controller among the options, or "next" with one, reports at the unit's
  // remote_controller key. At most one of the three errors is reported.
  if (unit.remote == TDesignRemote::kOwn && !remote) {
    errors.push_back({RemotePath(unit), "\"own\" needs a remote controller among the options of " +
                                            QuotedDesignText(model->Name()) +
                                            " (or give \"next\", \"previous\" or \"none\")"});
  } else if (unit.remote != TDesignRemote::kOwn && remote) {
    errors.push_back({RemotePath(unit), "a unit with the remote controller " +
                                            QuotedDesignText(remote->Name()) +
                                            " among its options has its own (\"own\")"});
  } else if (unit.remote == TDesignRemote::kNone && sensor) {
    errors.push_back({RemotePath(unit), "the remote sensor " + QuotedDesignText(sensor->Name()) +
                                            " needs a remote controller"});
  }
}

void ApplyDesignPipes(const LTDesignSystem& design, Cls_QsOutPlacement& system,
                      LTDesignErrors& errors) {
  if (!design.manualPiping) return;
  const std::map<std::string, Cls_QsPipingNode*> byName = PipedElementsByName(system);
  // A name that is not among this system's piped elements yields nullptr.
  const auto find = [&](const std::string& name) -> Cls_QsPipingNode* {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  };
  std::map<const Cls_QsPipingNode*, std::string> given;  // node -> the entry that gave it
  for (const LTDesignPipe& pipe : design.pipes) {
    Cls_QsPipingNode* node = nullptr;
    if (!pipe.to.empty()) {
      node = find(pipe.to);
      if (!node) {
        errors.push_back({DesignKeyPath(pipe.path, "to"),
                          QuotedDesignText(pipe.to) + " has no pipe in this system"});
        continue;
      }
    } else {
      // A joint entry names one element on each branch. The node is the joint where their pipes
      // part, and it stays null when either name is unknown.
      Cls_QsPipingNode* a = find(pipe.jointFirst);
      Cls_QsPipingNode* b = find(pipe.jointSecond);
      if (a && b) node = JointBetween(*a, *b);
      if (!node) {
        errors.push_back({DesignKeyPath(pipe.path, "joint"),
                          "the pipes to " + QuotedDesignText(pipe.jointFirst) + " and " +
                              QuotedDesignText(pipe.jointSecond) + " do not part at a joint"});
        continue;
      }
    }
    // When two entries reach the same node, by element name or by joint, the later one is reported
    // with the first entry's path and its length is not set.
    const auto [earlier, first] = given.emplace(node, pipe.path);
    if (!first) {
      errors.push_back({pipe.path, "the pipe to " + PipingElementText(DescribePipingNode(*node)) +
                                       " is already given at " + earlier->second});
      continue;
    }
    node->SetBranchLength(pipe.length);
    node->Post();
  }
  // The root is passed over. Every other node without an accepted entry is reported once, under
  // the system's pipes key.
  for (Cls_QsPipingNode* node : NodesInTreeOrder(system)) {
    if (node->IsRoot() || given.count(node)) continue;
    errors.push_back({DesignKeyPath(design.path, "pipes"),
                      "no length for the pipe to " + PipingElementText(DescribePipingNode(*node))});
  }
  // The piping is locked even when entries were refused. Build then skips its final recalculation,
  // because errors are present.
  system.SetLocked(true);
  system.Post();
}
