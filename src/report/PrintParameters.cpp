/*
 * Keeps the distributor's print parameters in the current user's settings and builds the report's
 * page decorations from them. ReadPrintParameters and StorePrintParameters read and write the
 * three lines, the character set and the logo path. BuildReportDecorations turns such parameters
 * into header pictures and footer texts. GetReportDecorations builds the definition from the
 * process settings on its first call and then hands out the shared cached copy.
 * DiscardReportDecorations drops that copy, so the next call reads the settings again.
 */
#include "report/PrintParameters.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "catalogue/Bitmap.h"
#include "i18n/MessageCatalog.h"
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

// Gives no value when the key cannot be opened for reading; otherwise it returns whatever
// ReadString gives for the name.
std::optional<std::string> ReadPrintValue(CTSettingsStore& store, std::string_view name) {
  const auto key = CTSettingsKey::Open(store, CTSettingsHive::CurrentUser, kPrintParamsKey,
                                       CTSettingsKey::Access::Read);
  if (!key) return std::nullopt;
  return key->ReadString(name);
}

// The whole text must be a decimal number in 0..255. "204" gives 204, while "", " 204", "204x",
// "-1" and "300" all give 0.
int ParseCharset(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0 || value > 255) return 0;
  return value;
}

LTCanvasImage CanvasImageOf(CTBitmap&& bitmap) {
  LTCanvasImage image;
  image.width = bitmap.width;
  image.height = bitmap.height;
  // The pixels are moved, which leaves the bitmap without them.
  image.pixels = std::move(bitmap.pixels);
  return image;
}

std::optional<LTDocPicture> LogoPictureFromBytes(std::string_view bytes) {
  // Bitmap decoding is tried first; the metafile reader runs only when that fails.
  if (auto bitmap = DecodeBitmap(bytes))
    return LTDocPicture::Bitmap(CanvasImageOf(std::move(*bitmap)));
  return MetafilePictureFromBytes(bytes);
}

// These function-local statics are created once on first use. The mutex guards every access to the
// cache.
std::mutex& DecorationCacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const CTDecorationDefinition>& DecorationCache() {
  static std::shared_ptr<const CTDecorationDefinition> cache;
  return cache;
}

}  // namespace

LTPrintParameters ReadPrintParameters(CTSettingsStore& store) {
  LTPrintParameters parameters;
  for (int i = 0; i < 3; ++i)
    parameters.lines[static_cast<std::size_t>(i)] = DistributorLine(store, i + 1);
  parameters.charset = DistributorCharset(store);
  parameters.logoFile = DistributorLogoFile(store);
  return parameters;
}

std::string DistributorLine(CTSettingsStore& store, int index) {
  if (index < 1 || index > 3) return {};
  // An index outside 1..3, or a missing value, gives an empty text.
  return ReadPrintValue(store, kDistributorLineValues[index - 1]).value_or(std::string());
}

int DistributorCharset(CTSettingsStore& store) {
  return ParseCharset(ReadPrintValue(store, kDistributorCharsetValue).value_or(std::string()));
}

std::string DistributorLogoFile(CTSettingsStore& store) {
  return ReadPrintValue(store, kDistributorLogoValue).value_or(std::string());
}

bool StorePrintParameters(CTSettingsStore& store, const LTPrintParameters& parameters) {
  std::vector<std::pair<std::string, LTSettingsValue>> values;
  for (std::size_t i = 0; i < 3; ++i) {
    // The lines are trimmed before storing. The charset is written as decimal text that
    // ParseCharset reads back, and all five values go into one write whose result is returned.
    values.emplace_back(kDistributorLineValues[i],
                        LTSettingsValue::String(TrimText(parameters.lines[i])));
  }
  values.emplace_back(kDistributorCharsetValue,
                      LTSettingsValue::String(std::to_string(parameters.charset)));
  values.emplace_back(kDistributorLogoValue, LTSettingsValue::String(parameters.logoFile));
  return store.WriteValues(CTSettingsHive::CurrentUser, kPrintParamsKey, values);
}

std::optional<LTDocPicture> LoadLogoPicture(const std::string& path) {
  // No picture is returned for an empty path, a file that does not open, a read that ReadRest
  // reports as failed under the kMaxLogoFileBytes limit, or a stream error.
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

std::unique_ptr<LTCanvasImage> LoadResourceBitmap(std::string_view name) {
  // Never returns null: a missing or undecodable resource gives an empty image.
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
    lines[i].charset = kCyrillicCharset;
    // A label equal to the marker "<r-t>" leaves its line's text empty; any other label is
    // converted from UTF-8 to CP1251. Every line is marked Cyrillic either way.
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
  TBaseMsg::GetText(kReportFooterMessage, charset, footer);
  decorations->SetFooterText(footer);

  constexpr bool kHeader = true;
  constexpr bool kFooter = false;
  // The header gets, in order, the maker's resource logo, the distributor's logo path with
  // LoadLogoPicture as its loader, and the distributor resource logo. The footer then gets the
  // distributor lines in their stored charset, the About box lines and the page number.
  decorations->AddBitmap(kHeader, LoadResourceBitmap(kMakerLogoResource));
  decorations->AddGraphic(kHeader, parameters.logoFile, 0, 0, &LoadLogoPicture);
  decorations->AddBitmap(kHeader, LoadResourceBitmap(kDistributorLogoResource));

  std::vector<LTDecorationLine> distributor;
  for (const std::string& line : parameters.lines) {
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
  // Built at most once while cached. Callers keep their shared copy even after a discard.
  if (!cache) cache = BuildReportDecorations(ReadPrintParameters(CTSettingsStore::Process()));
  return cache;
}

void DiscardReportDecorations() {
  std::lock_guard lock(DecorationCacheMutex());
  DecorationCache().reset();
}
