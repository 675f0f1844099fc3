// The report's composition: the scale a diagram is inserted at, and the whole report of a small
// project (identity, one system with its indoor and outdoor details and the material list)
// against a reviewed golden file.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "design/MixedDesign.h"
#include "diagrams/DesignFixture.h"
#include "diagrams/DiagramPictures.h"
#include "documents/RtfOutput.h"
#include "platform/CodePage.h"
#include "platform/MemoryStream.h"
#include "report/ReportWriter.h"

namespace {

TEST(DiagramPictureScale, ReducedToFitTheWidthThenTheHeight) {
  struct LTCase {
    int width;
    int height;
    double scale;
  };
  // The page holds 850 × 945 drawing units at scale 1; a picture is at most 1.25.
  const LTCase cases[] = {
      {600, 700, 1.25},    // small: its size at 96 pixels per inch
      {680, 756, 1.25},    // the largest at 1.25
      {1700, 900, 0.5},    // too wide: 850 ÷ 1700
      {800, 1890, 0.5},    // too high: 945 ÷ 1890
      {1700, 1260, 0.5},   // both, and the width's reduction is the smaller
      {850, 1000, 0.945},  // both, and the height's is
  };
  for (const LTCase& c : cases) {
    EXPECT_DOUBLE_EQ(DiagramPictureScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
  // A turned page holds 1260 × 600.
  EXPECT_DOUBLE_EQ(DiagramPictureScale(1000, 480, true), 1.25);
  EXPECT_DOUBLE_EQ(DiagramPictureScale(2520, 480, true), 0.5);
  EXPECT_DOUBLE_EQ(DiagramPictureScale(1000, 1200, true), 0.5);
}

TEST(DiagramCuts, PartsWithinTheRoomCutBetweenItems) {
  using TItems = std::vector<std::pair<int, int>>;
  struct LTCase {
    const char* what;
    int extent;
    int room;
    TItems items;
    std::vector<int> cuts;
  };
  const LTCase cases[] = {
      {"fits", 90, 100, {{0, 90}}, {0, 90}},
      {"no items: at the room's end", 250, 100, {}, {0, 100, 200, 250}},
      {"before the item that spans the room's end", 250, 100, {{90, 110}}, {0, 90, 190}},
      {"the margin after the last item makes no part",
       260,
       100,
       {{0, 95}, {105, 150}},
       {0, 100, 200}},
      {"an item may end or start on a cut", 200, 100, {{60, 100}, {100, 140}}, {0, 100, 200}},
      {"no free place in the second half: at the end", 200, 100, {{40, 130}}, {0, 100, 200}},
  };
  for (const LTCase& c : cases) {
    EXPECT_EQ(DiagramCuts(c.extent, c.room, c.items), c.cuts) << c.what;
  }
  // A first part below a heading has less room.
  EXPECT_EQ(DiagramCuts(250, 100, {}, 60), (std::vector<int>{0, 60, 160, 250}));
}

class ReportWriter : public DesignFixture {
 protected:
  // A complete small project: identity, one heat-pump system of two units chosen by load.
  Cls_QsOutPlacement* SmallProject() {
    Cls_QsProject& project = design.Project();
    project.SetName(Cp1251FromUtf8("Склад"));
    project.SetProjectReference("R-7");
    project.SetClientName(Cp1251FromUtf8("ООО \"Полюс\""));
    project.SetClientAddress(Cp1251FromUtf8("Тверь\r\nул. Новая, 1"));
    project.Post();
    Cls_QsOutPlacement* system = System("S1");
    Unit("A", "CF", 8, system);
    Unit("B", "WL", 4.5, system);
    design.RecalculateProject();
    return system;
  }

  // The report written without page decorations (the golden file stays free of the logos).
  std::string Report(const LTReportRequest& request) {
    CTMemoryStream stream;
    {
      CTRTFOutput document(stream, kReportPaperWidth, kReportPaperHeight, kReportMarginLeft,
                           kReportMarginRight, kReportMarginTop, kReportMarginBottom, nullptr,
                           "QRN");
      WriteReportContent(design.DesignContext(), document, request);
      document.Close();
    }
    return stream.Text();
  }
};

TEST_F(ReportWriter, SmallProjectWithDetailsAndMaterialList) {
  Cls_QsOutPlacement* system = SmallProject();
  ASSERT_EQ(CompleteSystems(design.DesignContext()), std::vector<Cls_QsOutPlacement*>{system});
  LTReportRequest request;
  request.sections.materialList = true;
  request.sections.indoorDetails = true;
  request.sections.outdoorDetails = true;
  request.systems = {system};
  request.date = "03.02.2009";
  testsupport::ExpectGoldenFile("app/report-small.rtf", Report(request));
}

TEST_F(ReportWriter, DiagramsArePicturesAtTheirScaleAndSectionsFollowInOrder) {
  Cls_QsOutPlacement* system = SmallProject();
  LTReportRequest request;
  request.sections.piping = true;
  request.sections.wiring = true;
  request.sections.options = true;
  request.systems = {system};
  request.date = "03.02.2009";
  const std::string report = Report(request);
  // One picture per diagram, each an enhanced metafile at its size at 96 pixels per inch (scale
  // 1.25: small diagrams are not reduced).
  std::size_t pictures = 0;
  for (std::size_t at = report.find("\\emfblip"); at != std::string::npos;
       at = report.find("\\emfblip", at + 1)) {
    ++pictures;
    const std::string scale = "\\emfblip\\picscalex100\\picscaley100\\picw";
    EXPECT_EQ(report.compare(at, scale.size(), scale), 0);
  }
  EXPECT_EQ(pictures, 2u);
  // Headings are written as Unicode escapes of the program's code page, in the sections' order.
  const auto at = [&report](const char* utf8) {
    return report.find(CTRTFOutput::EscapeText(Cp1251FromUtf8(utf8), 204));
  };
  ASSERT_NE(at("Схемы Труб"), std::string::npos);
  EXPECT_LT(at("Схемы Труб"), at("Электрические схемы"));
  EXPECT_LT(at("Электрические схемы"), at("Опции устройства"));
  EXPECT_EQ(report.find(Cp1251FromUtf8("Схемы")), std::string::npos);
  // The wiring legend names the cables by the terminal labels the diagrams print.
  EXPECT_NE(at("R1 R2 = 16-2АСОП"), std::string::npos);
  EXPECT_NE(at("F1 F2 = 16-2АСОП"), std::string::npos);
  EXPECT_EQ(report.find("P1P2"), std::string::npos);
}

// The report's diagram pictures: their scale (percent of the size at 96 pixels per inch) and
// the font heights (pixels) their metafiles create.
struct LTReportPicture {
  int percent = 0;
  std::vector<int> fontHeights;
};

std::vector<LTReportPicture> ReportPictures(const std::string& report) {
  std::vector<LTReportPicture> pictures;
  const std::string start = "\\emfblip\\picscalex";
  for (std::size_t at = report.find(start); at != std::string::npos;
       at = report.find(start, at + 1)) {
    LTReportPicture picture;
    picture.percent = std::stoi(report.substr(at + start.size()));
    // The metafile's bytes in hex follow the line of the picture's control words.
    std::size_t hex = report.find('\n', at) + 1;
    std::vector<std::uint8_t> bytes;
    for (; hex < report.size() && report[hex] != '}'; ++hex) {
      if (!std::isxdigit(static_cast<unsigned char>(report[hex]))) continue;
      bytes.push_back(static_cast<std::uint8_t>(std::stoi(report.substr(hex, 2), nullptr, 16)));
      ++hex;
    }
    const auto u32 = [&bytes](std::size_t i) {
      return static_cast<std::uint32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                        bytes[i + 3] << 24);
    };
    constexpr std::uint32_t kCreateFont = 82;
    for (std::size_t record = 0; record + 8 <= bytes.size();) {
      const std::uint32_t size = u32(record + 4);
      if (size < 8) break;
      if (u32(record) == kCreateFont) {
        picture.fontHeights.push_back(std::abs(static_cast<std::int32_t>(u32(record + 12))));
      }
      record += size;
    }
    pictures.push_back(picture);
  }
  return pictures;
}

// A system of ten units in a row asked for horizontally is printed in the arrangement that fits
// the page at the larger scale, and a diagram too large for a page at the smallest scale goes
// over several pages with a note and a heading per part: no diagram text below 6 pt.
TEST_F(ReportWriter, DiagramTextsPrintAtSixPointsOrMore) {
  ASSERT_TRUE(BuildMixedDesign(design.Project(), design.OutdoorUnits(), {2, 20}));
  Cls_QsOutPlacement* row = System("S10");
  for (int i = 0; i < 10; ++i) Unit("U" + std::to_string(i), "CF", 2.2, row);
  design.RecalculateProject();
  const std::vector<Cls_QsOutPlacement*> systems = CompleteSystems(design.DesignContext());
  ASSERT_EQ(systems.size(), 3u);
  LTReportRequest request;
  request.sections.piping = true;
  request.sections.wiring = true;
  request.vertical = false;
  request.systems = systems;
  request.date = "03.02.2009";
  const std::string report = Report(request);
  const std::vector<LTReportPicture> pictures = ReportPictures(report);
  // Piping and wiring of three systems, and the wiring diagrams of 20 units in parts.
  EXPECT_GT(pictures.size(), 6u);
  std::size_t fonts = 0;
  for (const LTReportPicture& picture : pictures) {
    for (const int height : picture.fontHeights) {
      ++fonts;
      const double points = height * picture.percent / 100.0 * 72 / 96;
      EXPECT_GE(points, 6.0) << height << " px at " << picture.percent << " %";
    }
  }
  EXPECT_GT(fonts, pictures.size());
  const auto count = [&report](const char* utf8) {
    const std::string text = CTRTFOutput::EscapeText(Cp1251FromUtf8(utf8), 204);
    std::size_t n = 0;
    for (std::size_t at = report.find(text); at != std::string::npos;
         at = report.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_GE(count("Продолжение схемы на следующей странице (лист 1 из "), 2u);
  EXPECT_GE(count(" (продолжение, лист 2 из "), 2u);
}

}  // namespace
