#pragma once

#include <string>

#include "design/model/QsDevicePlacement.h"

class Cls_BSBox;
class Cls_OutdoorUnit;

// A branch selector box between a heat-recovery system (or a header) and a group of indoor
// units. It has no fields of its own: the series is the box series and the model is the box
// selected for the connected units.
class Cls_QsBSBPlacement : public Cls_QsDevicePlacement {
 public:
  static constexpr int kTableId = 177;

  explicit Cls_QsBSBPlacement(int recordId, CTBaseFactory* factory = nullptr);

  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  // The base text, followed by " - ", the capacity-index sum and " CI" when the sum is not 0.
  void GetDisplayText(int& charset, std::string& text) const override;
  void GetTypeName(int& charset, std::string& text) const override;
  void GetNamePrefix(std::string& text) const override;
  // 60 wide, the base height.
  void GetBoxSize(int& width, int& height, bool forPiping) const override;

  // Writes the model reference the box selection chose when it differs from the stored one.
  void SetBoxModel(Cls_BSBox* model);
};
