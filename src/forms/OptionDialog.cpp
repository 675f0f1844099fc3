/*
 * Keeps two lists sorted by text: the chosen list starts as the choice's chosen options plus any
 * standard option not among them, and the allowed list holds the choice's allowed options, leaving
 * out those already chosen when the choice is unique. Select and Remove move one item at a time
 * and rebuild the allowed list when the choice is unique. Validate copies the chosen list back
 * into the choice in its displayed order.
 */
#include "forms/OptionDialog.h"

#include <algorithm>

#include "catalogue/DeviceOptions.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NaturalOrder.h"
#include "i18n/ProgramTexts.h"

CTOptionDialog::CTOptionDialog(LTOptionChoice& choice)
    : CTBasicDialog(choice.readOnly), choice_(choice) {
  // Null entries are skipped; an option chosen twice stays twice.
  for (Cls_DeviceOption* option : choice_.chosen) {
    if (option) selected_.push_back(ItemOf(option));
  }
  // A standard option missing from the chosen ones is added, so it always starts selected.
  for (Cls_DeviceOption* option : choice_.standard) {
    const bool chosen = std::any_of(selected_.begin(), selected_.end(),
                                    [&](const LTItem& item) { return item.option == option; });
    if (option && !chosen) selected_.push_back(ItemOf(option));
  }
  SortItems(selected_);
  RebuildAllowed();
}

std::string CTOptionDialog::WindowCaption() const {
  // A caption message of -1 means none, and the default caption is used.
  if (choice_.captionMessage != -1) {
    int charset = 0;
    std::string text;
    TBaseMsg::GetText(choice_.captionMessage, charset, text);
    return Caption(text);
  }
  return Caption(UiText(TTextId::kOptionDialogCaption));
}

CTOptionDialog::LTItem CTOptionDialog::ItemOf(Cls_DeviceOption* option) const {
  std::string text;
  option->GetFullName(text);
  // The suffix makes the text differ from a non-standard option of the same name, which changes
  // where it sorts.
  if (IsStandard(option)) text += " (STD)";
  return {option, text};
}

bool CTOptionDialog::IsStandard(const Cls_DeviceOption* option) const {
  return std::find(choice_.standard.begin(), choice_.standard.end(), option) !=
         choice_.standard.end();
}

void CTOptionDialog::SortItems(std::vector<LTItem>& items) {
  // The list boxes sort by their texts in natural order; equal texts keep their order.
  std::stable_sort(items.begin(), items.end(),
                   [](const LTItem& a, const LTItem& b) { return NaturalLess(a.text, b.text); });
}

void CTOptionDialog::RebuildAllowed() {
  allowed_.clear();
  for (Cls_DeviceOption* option : choice_.allowed) {
    if (!option) continue;
    // Only a unique choice hides options already chosen; otherwise an option may be picked again
    // and appear twice.
    if (choice_.unique && std::any_of(selected_.begin(), selected_.end(),
                                      [&](const LTItem& item) { return item.option == option; })) {
      continue;
    }
    allowed_.push_back(ItemOf(option));
  }
  SortItems(allowed_);
  // The rebuilt list has new positions, so the old highlight no longer applies.
  allowedIndex_ = -1;
}

void CTOptionDialog::ClickAllowed(int index) {
  // An index outside the list clears the highlight instead of pointing past the end.
  allowedIndex_ = index >= 0 && index < static_cast<int>(allowed_.size()) ? index : -1;
}

void CTOptionDialog::ClickSelected(int index) {
  selectedIndex_ = index >= 0 && index < static_cast<int>(selected_.size()) ? index : -1;
}

bool CTOptionDialog::SelectEnabled() const {
  return !ReadOnly() && allowedIndex_ >= 0;
}

bool CTOptionDialog::RemoveEnabled() const {
  return !ReadOnly() && selectedIndex_ >= 0;
}

void CTOptionDialog::Select() {
  if (!SelectEnabled()) return;
  Cls_DeviceOption* option = allowed_[static_cast<std::size_t>(allowedIndex_)].option;
  selected_.push_back(ItemOf(option));
  SortItems(selected_);
  // The new item is the last of its equals, since the sort keeps their order.
  for (std::size_t i = selected_.size(); i-- > 0;) {
    if (selected_[i].option == option) {
      selectedIndex_ = static_cast<int>(i);
      break;
    }
  }
  // Without the rebuild a unique option would stay pickable after it is chosen.
  if (choice_.unique) RebuildAllowed();
}

bool CTOptionDialog::Remove() {
  if (!RemoveEnabled()) return false;
  const auto index = static_cast<std::size_t>(selectedIndex_);
  Cls_DeviceOption* option = selected_[index].option;
  const auto copies = std::count_if(selected_.begin(), selected_.end(),
                                    [&](const LTItem& item) { return item.option == option; });
  // A standard option may be removed only while another copy stays: with two copies one goes, and
  // the last one is refused.
  if (IsStandard(option) && copies < 2) {
    TBaseMsg::ShowError(kMsgStandardOptionStays);
    return false;
  }
  // Removing the item leaves nothing highlighted, so Remove stays disabled until the next click.
  selected_.erase(selected_.begin() + selectedIndex_);
  selectedIndex_ = -1;
  if (choice_.unique) RebuildAllowed();
  return true;
}

bool CTOptionDialog::Validate() {
  // Read-only leaves the choice exactly as it came in.
  if (ReadOnly()) return true;
  choice_.chosen.clear();
  for (const LTItem& item : selected_) choice_.chosen.push_back(item.option);
  return true;
}
