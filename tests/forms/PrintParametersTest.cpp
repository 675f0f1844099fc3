/*
 * Tests for the print parameters: the distributor's footer lines, character set and logo file, all
 * read from a settings key. The dialog lets the user browse for a bitmap logo, refuses one larger
 * than 590x236 on OK, and stores trimmed lines together with a character set. Report decorations
 * are built from those values and cached process-wide. The cache is replaced only when the dialog
 * is confirmed, and reports keep the set they were given. Each test runs on its own temp-dir
 * settings, with the decoration cache discarded before and after, and writes generated 24-bit
 * bitmaps as logos.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "design/ProgramEnvironment.h"
#include "documents/RtfOutput.h"
#include "forms/PrintParamsDialog.h"
#include "i18n/MessageCatalog.h"
#include "platform/MemoryStream.h"
#include "platform/Resources.h"
#include "platform/SettingsKey.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// A 24-bit bitmap file of the size, filled with one colour.
std::string PrintTestBitmap(int width, int height) {
  // Bitmap rows are padded to a multiple of 4 bytes. For example, width 50 needs 150 bytes, (150 +
  // 3) & ~3 = 152.
  const int rowBytes = (width * 3 + 3) & ~3;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string bytes;
  auto u16 = [&bytes](unsigned v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8 & 0xFF);
  };
  auto u32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  // A 14-byte file header followed by a 40-byte info header, so the pixels start at offset 54. The
  // fields are: file size, reserved, pixel offset, header size, width, height, one plane, 24 bits
  // per pixel, no compression, image size, resolution in pixels per metre, and zero palette
  // counts.
  bytes += "BM";
  u32(54 + pixelBytes);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(24);
  u32(0);
  u32(pixelBytes);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  // Every pixel byte is 0x80, which gives one uniform colour.
  bytes.append(pixelBytes, '\x80');
  return bytes;
}

// Each case with its own settings and an empty cache of report decorations.
class PrintParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    // Decorations are cached across calls, so a leftover cache from another test would hide the
    // stored values.
    DiscardReportDecorations();
    programtest::Ui().ClearShown();
  }
  void TearDown() override { DiscardReportDecorations(); }

  // Writes a string under the print parameters key in the current-user hive, failing the test if
  // the write fails.
  void StoreValue(const std::string& name, const std::string& value) {
    ASSERT_TRUE(store_.WriteValue(CTSettingsHive::CurrentUser, kPrintParamsKey, name,
                                  LTSettingsValue::String(value)));
  }
  // The two markers tell a missing key apart from a missing value, and both apart from a stored
  // empty string.
  std::string StoredValue(const std::string& name) {
    const auto key = CTSettingsKey::Open(store_, CTSettingsHive::CurrentUser, kPrintParamsKey,
                                         CTSettingsKey::Access::Read);
    return key ? key->ReadString(name).value_or("<missing>") : "<no key>";
  }
  // The file name carries the size, so each size gets its own file in the test's temp dir.
  std::string Logo(int width, int height) {
    const std::string path =
        dir_.File("logo-" + std::to_string(width) + "x" + std::to_string(height) + ".bmp");
    testsupport::WriteFile(path, PrintTestBitmap(width, height));
    return path;
  }

  testsupport::TempDir dir_;
  CTSettingsStore store_{dir_.File("user.txt"), dir_.File("machine.txt")};
  CTScopedProcessSettings scoped_{store_};
};

TEST_F(PrintParameters, MissingAndBadValuesReadAsEmptyAndZero) {
  EXPECT_EQ(DistributorLine(store_, 1), "");
  EXPECT_EQ(DistributorCharset(store_), 0);
  EXPECT_EQ(DistributorLogoFile(store_), "");
  // Only whole non-negative numbers are taken. Text, empty strings, trailing characters, negative
  // numbers and 99999 all read as 0.
  const std::pair<std::string, int> charsets[] = {
      {"238", 238}, {"204", 204}, {"abc", 0}, {"", 0}, {"12x", 0}, {"-1", 0}, {"99999", 0},
  };
  for (const auto& [text, charset] : charsets) {
    StoreValue(kDistributorCharsetValue, text);
    EXPECT_EQ(DistributorCharset(store_), charset) << text;
  }
}

TEST_F(PrintParameters, LogoSizeIsCheckedOnOk) {
  struct Case {
    int width;
    int height;
    bool accepted;
  };
  // Limits of 590 x 236, both included. Exceeding either one alone, as 591x10 or 10x237 do, is
  // refused.
  const Case cases[] = {
      {600, 200, false}, {590, 236, true}, {591, 10, false}, {10, 237, false}, {1, 1, true},
  };
  for (const Case& c : cases) {
    TDlgPrintParams dialog(store_, dir_.File("qrnsolvo"));
    // The scripted file is what the next browse returns. Clearing afterwards leaves only the
    // messages from Accept.
    programtest::Ui().ScriptFile(Logo(c.width, c.height));
    ASSERT_TRUE(dialog.Browse());
    programtest::Ui().ClearShown();
    EXPECT_EQ(dialog.WidthLabel(), std::to_string(c.width));
    EXPECT_EQ(dialog.HeightLabel(), std::to_string(c.height));
    EXPECT_EQ(dialog.Accept(), c.accepted) << c.width << "x" << c.height;
    EXPECT_EQ(dialog.Closed(), c.accepted);
    const auto& shown = programtest::Ui().Shown();
    if (c.accepted) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(StoredValue(kDistributorLogoValue), dialog.LogoFile());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].kind, TShownKind::Error);
      EXPECT_EQ(shown[0].text, Ansi("Макс. растровой размер  590x236 пиксел"));
    }
  }
}

TEST_F(PrintParameters, BrowseAndClear) {
  const std::string logo = Logo(40, 20);
  TDlgPrintParams dialog(store_, dir_.File("bin/qrnsolvo"));
  EXPECT_FALSE(dialog.ClearEnabled());
  // Before a logo is chosen, browsing starts in a Logos folder next to the executable's folder.
  // Afterwards it starts at the chosen file.
  EXPECT_EQ(dialog.BrowseStartPath(), dir_.File("bin/Logos"));
  EXPECT_EQ(dialog.WidthLabel(), "");
  EXPECT_EQ(TDlgPrintParams::WidthMaxLabel(), "590");
  EXPECT_EQ(TDlgPrintParams::HeightMaxLabel(), "236");

  programtest::Ui().ScriptFile(logo);
  EXPECT_TRUE(dialog.Browse());
  EXPECT_TRUE(dialog.ClearEnabled());
  EXPECT_EQ(dialog.BrowseStartPath(), logo);
  ASSERT_TRUE(dialog.PreviewPicture());
  EXPECT_EQ(programtest::Ui().Shown().back().title, Ansi("Выбрать лого"));
  // Cancel keeps the file.
  EXPECT_FALSE(dialog.Browse());
  EXPECT_EQ(dialog.LogoFile(), logo);
  dialog.Clear();
  EXPECT_FALSE(dialog.ClearEnabled());
  EXPECT_FALSE(dialog.PreviewPicture());
  EXPECT_EQ(dialog.WidthLabel(), "");
  EXPECT_EQ(dialog.HeightLabel(), "");
  // A 590x236 logo previewed at 96 dpi comes out at 189x76.
  EXPECT_EQ(TDlgPrintParams::PreviewSize(590, 236, 96), std::make_pair(189, 76));
}

TEST_F(PrintParameters, ClearingTheLogoStoresAnEmptyOne) {
  StoreValue(kDistributorLogoValue, Logo(40, 20));
  TDlgPrintParams dialog(store_, "qrnsolvo");
  EXPECT_TRUE(dialog.ClearEnabled());
  EXPECT_EQ(dialog.WidthLabel(), "40");
  dialog.Clear();
  // A cleared logo is saved as an empty value rather than left as it was.
  ASSERT_TRUE(dialog.Accept());
  EXPECT_TRUE(dialog.Stored());
  EXPECT_EQ(StoredValue(kDistributorLogoValue), "");
}

// A file that cannot be read as a bitmap gets no preview and no size, so the size check cannot
// refuse it, and its path is stored as given.
TEST_F(PrintParameters, UnreadableLogoPassesWithoutSize) {
  testsupport::WriteFile(dir_.File("broken.bmp"), "BM not really");
  StoreValue(kDistributorLogoValue, dir_.File("broken.bmp"));
  TDlgPrintParams dialog(store_, "qrnsolvo");
  EXPECT_FALSE(dialog.PreviewPicture());
  EXPECT_EQ(dialog.WidthLabel(), "");
  EXPECT_TRUE(dialog.Accept());
  EXPECT_EQ(StoredValue(kDistributorLogoValue), dir_.File("broken.bmp"));
}

TEST_F(PrintParameters, LinesAreStoredTrimmedWithTheirCharacterSet) {
  StoreValue("DisLine2", Ansi("Старая строка"));
  TDlgPrintParams dialog(store_, "qrnsolvo");
  EXPECT_EQ(dialog.Line(1), Ansi("Старая строка"));
  dialog.SetLine(0, Ansi("  ООО «Климат»\t "));
  dialog.SetLine(1, " ");
  dialog.SetLine(2, Ansi("ул. Ленина, 1  "));
  ASSERT_TRUE(dialog.Accept());
  EXPECT_EQ(StoredValue("DisLine1"), Ansi("ООО «Климат»"));
  EXPECT_EQ(StoredValue("DisLine2"), "");
  EXPECT_EQ(StoredValue("DisLine3"), Ansi("ул. Ленина, 1"));
  EXPECT_EQ(StoredValue("DisChSet"), "204");
  EXPECT_EQ(StoredValue("DisLogo"), "");
}

// The dialog is destroyed after a cancel, which must neither store the line nor replace the cached
// decorations.
TEST_F(PrintParameters, CancelChangesNothing) {
  StoreValue("DisLine1", "Kept");
  const auto before = GetReportDecorations();
  {
    TDlgPrintParams dialog(store_, "qrnsolvo");
    dialog.SetLine(0, "Changed");
    dialog.CloseWith(CTBasicDialog::kResultCancel);
  }
  EXPECT_EQ(StoredValue("DisLine1"), "Kept");
  EXPECT_EQ(GetReportDecorations(), before);
}

TEST_F(PrintParameters, ReportDecorations) {
  const std::string logo = Logo(50, 30);
  StoreValue("DisLine1", Ansi("Дистрибьютор"));
  StoreValue("DisLine3", "Line 3");
  StoreValue("DisChSet", "204");
  StoreValue("DisLogo", logo);
  const auto decorations = GetReportDecorations();
  ASSERT_TRUE(decorations);
  EXPECT_TRUE(decorations->Enabled());
  EXPECT_TRUE(decorations->ShowFooterText());
  int charset = 0;
  std::string footer;
  // The footer text is catalogue message 0. The character set it returns is not used here.
  TBaseMsg::GetText(0, charset, footer);
  EXPECT_EQ(decorations->FooterText(), footer);

  const auto& header = decorations->Header();
  // The header is a program logo, then the user's logo file, then a program logo.
  ASSERT_EQ(header.size(), 3u);
  ASSERT_EQ(header[0]->Kind(), CTPageDecoration::TKind::kPreloadedGraphic);
  ASSERT_EQ(header[1]->Kind(), CTPageDecoration::TKind::kGraphicFile);
  ASSERT_EQ(header[2]->Kind(), CTPageDecoration::TKind::kPreloadedGraphic);
  // The program's logos are bitmaps that fit the header.
  for (const std::size_t i : {std::size_t{0}, std::size_t{2}}) {
    const LTCanvasImage& bitmap =
        static_cast<const CTPreloadedGraphicDecoration&>(*header[i]).Bitmap();
    EXPECT_GT(bitmap.width, 0);
    EXPECT_LE(bitmap.width, kMaxLogoWidth);
    EXPECT_LE(bitmap.height, kMaxLogoHeight);
  }
  const auto& file = static_cast<const CTGraphicDecoration&>(*header[1]);
  EXPECT_EQ(file.FileName(), logo);
  const auto picture = file.LoadPicture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->kind, LTDocPicture::TKind::kBitmap);
  EXPECT_EQ(picture->width, 50);

  const auto& footerList = decorations->Footer();
  ASSERT_EQ(footerList.size(), 3u);
  ASSERT_EQ(footerList[0]->Kind(), CTPageDecoration::TKind::kText);
  const auto& distributor = static_cast<const CTTextDecoration&>(*footerList[0]);
  EXPECT_FALSE(distributor.DefaultCharset());
  // A missing line is empty. Each line carries the stored character set, 204.
  EXPECT_EQ(distributor.Lines(), (std::vector<LTDecorationLine>{
                                     {Ansi("Дистрибьютор"), 204}, {"", 204}, {"Line 3", 204}}));
  ASSERT_EQ(footerList[1]->Kind(), CTPageDecoration::TKind::kText);
  for (const auto& line : static_cast<const CTTextDecoration&>(*footerList[1]).Lines()) {
    EXPECT_EQ(line.text, "");
  }
  ASSERT_EQ(footerList[2]->Kind(), CTPageDecoration::TKind::kPageNumber);
  const auto& pageNumber = static_cast<const CTPageNrDecoration&>(*footerList[2]);
  // Page numbering uses message number 10000 and keeps three lines.
  EXPECT_EQ(pageNumber.MessageNumber(), 10000);
  EXPECT_EQ(pageNumber.Lines().size(), 3u);

  // A report written with them: the three header pictures, the lines and the page number.
  CTMemoryStream stream;
  {
    // The decorations are passed as a plain pointer, and the shared pointer keeps them alive for
    // the writer's lifetime.
    CTRTFOutput rtf(stream, 21.0, 29.7, 1.5, 1.5, 2.8, 1.5, decorations.get(), "QRN Solvo");
    rtf.WritePlainText(Ansi("Отчёт"), 1);
  }
  const std::string text = stream.Text();
  // The header group runs from "{\header" up to "{\footer", which assumes the header is written
  // first.
  const std::string headerGroup =
      text.substr(text.find("{\\header"), text.find("{\\footer") - text.find("{\\header"));
  std::size_t pictures = 0;
  // Each \emfblip marks one header picture, so three are expected.
  for (std::size_t at = headerGroup.find("\\emfblip"); at != std::string::npos;
       at = headerGroup.find("\\emfblip", at + 1)) {
    ++pictures;
  }
  EXPECT_EQ(pictures, 3u);
  EXPECT_NE(text.find("{\\cs17 \\u1044\\'3f"), std::string::npos);
  EXPECT_NE(text.find("{\\field{\\*\\fldinst {\\cs17 PAGE }}"), std::string::npos);
  // QRN_REPORT_SAMPLE=path keeps the report to look at.
  if (const char* path = std::getenv("QRN_REPORT_SAMPLE"); path && *path) {
    testsupport::WriteFile(path, text);
  }
}

// The same pointer comes back while the cache lives, even after the stored line changes underneath
// it.
TEST_F(PrintParameters, DecorationsAreCachedUntilConfirmed) {
  StoreValue("DisLine1", "First");
  const auto first = GetReportDecorations();
  EXPECT_EQ(GetReportDecorations(), first);
  // The stored values change behind the cache: the cache is kept.
  StoreValue("DisLine1", "Elsewhere");
  EXPECT_EQ(GetReportDecorations(), first);

  TDlgPrintParams dialog(store_, "qrnsolvo");
  dialog.SetLine(0, "Second");
  // Confirming the dialog builds a new set from the values now stored.
  ASSERT_TRUE(dialog.Accept());
  const auto second = GetReportDecorations();
  EXPECT_NE(second, first);
  // Reads the first line of the first footer decoration, which is the distributor text.
  const auto lineOf = [](const CTDecorationDefinition& decorations) {
    return static_cast<const CTTextDecoration&>(*decorations.Footer()[0]).Lines()[0].text;
  };
  EXPECT_EQ(lineOf(*second), "Second");
  // The report that holds the earlier one keeps it as it was.
  EXPECT_EQ(lineOf(*first), "First");
}

TEST_F(PrintParameters, MissingLogoResourceGivesAnEmptyBitmap) {
  // A resource that is missing, or whose bytes are not a bitmap, gives a non-null bitmap of width
  // 0.
  const auto missing = LoadResourceBitmap("NoSuchLogo");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->width, 0);
  EXPECT_EQ(missing->height, 0);
  CTResources::Register({"NotABitmap", reinterpret_cast<const unsigned char*>("text"), 4});
  EXPECT_EQ(LoadResourceBitmap("NotABitmap")->width, 0);
  // Unregistered so the fake resource does not reach other tests.
  CTResources::Unregister("NotABitmap");
}

}  // namespace
