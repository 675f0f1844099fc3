#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "documents/DocPicture.h"
#include "i18n/BasicDialog.h"
#include "report/PrintParameters.h"

class CTSettingsStore;

// The print parameters dialog ("Параметры для печати") without its window: three lines of
// distributor text (font character set Cyrillic) and the distributor logo file with its preview.
// OK refuses a logo larger than 590 × 236 pixels with message 10026; otherwise it stores the
// values and discards the cached report decorations.
class TDlgPrintParams : public CTBasicDialog {
 public:
  // Over the store the values are read from and stored into; programPath is the program file,
  // beside which the folder "Logos" is offered for a first logo.
  TDlgPrintParams(CTSettingsStore& store, std::string programPath);

  // The texts of the window in the program language, CP1251.
  struct LTCaptions {
    std::string window;       // "Параметры для печати"
    std::string distributor;  // group Grb_Distrib
    std::array<std::string, 3> lineLabels;
    std::array<std::string, 3> lineHints;
    std::string logo;      // group Grb_Logo
    std::string fileName;  // the caption before Lbl_FileName
    std::string width;
    std::string height;
    std::string maximum;  // before Lbl_WidthMax, Lbl_HeightMax
    std::string sizeNote;
    std::string browse;     // Btn_Browse
    std::string clear;      // Btn_Clear
    std::string openTitle;  // Dlg_Open
    std::string openFilter;
  };
  static LTCaptions Captions();

  // index 0..2.
  const std::string& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  void SetLine(int index, std::string text) {
    lines_.at(static_cast<std::size_t>(index)) = std::move(text);
  }
  // The character set of the lines' edits, stored with them.
  int LinesCharset() const { return charset_; }

  const std::string& LogoFile() const { return logoFile_; }
  // Where the file dialog starts: the logo file, or the folder "Logos" beside the program.
  std::string BrowseStartPath() const;
  bool ClearEnabled() const { return !logoFile_.empty(); }

  // Runs the file dialog through the current front end; a chosen file becomes the logo and the
  // preview is refreshed, Cancel keeps the previous one. Returns whether a file was chosen.
  bool Browse();
  // Forgets the logo file and refreshes the preview.
  void Clear();

  // Loads the logo for the preview and fills the size labels with its size in pixels; on any
  // failure there is no picture and both labels are empty.
  void RefreshPreview();
  const std::optional<LTDocPicture>& PreviewPicture() const { return preview_; }
  const std::string& WidthLabel() const { return widthLabel_; }
  const std::string& HeightLabel() const { return heightLabel_; }
  static std::string WidthMaxLabel() { return std::to_string(kMaxLogoWidth); }
  static std::string HeightMaxLabel() { return std::to_string(kMaxLogoHeight); }
  // The preview rectangle's size on a screen: the logo as it prints at 300 dots per inch.
  static std::pair<int, int> PreviewSize(int width, int height, int pixelsPerInch);

  // OK: validates; then stores the values and discards the cached report decorations. False
  // keeps the dialog open.
  bool Accept();
  // Whether the confirmed values were written to the store.
  bool Stored() const { return stored_; }

 protected:
  bool Validate() override;

 private:
  CTSettingsStore& store_;
  std::string programPath_;
  std::array<std::string, 3> lines_;
  int charset_;
  std::string logoFile_;
  std::optional<LTDocPicture> preview_;
  std::string widthLabel_;
  std::string heightLabel_;
  bool stored_ = false;
};
