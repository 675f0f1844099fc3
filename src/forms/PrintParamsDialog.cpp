/*
 * Backs the print parameters dialog without its window. The constructor reads the stored
 * distributor lines and logo file. Every change of the logo file goes through RefreshPreview,
 * which reloads the picture and refills the pixel-size labels. Validate checks those labels
 * against the maximum logo size. Accept writes the lines, the charset and the logo file back to
 * the settings store only when CloseWith with the OK result succeeds.
 */
#include "forms/PrintParamsDialog.h"

#include <charconv>
#include <cmath>

#include "i18n/MessageCatalog.h"
#include "i18n/MessageUi.h"
#include "i18n/ProgramTexts.h"
#include "platform/CodePage.h"
#include "report/PrintParameters.h"

namespace {

// Returns the part of the path before its last slash. "/opt/app/prog" gives "/opt/app", a bare
// "prog" gives ".", and "/prog" gives "/" instead of an empty folder.
std::string ProgramFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

TDlgPrintParams::LTCaptions TDlgPrintParams::Captions() {
  using enum TTextId;
  LTCaptions c;
  c.window = UiText(kPrintCaption);
  c.distributor = UiText(kPrintDistributor);
  // The labels and hints are numbered from 1, so index 0 gets the argument "1".
  for (std::size_t i = 0; i < 3; ++i) {
    c.lineLabels[i] = UiText(kPrintLine, {std::to_string(i + 1)});
    c.lineHints[i] = UiText(kPrintLineHint, {std::to_string(i + 1)});
  }
  c.logo = UiText(kPrintLogo);
  c.fileName = UiText(kPrintFileName);
  c.width = UiText(kPrintWidth);
  c.height = UiText(kPrintHeight);
  c.maximum = UiText(kPrintMaximum);
  c.sizeNote = UiText(kPrintSizeNote);
  c.browse = UiText(kPrintBrowse);
  c.clear = UiText(kPrintClear);
  c.openTitle = UiText(kPrintChooseLogo);
  c.openFilter = UiText(kPrintBitmapFilter);
  return c;
}

TDlgPrintParams::TDlgPrintParams(CTSettingsStore& store, std::string programPath)
    : store_(store), programPath_(std::move(programPath)), charset_(kCyrillicCharset) {
  const LTPrintParameters stored = ReadPrintParameters(store_);
  lines_ = stored.lines;
  logoFile_ = stored.logoFile;
  // Fills the preview and size labels for the stored logo, so Validate sees its size even if the
  // logo is never changed.
  RefreshPreview();
}

std::string TDlgPrintParams::BrowseStartPath() const {
  if (!logoFile_.empty()) return logoFile_;
  return ProgramFolderOf(programPath_) + "/Logos";
}

bool TDlgPrintParams::Browse() {
  const std::string chosen = CurrentMessageUi().ChooseFile(
      TFileDialogKind::Open, Captions().openTitle, Captions().openFilter, BrowseStartPath());
  // An empty result means Cancel, and the previous logo and preview stay as they were.
  if (chosen.empty()) return false;
  logoFile_ = chosen;
  RefreshPreview();
  return true;
}

void TDlgPrintParams::Clear() {
  logoFile_.clear();
  RefreshPreview();
}

void TDlgPrintParams::RefreshPreview() {
  widthLabel_.clear();
  heightLabel_.clear();
  preview_ = LoadLogoPicture(logoFile_);
  // An empty picture is treated like a failed load, so both labels stay empty.
  if (preview_ && preview_->Empty()) preview_.reset();
  if (!preview_) return;
  widthLabel_ = std::to_string(preview_->width);
  heightLabel_ = std::to_string(preview_->height);
}

std::pair<int, int> TDlgPrintParams::PreviewSize(int width, int height, int pixelsPerInch) {
  // Scales pixels printed at 300 dpi to the screen. At 96 pixels per inch, 590 × 236 gives
  // lround(188.8) = 189 by lround(75.52) = 76.
  return {static_cast<int>(std::lround(width * pixelsPerInch / 300.0)),
          static_cast<int>(std::lround(height * pixelsPerInch / 300.0))};
}

bool TDlgPrintParams::Validate() {
  // The size labels as numbers; an empty label (no picture) counts as 0.
  auto number = [](const std::string& label) {
    int value = 0;
    std::from_chars(label.data(), label.data() + label.size(), value);
    return value;
  };
  // A label that does not parse leaves value at 0, so a missing picture always passes.
  if (number(widthLabel_) > kMaxLogoWidth || number(heightLabel_) > kMaxLogoHeight) {
    TBaseMsg::ShowError(kLogoTooLargeMessage,
                        {std::to_string(kMaxLogoWidth), std::to_string(kMaxLogoHeight)});
    return false;
  }
  return true;
}

bool TDlgPrintParams::Accept() {
  // When the close is refused, nothing is stored and stored_ keeps its value.
  if (!CloseWith(kResultOK)) return false;
  LTPrintParameters parameters;
  parameters.lines = lines_;
  parameters.charset = charset_;
  parameters.logoFile = logoFile_;
  // Stored() reports this result.
  stored_ = StorePrintParameters(store_, parameters);
  DiscardReportDecorations();
  return true;
}
