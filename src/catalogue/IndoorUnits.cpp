/*
 * Registers the columns of three catalogue tables: indoor devices, indoor units and indoor
 * families. Each DefineFields first lets its base class add its columns, passing down its own
 * default id column name through IdFieldName, and then appends its own fields. The family class
 * also reads its mounting, clamped to the enumeration, and reads and writes its name.
 */
#include "catalogue/IndoorUnits.h"

void Cls_IndoorDevice::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  // The base adds its columns before fields 3 to 18. Fld_ID is the default id name handed to
  // IdFieldName together with the caller's name.
  Cls_Device::DefineFields(table, IdFieldName(idFieldName, "Fld_ID"));
  AddDoubleField(table, kPipDrainInt, "Fld_PipDrainInt");
  AddDoubleField(table, kPipDrainExt, "Fld_PipDrainExt");
  AddDoubleField(table, kHighBypass, "Fld_HighBypass");
  AddDoubleField(table, kHighFan, "Fld_HighFan");
  AddDoubleField(table, kLowFan, "Fld_LowFan");
  AddDoubleField(table, kLowBypass, "Fld_LowBypass");
  AddStringField(table, kSeries, "Fld_Series");
  AddDoubleField(table, kCapIndex, "Fld_CapIndex");
  AddBoolField(table, kHasDucting, "Fld_HasDucting");
  AddBoolField(table, kIsFloorModel, "Fld_IsFloorModel");
  AddDoubleField(table, kDrainPipeXY, "Fld_DrainPipeXY");
  // The trailing 1 is the field's default, just as kCeiling is for IFA_Mounting below.
  AddIntField(table, kDrainPipeSide, "Fld_DrainPipeSide", 1);
  AddDoubleField(table, kLiquidPipeXY, "Fld_LiquidPipeXY");
  AddIntField(table, kLiquidPipeSide, "Fld_LiquidPipeSide", 1);
  AddDoubleField(table, kPipLiquid, "Fld_PipLiquid");
  AddDoubleField(table, kPipGas, "Fld_PipGas");
}

void Cls_IndoorUnit::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  // IND_ID goes down as the default id name, and fields 19 to 23 follow the device fields 3 to 18.
  Cls_IndoorDevice::DefineFields(table, IdFieldName(idFieldName, "IND_ID"));
  AddDoubleField(table, kMaxConnRatio, "IND_MaxConnRatio");
  AddDoubleField(table, kConnRatioIncreasedTo, "IND_ConnRatioIncreasedTo");
  AddStringField(table, kFamily, "IND_Family");
  // Both unit sizes default to 1.0, not to 0.
  AddDoubleField(table, kHUnitSize, "IND_HUnitSize", 1.0);
  AddDoubleField(table, kCUnitSize, "IND_CUnitSize", 1.0);
}

void Cls_IndFamily::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, IdFieldName(idFieldName, "IFA_ID"));
  AddNameField(table, kName, "IFA_Name", true);
  AddStringField(table, kShort, "IFA_Short");
  AddIntField(table, kMounting, "IFA_Mounting", kCeiling);
}

int Cls_IndFamily::GetMounting() {
  const int value = GetInt(kMounting);
  // Only the values 0 to 3 (kFloor to kDucted) pass. For example, a stored 5 or -1 reads as
  // kCeiling (2).
  return value >= kFloor && value <= kDucted ? value : kCeiling;
}

void Cls_IndFamily::GetName(int& charset, std::string& text) const {
  // ReadText returns the text and also fills charset through the pointer.
  text = ReadText(*this, kName, &charset);
}

void Cls_IndFamily::SetName(const std::string& text) {
  // Only the text is stored; no charset goes with it.
  SetString(kName, text);
}
