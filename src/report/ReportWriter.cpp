#include "report/ReportWriter.h"

#include <ctime>
#include <memory>

#include "app/ProgramFactory.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/Pictures.h"
#include "catalogue/VersionInfo.h"
#include "design/Preferences.h"
#include "design/QsIndVariantPlacements.h"
#include "design/QsOutPlacement.h"
#include "design/QsProject.h"
#include "diagrams/CentralSolution.h"
#include "diagrams/DiagramBoxes.h"
#include "diagrams/DiagramPictures.h"
#include "diagrams/PipingDiagram.h"
#include "documents/BuiltinTextMetrics.h"
#include "documents/DocGridFit.h"
#include "documents/EmfCanvas.h"
#include "documents/PageDecorations.h"
#include "documents/RtfOutput.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"
#include "i18n/TextTrim.h"
#include "platform/CodePage.h"
#include "report/IndoorDetails.h"
#include "report/MaterialList.h"
#include "report/OptionsTables.h"
#include "report/OutdoorTables.h"
#include "report/PrintParameters.h"
#include "report/ReportTables.h"
#include "report/ReportValues.h"

namespace {

constexpr int kMsgReportMadeWith = 1;
constexpr int kMsgReportTitle = 2;
constexpr int kMsgAward = 10016;
constexpr int kMsgDiversifiedCapacities = 10020;
constexpr int kMsgAexNote = 10023;
constexpr int kMsgAxdNote = 10024;

// Every text the report writes is the program's 8-bit text: the normal style's character set.
constexpr int kText = kDocDefaultCharset;

// The captions of the report (UTF-8 here, converted once).
struct LTReportCaptions {
  std::string selectionIndoor = Cp1251FromUtf8(
      "Выбранные параметры внутренних блоков можно найти в разделе \"детали внутренних блоков\"");
  std::string selectionOutdoor = Cp1251FromUtf8(
      "Выбранные параметры наружных блоков можно найти в разделе \"детали наружных блоков\" ");
  std::string databookReference = Cp1251FromUtf8(
      "Корректные данные в техн. документации.Программа использует приближенные значения.");
  std::string materialList = Cp1251FromUtf8("Список материалов");
  std::string indoorDetails = Cp1251FromUtf8("Детали внутр. блока");
  std::string outdoorDetails = Cp1251FromUtf8("Детали наружного блока");
  std::string outdoorDetails2 = Cp1251FromUtf8("Детали наружного блока ");
  std::string abbreviations = Cp1251FromUtf8("Таблица сокращений");
  std::string pipingDiagrams = Cp1251FromUtf8("Схемы Труб");
  std::string pipingTab = Cp1251FromUtf8("Трубопровод");
  std::string wiringDiagrams = Cp1251FromUtf8("Электрические схемы");
  // The cables of the lines the wiring diagrams label with the catalogue's terminal labels: the
  // remote-controller line and the control line. Each legend line starts with the label the
  // diagrams print, so that the legend and the lines name the terminals alike.
  std::string remoteCable = Cp1251FromUtf8(
      "16-2АСОП 2-х жильный экран. скрученный провод (неполярная система электропроводки)");
  std::string controlCable =
      Cp1251FromUtf8("16-2АСОП 2-х жильный экран. скрученный провод (неполярная система проводов)");
  // The labels when the catalogue has none.
  std::string remoteLabel = "R1 R2";
  std::string controlLabel = "F1 F2";
  std::string wiringTab = Cp1251FromUtf8("Электропроводка ");
  std::string centralTab = Cp1251FromUtf8("Централизованные Контроллеры");
  std::string options = Cp1251FromUtf8("Опции устройства");
  std::string outdoorOptions = Cp1251FromUtf8("Опции наружного блока");
  std::string boxOptions = Cp1251FromUtf8("Опции BS-блока");
  std::string indoorOptions = Cp1251FromUtf8("Опции внутр. блока");
};

const LTReportCaptions& Captions() {
  static const LTReportCaptions captions;
  return captions;
}

// The junction-box symbol below a diagram's legend: an indoor unit's box with the shaded strip
// along its left side that marks a unit with a junction box on the diagrams.
LTDocPicture JunctionBoxSymbol() {
  constexpr int kWidth = 84;
  constexpr int kHeight = 42;
  constexpr int kStrip = 8;
  const CTPreferences& preferences = CTPreferences::Current();
  const std::uint32_t outline = preferences.shapeDrawColour;
  const std::uint32_t fill = preferences.shapeFillColour;
  std::uint32_t strip = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto o = static_cast<int>((outline >> shift) & 0xFF);
    const auto f = static_cast<int>((fill >> shift) & 0xFF);
    strip |= static_cast<std::uint32_t>(o / 3 + 2 * f / 3) << shift;
  }
  CTEmfCanvas canvas(kWidth + 2, kHeight + 2);
  canvas.SetPen({outline, 1, TPenStyle::kSolid});
  canvas.SetBrush({fill, TBrushStyle::kSolid});
  canvas.Rectangle(0, 0, kWidth, kHeight);
  canvas.SetBrush({strip, TBrushStyle::kSolid});
  canvas.Rectangle(0, 0, kStrip, kHeight);
  return LTDocPicture::Metafile(canvas);
}

// Writes the report through the document, keeping track of the sections written.
class CTReportComposer {
 public:
  CTReportComposer(CTQRNSolvoMainImpl& core, CTDocOutput& document, const LTReportRequest& request)
      : core_(core),
        document_(document),
        request_(request),
        preferences_(CTPreferences::Current()),
        context_(MakeDiagramContext(core)) {}

  void Write() {
    Project& project = core_.Project();
    const int normalSize = document_.GetNormalFont().size;
    const CTMsgList title = {request_.date, ProgramVersionText(),
                             TrimText(CatalogueDataVersion(&core_.Factory()))};
    document_.WriteSubheading(TBaseMsg::GetText(kMsgReportMadeWith, title), kText);
    document_.EndParagraph();
    if (!core_.AwardText().empty()) {
      LTDocStyle bold;
      bold.bold = true;
      document_.WriteText(TBaseMsg::GetText(kMsgAward, {}), bold, 0, kDocWindowTextColor, kText);
      document_.EndParagraph();
      document_.EndParagraph();
    }
    CTDocGrid identity = IdentityTable(project, normalSize);
    WriteSizedTable(identity);
    document_.EndParagraph();
    const LTReportSections& sections = request_.sections;
    if (sections.indoorDetails) PlainLine(Captions().selectionIndoor);
    if (sections.outdoorDetails) PlainLine(Captions().selectionOutdoor);
    PlainLine(Captions().databookReference);

    if (sections.materialList) MaterialList();
    if (sections.indoorDetails) IndoorDetails();
    if (sections.outdoorDetails) OutdoorDetails();
    if (sections.piping) PipingDiagrams();
    if (sections.wiring) WiringDiagrams();
    if (sections.options) Options();
  }

 private:
  using Project = Cls_QsProject;

  void PlainLine(const std::string& text) {
    document_.WritePlainText(text, kText);
    document_.EndParagraph();
  }

  void ConditionalPageBreak() {
    if (sectionWritten_) document_.NewPage();
  }

  // Sizes the table and writes it. The abbreviation tables (pairs side by side) get their
  // explanation columns 10 pixels wider; a table wider than the page's text is written in parts
  // that fit: pairs one below the other, other tables in groups of columns that repeat the first.
  void WriteSizedTable(CTDocGrid& grid, bool pairs = false) {
    document_.AutoSizeTable(grid, kText);
    const int textWidth =
        static_cast<int>((kReportPaperWidth - kReportMarginLeft - kReportMarginRight) / 2.54 *
                         document_.PixelsPerInch());
    if (pairs) {
      for (std::size_t column = 1; column < grid.colWidths.size(); column += 2) {
        grid.colWidths[column] += 10;
      }
      if (GridWidth(grid) > textWidth) grid = StackColumnPairs(grid);
    }
    // A long text column (a description) rather wraps than splits the table.
    constexpr int kNarrowestTextColumn = 160;
    NarrowWidestColumn(grid, textWidth, kNarrowestTextColumn);
    bool first = true;
    for (const CTDocGrid& part : SplitGridColumns(grid, textWidth)) {
      if (!first) document_.EndParagraph();
      first = false;
      document_.WriteTable(part, kText);
    }
  }

  void Diagram(TDiagramKind kind, Cls_QsOutPlacement* system) {
    const LTDiagramRequest picture{kind, system, request_.vertical};
    const LTDiagramSize size = LayoutDiagramPicture(core_, context_, picture);
    const LTDiagramSize extent = PictureSize(size);
    CTEmfCanvas canvas(extent.width, extent.height, &metrics_);
    DrawDiagramPicture(core_, context_, picture, size, canvas);
    document_.WritePicture(LTDocPicture::Metafile(canvas),
                           DiagramPictureScale(size.width, size.height));
  }

  void JunctionBoxLegend(Cls_QsOutPlacement& system) {
    CTDocGrid legend = JunctionBoxLegendTable(system);
    if (legend.Rows() == 0) return;
    WriteSizedTable(legend);
    document_.WritePicture(JunctionBoxSymbol(), 1);
  }

  void MaterialList() {
    LTCentralTab central;
    FillCentralTab(core_, central);
    const LTQtyList list = ComputeMaterialList(core_, central);
    document_.WriteHeading1(Captions().materialList, kText, true);
    CTDocGrid table = MaterialListTable(list);
    WriteSizedTable(table);
    bool aex = false;
    bool axd = false;
    for (const auto& placement : core_.Project().GetPlacements()) {
      aex = aex || dynamic_cast<Cls_QsAEXPlacement*>(placement.get()) != nullptr;
      axd = axd || dynamic_cast<Cls_QsAXDPlacement*>(placement.get()) != nullptr;
    }
    if (aex || axd) document_.EndParagraph();
    if (aex) PlainLine(TBaseMsg::GetText(kMsgAexNote, {}));
    if (axd) PlainLine(TBaseMsg::GetText(kMsgAxdNote, {}));
    sectionWritten_ = true;
  }

  void IndoorDetails() {
    ConditionalPageBreak();
    document_.WriteHeading1(Captions().indoorDetails, kText, true);
    document_.WriteHeading2(Captions().abbreviations, kText, true);
    CTDocGrid abbreviations = IndoorAbbreviationTable(core_, preferences_);
    WriteSizedTable(abbreviations, true);
    bool first = true;
    for (Cls_QsOutPlacement* system : request_.systems) {
      if (!first && preferences_.reportDiversified) document_.NewPage();
      first = false;
      document_.WriteHeading2(SystemTitle(*system), kText, true);
      document_.WriteBoldLine(CombinationRatioLine(*system), kText);
      CTDocGrid details = IndoorDetailsTable(core_, *system, preferences_);
      WriteSizedTable(details);
      if (ReportsDischarge(core_, preferences_)) {
        document_.EndParagraph();
        PlainLine(DischargeNote(preferences_));
      }
      if (preferences_.reportDiversified) {
        document_.WriteBoldLine(TBaseMsg::GetText(kMsgDiversifiedCapacities, {}), kText);
        CTDocGrid at100 = IndoorDetailsTable(core_, *system, preferences_, true);
        WriteSizedTable(at100);
      }
    }
    sectionWritten_ = true;
  }

  void OutdoorDetails() {
    ConditionalPageBreak();
    document_.WriteHeading1(Captions().outdoorDetails, kText, true);
    document_.WriteHeading2(Captions().abbreviations, kText, true);
    CTDocGrid abbreviations = OutdoorAbbreviationTable(request_.systems, preferences_);
    WriteSizedTable(abbreviations, true);
    document_.WriteHeading2(Captions().outdoorDetails2, kText, true);
    CTDocGrid summary = OutdoorSummaryTable(core_, request_.systems, preferences_);
    WriteSizedTable(summary);
    CTDocGrid electrical = OutdoorElectricalTable(request_.systems);
    WriteSizedTable(electrical);
    const std::vector<std::string> recharge = AutoRechargeLines(request_.systems);
    if (!recharge.empty()) document_.EndParagraph();
    for (const std::string& line : recharge) PlainLine(line);
    sectionWritten_ = true;
  }

  void PipingDiagrams() {
    document_.NewPage();
    document_.WriteHeading1(Captions().pipingDiagrams, kText, true);
    document_.WritePlainText(PipingReducerNote(), kText);
    bool first = true;
    for (Cls_QsOutPlacement* system : request_.systems) {
      if (!first) document_.NewPage();
      first = false;
      document_.WriteHeading2(Captions().pipingTab + " " + system->Name(), kText, true);
      Diagram(TDiagramKind::kPiping, system);
      JunctionBoxLegend(*system);
    }
    sectionWritten_ = true;
  }

  void WiringDiagrams() {
    ConditionalPageBreak();
    document_.EndParagraph();
    document_.WriteHeading1(Captions().wiringDiagrams, kText, true);
    document_.EndParagraph();
    PlainLine(CableLine(&CTWiringLabels::GetRemoteControllerLabel, Captions().remoteLabel,
                        Captions().remoteCable));
    PlainLine(CableLine(&CTWiringLabels::GetControlLabel, Captions().controlLabel,
                        Captions().controlCable));
    if (request_.allSystems && CentralDiagramAvailable(core_)) {
      ConditionalPageBreak();
      document_.WriteHeading2(Captions().centralTab, kText, true);
      Diagram(TDiagramKind::kCentral, nullptr);
    }
    bool first = true;
    for (Cls_QsOutPlacement* system : request_.systems) {
      if (!first) document_.NewPage();
      first = false;
      document_.WriteHeading2(Captions().wiringTab + " " + system->Name(), kText, true);
      Diagram(TDiagramKind::kWiring, system);
      JunctionBoxLegend(*system);
    }
    sectionWritten_ = true;
  }

  // A legend line of the wiring diagrams: the terminal label as the diagrams print it, " = " and
  // the cable.
  std::string CableLine(std::string (CTWiringLabels::*reader)(int*), const std::string& fallback,
                        const std::string& cable) const {
    std::string label = context_.labels ? ((*context_.labels).*reader)(nullptr) : std::string();
    if (label.empty()) label = fallback;
    return label + " = " + cable;
  }

  void Options() {
    ConditionalPageBreak();
    document_.EndParagraph();
    document_.WriteHeading1(Captions().options, kText, true);
    const std::pair<LTOptionsTableKind, const std::string*> kinds[] = {
        {LTOptionsTableKind::kOutdoorUnits, &Captions().outdoorOptions},
        {LTOptionsTableKind::kBSBoxes, &Captions().boxOptions},
        {LTOptionsTableKind::kIndoorUnits, &Captions().indoorOptions},
    };
    for (const auto& [kind, caption] : kinds) {
      CTDocGrid table = OptionsTable(core_.Project(), kind);
      if (table.Rows() <= 1) continue;
      document_.WriteHeading2(*caption, kText, true);
      WriteSizedTable(table);
    }
    sectionWritten_ = true;
  }

  CTQRNSolvoMainImpl& core_;
  CTDocOutput& document_;
  const LTReportRequest& request_;
  const CTPreferences& preferences_;
  const LTDiagramContext context_;
  const CTBuiltinTextMetrics metrics_;
  bool sectionWritten_ = false;
};

}  // namespace

double DiagramPictureScale(int width, int height) {
  double scale = 1;
  if (width > 750) scale = 750.0 / width;
  if (height > 950 && 950.0 / height < scale) scale = 950.0 / height;
  return scale;
}

void WriteReportContent(CTQRNSolvoMainImpl& core, CTDocOutput& document,
                        const LTReportRequest& request) {
  CTReportComposer(core, document, request).Write();
}

void WriteReportDocument(CTQRNSolvoMainImpl& core, CTStream& stream,
                         const LTReportRequest& request) {
  // The central tab's choices as the diagrams and the material list see them.
  LTCentralTab central;
  FillCentralTab(core, central);
  const std::shared_ptr<const CTDecorationDefinition> decorations = GetReportDecorations();
  CTRTFOutput document(stream, kReportPaperWidth, kReportPaperHeight, kReportMarginLeft,
                       kReportMarginRight, kReportMarginTop, kReportMarginBottom, decorations.get(),
                       TBaseMsg::GetText(kMsgReportTitle, {}));
  WriteReportContent(core, document, request);
  document.Close();
}

std::string ReportDateToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}
