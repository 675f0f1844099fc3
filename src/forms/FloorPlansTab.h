#pragma once

#include <string>
#include <vector>

#include "design/plans/PlanDrawing.h"
#include "objectstore/RecordRef.h"

class CTQRNSolvoMainImpl;

// The floor-plans tab without its window: the floors, the one shown, the devices that stand on
// it and those not placed anywhere yet. Every change goes through the plan commands, one step
// of the history each; the tab keeps record ids only and reads the store again on Fill.
class CTFloorPlansTab {
 public:
  struct LTFloorItem {
    int id = 0;
    std::string name;
  };
  // A device (or joint) on the shown floor, at metres on the floor.
  struct LTPlacedItem {
    LTRecordRef element;
    std::string name;
    double x = 0;
    double y = 0;
    bool joint = false;
  };
  // A device of a system, or an indoor-side unit, that stands on no floor yet.
  struct LTUnplacedItem {
    LTRecordRef element;
    std::string name;
  };

  explicit CTFloorPlansTab(CTQRNSolvoMainImpl& core);

  // Reads the floors and what stands on the shown one (the first floor when the one shown is
  // gone).
  void Fill();
  const std::vector<LTFloorItem>& Floors() const { return floors_; }
  int ShownFloor() const { return shown_; }
  void ShowFloor(int floorId);
  const std::vector<LTPlacedItem>& Placed() const { return placed_; }
  const std::vector<LTUnplacedItem>& Unplaced() const { return unplaced_; }

  // Drops an element onto the shown floor, or moves it there; whether it changed.
  bool Drop(const LTRecordRef& element, double x, double y);
  // Takes an element off the floors.
  bool TakeOff(const LTRecordRef& element);

 private:
  CTQRNSolvoMainImpl& core_;
  std::vector<LTFloorItem> floors_;
  int shown_ = 0;
  std::vector<LTPlacedItem> placed_;
  std::vector<LTUnplacedItem> unplaced_;
};
