#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "documents/DocPicture.h"
#include "documents/PageDecorations.h"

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
