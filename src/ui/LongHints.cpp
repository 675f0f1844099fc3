/*
 * Gives named controls of a window their long hints: each entry of the table below pairs an object
 * name with a text id, and SetLongHints looks up every child with that name, however deep, and
 * sets its status tip to the text. A name matching several widgets gives each the hint; a name
 * matching none is skipped.
 */
#include "ui/LongHints.h"

#include <QString>
#include <QWidget>

#include "ui/QtText.h"

namespace {

struct LTLongHint {
  const char* control;
  TTextId hint;
};

constexpr LTLongHint kLongHints[] = {
    {"Txt_Name", TTextId::kHintProjectName},
    {"Txt_ProjectReference", TTextId::kHintProjectReference},
    {"Txt_ClientName", TTextId::kHintClientName},
    {"Txt_ClientAddress", TTextId::kHintClientAddress},
    {"Cmb_Refrigerant", TTextId::kHintRefrigerant},
    {"Lvw_IU", TTextId::kHintIndoorList},
    {"Btn_AddIU", TTextId::kHintAddIndoor},
    {"Btn_AddHXB415", TTextId::kHintAddAdapter},
    {"Btn_AddAEX", TTextId::kHintAddVentilation},
    {"Btn_EditIU", TTextId::kHintEditIndoor},
    {"Btn_DelIU", TTextId::kHintDeleteIndoor},
    {"Btn_HelpOnDischarge", TTextId::kHintAbbreviations},
    {"Tvw_Project", TTextId::kHintProjectTree},
    {"Lbx_AvailIU", TTextId::kHintUnconnected},
    {"Btn_AddOU", TTextId::kHintAddSystem},
    {"Btn_EditOUBS", TTextId::kHintEditSystem},
    {"Btn_DelOUBS", TTextId::kHintDeleteSystem},
    {"Btn_CopyOU", TTextId::kHintCopySystem},
};

}  // namespace

void SetLongHints(QWidget& window) {
  for (const LTLongHint& entry : kLongHints) {
    const QString name = QString::fromLatin1(entry.control);
    for (QWidget* control : window.findChildren<QWidget*>(name)) {
      // UiString is read at each call, so the tip is in the language current at that moment.
      control->setStatusTip(UiString(entry.hint));
    }
  }
}
