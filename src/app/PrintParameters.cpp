/*
 * Reads and stores the report's print parameters (three distributor lines, a character set, a logo
 * path) in the current user's settings, and builds from them the page header and footer that
 * reports are written with. ReadPrintParameters feeds both the dialog, which edits the values and
 * previews the logo, and GetReportDecorations, which builds the decorations once and keeps them in
 * a shared cache guarded by a mutex. Accept stores the edited values and then empties that cache,
 * so the next report rebuilds its decorations from the new settings, while reports already holding
 * the old ones keep them alive.
 */
#include "app/PrintParameters.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "catalogue/Bitmap.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageUi.h"
#include "i18n/TextTrim.h"
#include "platform/CodePage.h"
#include "platform/FileStream.h"
#include "platform/Resources.h"
#include "platform/SettingsKey.h"
#include "platform/SettingsStore.h"

namespace {

// The largest logo file read (a logo of 590 × 236 pixels is well below a megabyte).
constexpr std::size_t kMaxLogoFileBytes = 64u * 1024u * 1024u;

// The About box's distributor labels as this localisation gives them.
constexpr const char* kAboutDistributorLabels[3] = {"<r-t>", "<r-t>", "<r-t>"};

// The key is opened anew for each value; a key that cannot be opened gives nothing, the same as a
// missing value, so callers fall back to empty text.
std::optional<std::string> ReadPrintValue(CTSettingsStore& store, std::string_view name) {
  const auto key = CTSettingsKey::Open(store, CTSettingsHive::CurrentUser, kPrintParamsKey,
                                       CTSettingsKey::Access::Read);
  if (!key) return std::nullopt;
  return key->ReadString(name);
}

// from_chars must consume the whole text: "204" gives 204, while "204x", " 204", "-1" or "300" all
// give 0.
int ParseCharset(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0 || value > 255) return 0;
  return value;
}

// The pixels are moved out of the bitmap, leaving its buffer empty; width and height are copied.
LTCanvasImage CanvasImageOf(CTBitmap&& bitmap) {
  LTCanvasImage image;
  image.width = bitmap.width;
  image.height = bitmap.height;
  image.pixels = std::move(bitmap.pixels);
  return image;
}

// The bytes are tried as a bitmap first; only when that decoding fails are they handed to the
// metafile reader, whose result, possibly nothing, is returned as it stands.
std::optional<LTDocPicture> LogoPictureFromBytes(std::string_view bytes) {
  if (auto bitmap = DecodeBitmap(bytes))
    return LTDocPicture::Bitmap(CanvasImageOf(std::move(*bitmap)));
  return MetafilePictureFromBytes(bytes);
}

// Function-local statics are created at first use, so no order of static initialisation between
// files matters.
std::mutex& DecorationCacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const CTDecorationDefinition>& DecorationCache() {
  static std::shared_ptr<const CTDecorationDefinition> cache;
  return cache;
}

// The folder part by the last '/': "/opt/app/prog" gives "/opt/app", "/prog" gives "/", and a bare
// "prog" gives ".".
std::string ProgramFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

LTPrintParameters ReadPrintParameters(CTSettingsStore& store) {
  LTPrintParameters parameters;
  // The stored lines are numbered 1..3 while the array is indexed 0..2.
  for (int i = 0; i < 3; ++i)
    parameters.lines[static_cast<std::size_t>(i)] = DistributorLine(store, i + 1);
  parameters.charset = DistributorCharset(store);
  parameters.logoFile = DistributorLogoFile(store);
  return parameters;
}

std::string DistributorLine(CTSettingsStore& store, int index) {
  if (index < 1 || index > 3) return {};
  // kDistributorLineValues is indexed 0..2, hence index - 1 after the range check.
  return ReadPrintValue(store, kDistributorLineValues[index - 1]).value_or(std::string());
}

int DistributorCharset(CTSettingsStore& store) {
  return ParseCharset(ReadPrintValue(store, kDistributorCharsetValue).value_or(std::string()));
}

std::string DistributorLogoFile(CTSettingsStore& store) {
  return ReadPrintValue(store, kDistributorLogoValue).value_or(std::string());
}

// All five values are gathered first and handed to one WriteValues call; the charset goes as
// decimal text, which ParseCharset reads back.
bool StorePrintParameters(CTSettingsStore& store, const LTPrintParameters& parameters) {
  std::vector<std::pair<std::string, LTSettingsValue>> values;
  for (std::size_t i = 0; i < 3; ++i) {
    values.emplace_back(kDistributorLineValues[i],
                        LTSettingsValue::String(TrimText(parameters.lines[i])));
  }
  values.emplace_back(kDistributorCharsetValue,
                      LTSettingsValue::String(std::to_string(parameters.charset)));
  values.emplace_back(kDistributorLogoValue, LTSettingsValue::String(parameters.logoFile));
  return store.WriteValues(CTSettingsHive::CurrentUser, kPrintParamsKey, values);
}

// Reading stops at kMaxLogoFileBytes; a failed read or a stream error gives nothing rather than a
// partial picture.
std::optional<LTDocPicture> LoadLogoPicture(const std::string& path) {
  if (path.empty()) return std::nullopt;
  auto file = CTFileStream::Open(path, CTFileStream::Mode::Read);
  if (!file) return std::nullopt;
  std::string bytes;
  try {
    if (!ReadRest(*file, bytes, kMaxLogoFileBytes)) return std::nullopt;
  } catch (const CTStreamError&) {
    return std::nullopt;
  }
  return LogoPictureFromBytes(bytes);
}

// An image is returned in every case, empty when the resource is missing or does not decode, so
// the header always gets a bitmap to add.
std::unique_ptr<LTCanvasImage> LoadResourceBitmap(std::string_view name) {
  auto image = std::make_unique<LTCanvasImage>();
  if (const auto bytes = CTResources::Find(name)) {
    if (auto bitmap = DecodeBitmap(*bytes)) *image = CanvasImageOf(std::move(*bitmap));
  }
  return image;
}

std::array<LTDecorationLine, 3> AboutBoxDistributorLines() {
  std::array<LTDecorationLine, 3> lines;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string label = kAboutDistributorLabels[i];
    // Each line gets the Cyrillic charset even when its text stays empty.
    lines[i].charset = kCyrillicCharset;
    if (label != "<r-t>") lines[i].text = Cp1251FromUtf8(label);
  }
  return lines;
}

std::unique_ptr<CTDecorationDefinition> BuildReportDecorations(
    const LTPrintParameters& parameters) {
  auto decorations = std::make_unique<CTDecorationDefinition>();
  decorations->SetShowFooterText(true);
  int charset = 0;
  std::string footer;
  // Only the footer text is kept; the charset GetText fills is not used.
  TBaseMsg::GetText(kReportFooterMessage, charset, footer);
  decorations->SetFooterText(footer);

  constexpr bool kHeader = true;
  constexpr bool kFooter = false;
  decorations->AddBitmap(kHeader, LoadResourceBitmap(kMakerLogoResource));
  // The distributor's logo is passed as a path with LoadLogoPicture as its loader, not read here.
  decorations->AddGraphic(kHeader, parameters.logoFile, 0, 0, &LoadLogoPicture);
  decorations->AddBitmap(kHeader, LoadResourceBitmap(kDistributorLogoResource));

  std::vector<LTDecorationLine> distributor;
  for (const std::string& line : parameters.lines) {
    // All three footer lines carry the one stored charset.
    distributor.push_back({line, parameters.charset});
  }
  decorations->AddText(kFooter, std::move(distributor), false);
  const auto about = AboutBoxDistributorLines();
  decorations->AddText(kFooter, std::vector<LTDecorationLine>(about.begin(), about.end()), false);
  decorations->AddPageNumber(kFooter, kPageNumberMessage, 2);
  return decorations;
}

std::shared_ptr<const CTDecorationDefinition> GetReportDecorations() {
  std::lock_guard lock(DecorationCacheMutex());
  auto& cache = DecorationCache();
  // The build runs under the lock, so callers arriving together build once; the settings are read
  // from the process's store only at that build.
  if (!cache) cache = BuildReportDecorations(ReadPrintParameters(CTSettingsStore::Process()));
  return cache;
}

void DiscardReportDecorations() {
  std::lock_guard lock(DecorationCacheMutex());
  // Only the cache's reference is dropped; a report that took the shared_ptr keeps its
  // decorations.
  DecorationCache().reset();
}

// -- The dialog -----------------------------------------------------------------------------------

const TDlgPrintParams::LTCaptions& TDlgPrintParams::Captions() {
  // Built once, at the first call, by the thread-safe initialisation of a local static.
  static const LTCaptions captions = [] {
    LTCaptions c;
    c.window = Cp1251FromUtf8("Параметры для печати");
    c.distributor = Cp1251FromUtf8("Имя и адрес дистрибьютора");
    for (std::size_t i = 0; i < 3; ++i) {
      c.lineLabels[i] = Cp1251FromUtf8("Линия ") + std::to_string(i + 1);
      c.lineHints[i] = Cp1251FromUtf8("Имя и адрес ") + std::to_string(i + 1);
    }
    c.logo = Cp1251FromUtf8("Лого дистрибьютора");
    c.fileName = Cp1251FromUtf8("Имя файла");
    c.width = Cp1251FromUtf8("Ширина");
    c.height = Cp1251FromUtf8("Высота");
    c.maximum = Cp1251FromUtf8("макс.");
    c.sizeNote = Cp1251FromUtf8("Размеры (масштаб рис. до 300 dpi ) ");
    c.browse = Cp1251FromUtf8("Просматривать ...");
    c.clear = Cp1251FromUtf8("Понятный");
    c.openTitle = Cp1251FromUtf8("Выбрать лого");
    c.openFilter = Cp1251FromUtf8("Файлы битового отображения (*.bmp)");
    return c;
  }();
  return captions;
}

TDlgPrintParams::TDlgPrintParams(CTSettingsStore& store, std::string programPath)
    : store_(store), programPath_(std::move(programPath)), charset_(kCyrillicCharset) {
  const LTPrintParameters stored = ReadPrintParameters(store_);
  lines_ = stored.lines;
  logoFile_ = stored.logoFile;
  // The size labels match the stored logo as soon as the dialog opens.
  RefreshPreview();
}

std::string TDlgPrintParams::BrowseStartPath() const {
  // An existing logo path is offered as it stands, not its folder.
  if (!logoFile_.empty()) return logoFile_;
  return ProgramFolderOf(programPath_) + "/Logos";
}

bool TDlgPrintParams::Browse() {
  const std::string chosen = CurrentMessageUi().ChooseFile(
      TFileDialogKind::Open, Captions().openTitle, Captions().openFilter, BrowseStartPath());
  // Cancel leaves the previous logo and its preview untouched.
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
  // An empty picture counts as no picture, so its size labels stay empty.
  if (preview_ && preview_->Empty()) preview_.reset();
  if (!preview_) return;
  widthLabel_ = std::to_string(preview_->width);
  heightLabel_ = std::to_string(preview_->height);
}

// Scales by pixelsPerInch / 300 and rounds: a 590 × 236 logo on a 96-dpi screen gives
// lround(188.8) = 189 by lround(75.52) = 76.
std::pair<int, int> TDlgPrintParams::PreviewSize(int width, int height, int pixelsPerInch) {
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
  // Either side over its limit refuses: a 600 × 100 logo fails on width alone; both limits go into
  // the message as its arguments.
  if (number(widthLabel_) > kMaxLogoWidth || number(heightLabel_) > kMaxLogoHeight) {
    TBaseMsg::ShowError(kLogoTooLargeMessage,
                        {std::to_string(kMaxLogoWidth), std::to_string(kMaxLogoHeight)});
    return false;
  }
  return true;
}

bool TDlgPrintParams::Accept() {
  // When CloseWith refuses, nothing is stored and the cache is kept.
  if (!CloseWith(kResultOK)) return false;
  LTPrintParameters parameters;
  parameters.lines = lines_;
  parameters.charset = charset_;
  parameters.logoFile = logoFile_;
  // stored_ keeps the store's result; the cache is discarded even when storing failed.
  stored_ = StorePrintParameters(store_, parameters);
  DiscardReportDecorations();
  return true;
}
