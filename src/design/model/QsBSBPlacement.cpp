#include "design/model/QsBSBPlacement.h"

#include <vector>

#include "catalogue/Devices.h"
#include "design/model/ValueFormat.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "preferences/Preferences.h"

Cls_QsBSBPlacement::Cls_QsBSBPlacement(int recordId, CTBaseFactory* factory)
    : Cls_QsDevicePlacement(kTableId, recordId, factory) {}

void Cls_QsBSBPlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsDevicePlacement::DefineFields(table, ProjectIdFieldName(idFieldName));
}

void Cls_QsBSBPlacement::GetDisplayText(int& charset, std::string& text) const {
  text = BaseDisplayText(charset) + CapacityIndexSuffix();
}

void Cls_QsBSBPlacement::GetTypeName(int& charset, std::string& text) const {
  TBaseMsg::GetText(kMsgBoxTypeName, charset, text);
}

void Cls_QsBSBPlacement::GetNamePrefix(std::string& text) const {
  text = CTPreferences::Current().boxPrefix;
}

void Cls_QsBSBPlacement::GetBoxSize(int& width, int& height, bool forPiping) const {
  Cls_QsDevicePlacement::GetBoxSize(width, height, forPiping);
  width = 60;
}

void Cls_QsBSBPlacement::SetBoxModel(Cls_BSBox* model) {
  // The selection runs on every edit of the system and the reference is written to the store at
  // once, so it is written only when it changes.
  const LTRecordRef wanted =
      model ? LTRecordRef{model->TableId(), model->RecordId()} : LTRecordRef{};
  if (GetDeviceRef() != wanted) SetModel(model);
}
