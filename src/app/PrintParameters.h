#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "documents/DocPicture.h"
#include "documents/PageDecorations.h"
#include "i18n/BasicDialog.h"

class CTSettingsStore;

// The print parameters of the report: three lines of distributor text and a distributor logo
// file, stored per user under "Software\\Ostrel", and the page header and footer every report
// is written with.

// The key and the names of the stored values (all strings).
inline constexpr const char* kPrintParamsKey = "Software\\Ostrel";
inline constexpr const char* kDistributorLineValues[3] = {"DisLine1", "DisLine2", "DisLine3"};
inline constexpr const char* kDistributorCharsetValue = "DisChSet";
inline constexpr const char* kDistributorLogoValue = "DisLogo";

// The program resources of the header's logos: the maker's on the left, the distributor's
// standard one on the right. Both are bitmap files.
inline constexpr const char* kMakerLogoResource = "MakerLogo";
inline constexpr const char* kDistributorLogoResource = "DistribLogo";

// The message the page footer carries (the ownership and disclaimer sentence) and the one that
// precedes the page number.
inline constexpr int kReportFooterMessage = 0;
inline constexpr int kPageNumberMessage = 10000;
// The refusal of a logo too large.
inline constexpr int kLogoTooLargeMessage = 10026;

// The largest logo, in pixels.
inline constexpr int kMaxLogoWidth = 590;
inline constexpr int kMaxLogoHeight = 236;

struct LTPrintParameters {
  std::array<std::string, 3> lines;  // CP1251, trimmed when stored
  int charset = 0;                   // the lines' character set
  std::string logoFile;              // full path, or empty
};

// The stored values: a missing value is empty text, a character set that is no decimal number
// from 0 to 255 is 0.
LTPrintParameters ReadPrintParameters(CTSettingsStore& store);
// index 1..3; empty for any other.
std::string DistributorLine(CTSettingsStore& store, int index);
int DistributorCharset(CTSettingsStore& store);
std::string DistributorLogoFile(CTSettingsStore& store);
// Stores the values, the lines trimmed, in one change of the settings; false when that failed.
bool StorePrintParameters(CTSettingsStore& store, const LTPrintParameters& parameters);

// A logo file as a picture: a bitmap (BMP) or an enhanced metafile; nothing when the file cannot
// be read or is neither.
std::optional<LTDocPicture> LoadLogoPicture(const std::string& path);
// The bitmap of a program resource; an empty bitmap when the program has none of that name or it
// is no bitmap it can decode.
std::unique_ptr<LTCanvasImage> LoadResourceBitmap(std::string_view name);

// The About box's three distributor lines with their character sets. The localisation gives the
// labels' texts; a text that is empty or the placeholder "<r-t>" leaves its line empty, as it
// does in this localisation.
std::array<LTDecorationLine, 3> AboutBoxDistributorLines();

// The page header and footer of the reports, built from the parameters: header left the maker's
// logo, centre the distributor's logo file, right the standard distributor logo; footer text
// message 0, footer left the three distributor lines, centre the About box's distributor lines,
// right the page number after message 10000.
std::unique_ptr<CTDecorationDefinition> BuildReportDecorations(const LTPrintParameters& parameters);

// The decorations every report uses: built from the program's settings at the first call and
// kept until the print parameters are next confirmed. A report holds on to the one it was given,
// so discarding the cache never pulls it away from a report being written.
std::shared_ptr<const CTDecorationDefinition> GetReportDecorations();
void DiscardReportDecorations();

// The print parameters dialog ("Параметры для печати") without its window: three lines of
// distributor text (font character set Cyrillic) and the distributor logo file with its preview.
// OK refuses a logo larger than 590 × 236 pixels with message 10026; otherwise it stores the
// values and discards the cached report decorations.
class TDlgPrintParams : public CTBasicDialog {
 public:
  // Over the store the values are read from and stored into; programPath is the program file,
  // beside which the folder "Logos" is offered for a first logo.
  TDlgPrintParams(CTSettingsStore& store, std::string programPath);

  // The texts of the window, CP1251.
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
  static const LTCaptions& Captions();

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
