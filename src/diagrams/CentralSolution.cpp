/*
 * Builds what the central-control tab shows from the project and the controllers the design
 * offers. FillCentralTab builds the two controller lists on its first call only, then selects the
 * items the project's references name. It recomputes the project's groups through
 * AssignCentralControllers and records an error message when a chosen controller gives no result.
 * It then turns the groups into quantity lines and rebuilds and sorts the outdoor systems. Last,
 * it reselects the previously selected system by pointer. SelectCentralSystem and
 * UpdateCentralButtons keep systemIndex and the button flags consistent with the list.
 */
#include "diagrams/CentralSolution.h"
#include "design/selection/CentralAssignment.h"

#include <tuple>

#include "catalogue/Devices.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/DesignContext.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/ListSort.h"

namespace {

// True only for a non-null choice together with a set reference that names the same table and
// record.
bool NamesRecord(const Cls_CentralController* choice, const LTRecordRef& ref) {
  return choice && ref.IsSet() && choice->TableId() == ref.tableId &&
         choice->RecordId() == ref.recordId;
}

// The first item of both lists: "--- " + the caption of "none" + " ---".
std::string NoControllerItem() {
  return "--- " + UiText(TTextId::kCentralNone) + " ---";
}

// Matches by controller pointer, not by record ids. Returns null when no variant holds this
// object.
const LTControllerVariant* VariantOfChoice(const LTCentralTab& tab,
                                           const Cls_CentralController* choice) {
  for (const LTControllerVariant& variant : tab.variants) {
    if (variant.controller == choice) return &variant;
  }
  return nullptr;
}

// The quantity list of the controllers the groups need, equal controllers merged, in the
// order first met.
std::vector<std::string> SolutionLines(const LTCentralGroupList& groups) {
  struct LTCount {
    Cls_CentralController* controller;
    int quantity;
  };
  std::vector<LTCount> counts;
  // Null controllers are skipped. Equal table and record ids add to an existing count, and the
  // linear search keeps the order in which controllers are first met. Example: groups with A, B, A
  // give "2 x A" and "1 x B".
  const auto add = [&](Cls_CentralController* controller) {
    if (!controller) return;
    for (LTCount& count : counts) {
      if (count.controller->TableId() == controller->TableId() &&
          count.controller->RecordId() == controller->RecordId()) {
        ++count.quantity;
        return;
      }
    }
    counts.push_back({controller, 1});
  };
  for (const auto& group : groups) {
    Cls_CentralController* controller = group->GetVariant().controller;
    // A group controller of Type 2 is not counted, matching the diagram, which draws no box for
    // it. Sub-controllers are always counted.
    if (controller && controller->Type() != 2) add(controller);
    for (const auto& sub : group->SubControllers()) add(sub->GetVariant().controller);
  }
  std::vector<std::string> lines;
  for (const LTCount& count : counts) {
    lines.push_back(std::to_string(count.quantity) + " x " + count.controller->Name());
  }
  return lines;
}

}  // namespace

// The charset the controller reports is dropped; only the text is returned.
std::string ControllerDisplayText(const Cls_CentralController& controller) {
  int charset = 0;
  std::string text;
  controller.GetDisplayText(charset, text);
  return text;
}

// True when the choice has any choice components; null gives false.
bool ControllerHasSubComponents(const Cls_CentralController* choice) {
  return choice && !choice->ChoiceComponents().empty();
}

// If the system occurs more than once, the last match wins. A null or absent system leaves the
// index at -1.
void SelectCentralSystem(LTCentralTab& tab, const Cls_QsOutPlacement* system) {
  tab.systemIndex = -1;
  for (std::size_t i = 0; i < tab.systems.size(); ++i) {
    if (tab.systems[i] == system) tab.systemIndex = static_cast<int>(i);
  }
  UpdateCentralButtons(tab);
}

// Guards both -1 and an index that has become stale after the list shrank.
Cls_QsOutPlacement* LTCentralTab::SelectedSystem() const {
  if (systemIndex < 0 || static_cast<std::size_t>(systemIndex) >= systems.size()) return nullptr;
  return systems[static_cast<std::size_t>(systemIndex)];
}

// The "> " prefix is added after the model bracket, so it ends up in front of the name. The
// preferred controller is looked up by its ids together with the system's sub-component flag.
std::string CentralSystemText(Cls_QsOutPlacement& system, const LTControllerVariantList& variants) {
  std::string text = system.Name();
  int charset = 0;
  std::string model;
  system.GetModelName(charset, model);
  if (system.GetModel()) text += " [" + model + "]";
  if (system.NeedsOwnCentralGroup()) text = "> " + text;
  const LTRecordRef preferred = system.GetPreferredControllerRef();
  if (preferred.IsSet()) {
    if (const LTControllerVariant* variant = FindControllerVariant(
            variants, preferred.tableId, preferred.recordId, system.GetCcUseSubComponents())) {
      text += " - " + ControllerDisplayText(*variant->controller);
    }
  }
  return text;
}

void FillCentralTab(const CTDesignContext& design, LTCentralTab& tab) {
  Cls_QsProject& project = design.Project();
  tab.errorMessage = 0;
  tab.errorText.clear();
  // An empty management list marks the first fill. Index 0 of both lists is the "none" item with a
  // null choice.
  if (tab.management.empty()) {
    tab.variants = ControllerVariantsOf(design.CentralControllerChoices());
    tab.management.push_back({NoControllerItem(), nullptr});
    tab.central.push_back({NoControllerItem(), nullptr});
    for (const auto& choice : design.CentralControllerChoices()) {
      const int type = choice->Type();
      const LTCentralItem item{ControllerDisplayText(*choice), choice.get()};
      // Type 1 goes to the management list and types 0 and 2 to the central list. Any other type
      // appears in neither.
      if (type == 1) tab.management.push_back(item);
      if (type == 0 || type == 2) tab.central.push_back(item);
    }
  }
  const LTRecordRef intelligent = project.GetIntelligentControllerRef();
  // The search starts at 1 to skip "none". Without a match the selection stays on "none".
  tab.managementIndex = 0;
  for (std::size_t i = 1; i < tab.management.size(); ++i) {
    if (NamesRecord(tab.management[i].choice, intelligent)) {
      tab.managementIndex = static_cast<int>(i);
      break;
    }
  }
  const LTRecordRef basic = project.GetBasicControllerRef();
  const bool useSub = project.GetUseBasicControllerSubComponents();
  tab.centralIndex = 0;
  for (std::size_t i = 1; i < tab.central.size(); ++i) {
    // An item matches only when its sub-component availability equals the project's flag as well
    // as its record.
    if (NamesRecord(tab.central[i].choice, basic) &&
        ControllerHasSubComponents(tab.central[i].choice) == useSub) {
      tab.centralIndex = static_cast<int>(i);
      break;
    }
  }
  Cls_CentralController* chosen = tab.central[static_cast<std::size_t>(tab.centralIndex)].choice;
  bool systemsHaveErrors = false;
  bool computed = false;
  {
    // Preferences the catalogue no longer offers are cleared as the project would be read
    // again: no edit of the user's.
    const CTDerivedWrites derived(project.Factory());
    computed = AssignCentralControllers(
        project, tab.variants, chosen ? VariantOfChoice(tab, chosen) : nullptr, systemsHaveErrors);
  }
  // An error is reported only when a central controller is chosen. systemsHaveErrors picks which
  // of the two messages, and the chosen controller's name fills it in.
  if (!computed && chosen) {
    tab.errorMessage = systemsHaveErrors ? kMsgCentralSystemsHaveErrors : kMsgCentralNoSolution;
    tab.errorText = TBaseMsg::GetText(tab.errorMessage, CTMsgList{chosen->Name()});
  }
  tab.solutions = SolutionLines(project.GetCentralControllerGroups());

  // The selection is read before the list is cleared so it can be found again by pointer after the
  // rebuild. A system no longer in the project ends up unselected.
  Cls_QsOutPlacement* selected = tab.SelectedSystem();
  tab.systems.clear();
  for (const auto& placement : project.GetPlacements()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(placement.get())) {
      tab.systems.push_back(system);
    }
  }
  // Sorting by preferred-controller record, sub-component flag, central-control sequence number
  // and then sequence number groups the systems that prefer the same controller.
  const auto key = [](Cls_QsOutPlacement* s) {
    return std::make_tuple(s->GetPreferredControllerRef().recordId, s->GetCcUseSubComponents(),
                           s->GetCcSeqNr(), s->GetSeqNr());
  };
  ListSort(tab.systems, [&](Cls_QsOutPlacement* later, Cls_QsOutPlacement* earlier) {
    return key(later) < key(earlier);
  });
  tab.systemTexts.clear();
  for (Cls_QsOutPlacement* system : tab.systems) {
    tab.systemTexts.push_back(CentralSystemText(*system, tab.variants));
  }
  SelectCentralSystem(tab, selected);
}

// Up is off on the first row and down on the last. Break and controller need only a selection.
// Example: 3 systems with index 2 give up on and down off.
void UpdateCentralButtons(LTCentralTab& tab) {
  const int count = static_cast<int>(tab.systems.size());
  const bool any = tab.systemIndex >= 0 && tab.systemIndex < count;
  tab.upEnabled = any && tab.systemIndex > 0;
  tab.downEnabled = any && tab.systemIndex < count - 1;
  tab.breakEnabled = any;
  tab.controllerEnabled = any;
}
