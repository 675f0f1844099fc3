// The report's composition: the scale a diagram is inserted at, and the whole report of a small
// project (identity, one system with its indoor and outdoor details and the material list)
// against a reviewed golden file.

#include <gtest/gtest.h>

#include <string>

#include "app/ReportFixture.h"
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
  const LTCase cases[] = {
      {700, 900, 1.0},     // fits
      {750, 950, 1.0},     // the limits themselves fit
      {1500, 1000, 0.5},   // too wide: 750 ÷ 1500
      {800, 2000, 0.475},  // too wide, and too high by more: 950 ÷ 2000
      {1500, 1200, 0.5},   // too high, but the width's reduction is the smaller
      {600, 1900, 0.5},    // too high only
  };
  for (const LTCase& c : cases) {
    EXPECT_DOUBLE_EQ(DiagramPictureScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

class ReportWriter : public ReportFixture {
 protected:
  // A complete small project: identity, one heat-pump system of two units chosen by load.
  Cls_QsOutPlacement* SmallProject() {
    Cls_QsProject& project = core.Project();
    project.SetName(Cp1251FromUtf8("Склад"));
    project.SetProjectReference("R-7");
    project.SetClientName(Cp1251FromUtf8("ООО \"Полюс\""));
    project.SetClientAddress(Cp1251FromUtf8("Тверь\r\nул. Новая, 1"));
    project.Post();
    Cls_QsOutPlacement* system = System("S1");
    Unit("A", "CF", 8, system);
    Unit("B", "WL", 4.5, system);
    core.RecalculateProject();
    return system;
  }

  // The report written without page decorations (the golden file stays free of the logos).
  std::string Report(const LTReportRequest& request) {
    CTMemoryStream stream;
    {
      CTRTFOutput document(stream, kReportPaperWidth, kReportPaperHeight, kReportMarginLeft,
                           kReportMarginRight, kReportMarginTop, kReportMarginBottom, nullptr,
                           "QRN");
      WriteReportContent(core, document, request);
      document.Close();
    }
    return stream.Text();
  }
};

TEST_F(ReportWriter, SmallProjectWithDetailsAndMaterialList) {
  Cls_QsOutPlacement* system = SmallProject();
  ASSERT_EQ(CompleteSystems(core), std::vector<Cls_QsOutPlacement*>{system});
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
  // One picture per diagram, each an enhanced metafile at scale 1 (80 % at 96 pixels per inch).
  std::size_t pictures = 0;
  for (std::size_t at = report.find("\\emfblip"); at != std::string::npos;
       at = report.find("\\emfblip", at + 1)) {
    ++pictures;
    const std::string scale = "\\emfblip\\picscalex80\\picscaley80\\picw";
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

}  // namespace
