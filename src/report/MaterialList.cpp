/*
 * Builds the material list. Each placement of the project contributes its model, its ordered
 * options and the joints and headers of its piping. An adapter placement without a model
 * contributes its adapter instead. The central tab adds its chosen management system and the
 * controllers of the computed solution. AddQtyItem merges every piece into the line of the same
 * catalogue record and describes each new line by its kind. SortQtyList then orders the lines by
 * group, name and record id, and MaterialListTable turns the sorted list into a three-column grid.
 */
#include "report/MaterialList.h"
#include "design/piping/SystemPiping.h"

#include <memory>

#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "diagrams/CentralSolution.h"
#include "diagrams/DesignContext.h"
#include "i18n/NaturalOrder.h"
#include "i18n/ProgramIdentity.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/ListSort.h"
#include "platform/CodePage.h"

namespace {

// Lower groups sort first. kGroupOther has the table id added to it, so unknown kinds follow every
// named group and sort among themselves by table: an object of table 7 gets group 1007.
constexpr int kGroupOutdoor = 0;
constexpr int kGroupBox = 1;
constexpr int kGroupIndoor = 2;
constexpr int kGroupVentilation = 3;
constexpr int kGroupFitting = 4;
constexpr int kGroupController = 5;
constexpr int kGroupOther = 1000;

// Two objects count as one line when they are the same instance or share both table and record id,
// so two cached copies of one record merge.
bool SameRecord(const CTDbObject& a, const CTDbObject& b) {
  return &a == &b || (a.TableId() == b.TableId() && a.RecordId() == b.RecordId());
}

// The group, description and description's character set of a new line.
void DescribeItem(CTDbObject& object, LTQtyItem& item) {
  // The casts are tried in this order and the first match sets the group and the description. The
  // character set starts as the program's, and only the controller and fallback branches replace
  // it.
  item.charset = kProgramCharset;
  if (auto* outdoor = dynamic_cast<Cls_OutdoorUnit*>(&object)) {
    item.group = kGroupOutdoor;
    item.description = Cls_QsOutPlacement::FamilyName(outdoor->Family()) + " " + outdoor->Series();
  } else if (auto* box = dynamic_cast<Cls_BSBox*>(&object)) {
    item.group = kGroupBox;
    item.description = UiText(TTextId::kMaterialBoxSelector) + " " + box->Series();
  } else if (auto* indoor = dynamic_cast<Cls_IndoorUnit*>(&object)) {
    item.group = kGroupIndoor;
    item.description = indoor->Family();
    // The family code stays as the description unless the catalogue has a family with that code;
    // that family's name then replaces it.
    if (auto family = Cls_IndFamily::FindByCode(indoor->Family(), &object.Factory())) {
      family->GetName(item.charset, item.description);
    }
  } else if (dynamic_cast<Cls_AEX*>(&object)) {
    item.group = kGroupVentilation;
    item.description = UiText(TTextId::kMaterialAexDevice);
  } else if (dynamic_cast<Cls_HeaderJoint*>(&object)) {
    item.group = kGroupFitting;
    item.description = UiText(TTextId::kMaterialHeaderKit);
  } else if (auto* controller = dynamic_cast<Cls_CentralController*>(&object)) {
    item.group = kGroupController;
    // The controller's series text comes with its own character set, which the line takes.
    int charset = 0;
    item.description = ControllerDescription(controller->GetSeriesText(charset));
    item.charset = charset;
  } else {
    item.group = kGroupOther + object.TableId();
    object.GetDescription(item.charset, item.description);
  }
  // An untranslated catalogue text comes with character set 0: it is shown in the program's.
  if (item.charset == 0) item.charset = kProgramCharset;
}

void AddPlacement(LTQtyList& list, Cls_QsDevicePlacement& placement) {
  CTBaseFactory* factory = &placement.Factory();
  if (auto* device = dynamic_cast<Cls_Device*>(placement.GetModel())) {
    AddQtyItem(list, *device, 1);
    // The standard options too: they come with the model and are ordered with it.
    for (const LTOrderedOption& ordered : OrderedOptions(placement)) {
      AddQtyItem(list, *ordered.option, ordered.quantity);
    }
  }
  if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(&placement)) {
    for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
      // Only joint and header nodes carry a fitting reference. The static_cast relies on such
      // nodes being Cls_QsHJPipingNode, and a node whose reference is not set adds nothing.
      if (!node->IsJoint() && !node->IsHeader()) continue;
      const LTRecordRef ref = static_cast<Cls_QsHJPipingNode*>(node)->GetHeaderJointRef();
      if (!ref.IsSet()) continue;
      if (auto* fitting = dynamic_cast<Cls_HeaderJoint*>(
              CTDbObject::CachedObject(ref.tableId, ref.recordId, factory))) {
        AddQtyItem(list, *fitting, 1);
      }
    }
  }
  if (auto* adapter = dynamic_cast<Cls_QsHXB415Placement*>(&placement)) {
    if (!placement.GetModel()) {
      if (Cls_DeviceOption* option = adapter->GetAdapter()) AddQtyItem(list, *option, 1);
    }
  }
}

}  // namespace

std::string ControllerDescription(const std::string& text) {
  // For example, "touch panel" becomes "Touch panel". A text holding any capital or digit comes
  // back unchanged, and so does a text of blanks only, because the second loop finds no letter.
  if (text.empty()) return text;
  for (const char c : text) {
    if (c != ' ' && !(c >= 'a' && c <= 'z')) return text;
  }
  std::string result = text;
  for (char& c : result) {
    if (c != ' ') {
      c = static_cast<char>(c - 'a' + 'A');
      break;
    }
  }
  return result;
}

void AddQtyItem(LTQtyList& list, CTDbObject& object, int quantity) {
  for (LTQtyItem& item : list) {
    // This is a linear search that skips lines without an object. A repeated record only adds to
    // the quantity, so a line keeps the description made for the first object met.
    if (item.object && SameRecord(*item.object, object)) {
      item.quantity += quantity;
      return;
    }
  }
  LTQtyItem item;
  item.object = &object;
  item.quantity = quantity;
  DescribeItem(object, item);
  list.push_back(std::move(item));
}

void SortQtyList(LTQtyList& list) {
  // Returns true when the first argument sorts before the second: lower group, then CompareNatural
  // on the names, then lower record id, so equal names still get a fixed order. Every line must
  // have an object here.
  ListSort(list, [](const LTQtyItem& later, const LTQtyItem& earlier) {
    if (later.group != earlier.group) return later.group < earlier.group;
    const int names = CompareNatural(later.object->Name(), earlier.object->Name());
    if (names != 0) return names < 0;
    return later.object->RecordId() < earlier.object->RecordId();
  });
}

LTQtyList ComputeMaterialList(const CTDesignContext& design, const LTCentralTab& centralTab) {
  LTQtyList list;
  for (const auto& placement : design.Project().GetPlacements()) AddPlacement(list, *placement);

  // An index selects an item only when it is above 0 and inside the list; 0, a negative index or
  // one too large gives no choice.
  const auto choiceAt = [](const std::vector<LTCentralItem>& items, int index) {
    return index > 0 && static_cast<std::size_t>(index) < items.size()
               ? items[static_cast<std::size_t>(index)].choice
               : nullptr;
  };
  if (Cls_CentralController* management =
          choiceAt(centralTab.management, centralTab.managementIndex)) {
    AddQtyItem(list, *management, 1);
  }
  // The solution counts only when it could be computed with the chosen controller.
  if (choiceAt(centralTab.central, centralTab.centralIndex) && centralTab.errorMessage == 0) {
    for (const auto& group : design.Project().GetCentralControllerGroups()) {
      Cls_CentralController* controller = group->GetVariant().controller;
      // A controller of type 2 is not counted itself, but its group's sub-controllers still are.
      if (controller && controller->Type() != 2) AddQtyItem(list, *controller, 1);
      for (const auto& sub : group->SubControllers()) {
        if (Cls_CentralController* component = sub->GetVariant().controller) {
          AddQtyItem(list, *component, 1);
        }
      }
    }
  }
  SortQtyList(list);
  return list;
}

LTQtyList ComputeMaterialList(const CTDesignContext& design) {
  // A local tab is filled for the current project so that the choices and error state the other
  // overload reads are present.
  LTCentralTab tab;
  FillCentralTab(design, tab);
  return ComputeMaterialList(design, tab);
}

CTDocGrid MaterialListTable(const LTQtyList& list) {
  // One header row plus one row per line. The description cell carries the line's character set in
  // its flags, masked to the charset bits.
  CTDocGrid grid(static_cast<int>(list.size()) + 1, 3);
  grid.fixedRows = 1;
  const std::uint32_t header = HeaderCellFlags(kProgramCharset);
  grid.Set(0, 0, UiText(TTextId::kModel), header);
  grid.Set(0, 1, UiText(TTextId::kColQuantity), header);
  grid.Set(0, 2, UiText(TTextId::kColDescription), header);
  int row = 1;
  for (const LTQtyItem& item : list) {
    grid.Set(row, 0, item.object ? item.object->Name() : std::string());
    grid.Set(row, 1, std::to_string(item.quantity), kCellRightValue);
    grid.Set(row, 2, item.description,
             kCellOwnCharset | (static_cast<std::uint32_t>(item.charset) & kCellCharsetMask));
    ++row;
  }
  return grid;
}
