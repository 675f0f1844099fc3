#pragma once

#include <string>
#include <vector>

#include "design/model/PlacementOptions.h"
#include "i18n/BasicDialog.h"

// The option dialog without its window: the list of options that may still be chosen and the
// list of those chosen, both kept in alphabetical order of their texts, the buttons that move an
// option from one to the other, and the rule that standard options stay chosen. It works on a
// choice prepared by EditOptions or EditOptionsOfMany and, when confirmed, leaves the final
// choice in it.
class CTOptionDialog : public CTBasicDialog {
 public:
  struct LTItem {
    Cls_DeviceOption* option;
    std::string text;  // the option's name and description, " (STD)" for a standard one
  };

  explicit CTOptionDialog(LTOptionChoice& choice);

  // "Используемые опции", or the caption message's text, with the read-only suffix.
  std::string WindowCaption() const;

  const std::vector<LTItem>& Allowed() const { return allowed_; }
  const std::vector<LTItem>& Selected() const { return selected_; }
  int AllowedIndex() const { return allowedIndex_; }
  int SelectedIndex() const { return selectedIndex_; }
  void ClickAllowed(int index);
  void ClickSelected(int index);

  bool SelectEnabled() const;
  bool RemoveEnabled() const;
  // Moves the allowed list's current option to the chosen list (and selects it there).
  void Select();
  // Removes the chosen list's current item; a standard option that is not chosen twice stays,
  // with message 10117. Returns whether the item was removed.
  bool Remove();

  // OK: unless read-only the choice becomes the chosen list in its displayed order.
  bool Validate() override;

 private:
  LTItem ItemOf(Cls_DeviceOption* option) const;
  bool IsStandard(const Cls_DeviceOption* option) const;
  void RebuildAllowed();
  static void SortItems(std::vector<LTItem>& items);

  LTOptionChoice& choice_;
  std::vector<LTItem> allowed_;
  std::vector<LTItem> selected_;
  int allowedIndex_ = -1;
  int selectedIndex_ = -1;
};
