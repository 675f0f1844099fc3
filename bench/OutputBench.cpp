// What the program writes for the 1,000-unit design (50 systems of 20 indoor units,
// tests/app/MixedDesign):
// - the diagrams of its largest system, laid out and drawn as the report and the drawing export
//   draw them: into an enhanced metafile (its bytes included) and into a DXF drawing (the file's
//   text included), and the piping diagram into the recording backend alone;
// - the whole report (every section, every diagram) into memory, and its parts: the tables with
//   their sizing, and the diagram pictures;
// - the CSV export of the report's tables.
// The counters give the diagram's size in drawing units and the output's size in bytes.
// Run: build/release/bench/output_bench.
#include <benchmark/benchmark.h>

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/MixedDesign.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/DiagramPictures.h"
#include "documents/BuiltinTextMetrics.h"
#include "documents/DxfCanvas.h"
#include "documents/DxfWriter.h"
#include "documents/EmfCanvas.h"
#include "documents/RecordingCanvas.h"
#include "documents/RtfOutput.h"
#include "i18n/HeadlessMessageUi.h"
#include "platform/MemoryStream.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "report/CsvExport.h"
#include "report/ReportWriter.h"
#include "support/TestSupport.h"

namespace {

// Members are built in declaration order, so the temporary folder exists before the settings store
// opens its files. The settings, message and preference scopes are also in place before the core
// is built and started. On destruction the core goes first, while those scopes are still
// installed.
struct LTDiagramDesign {
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTHeadlessMessageUi messages;
  CTScopedMessageUi scopedMessages{messages};
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences{preferences};
  CTQRNSolvoMainImpl core;
  // The system with the most indoor units; stays null if no system has any, which leaves ready
  // false.
  Cls_QsOutPlacement* largest = nullptr;
  bool ready = false;

  LTDiagramDesign() {
    if (core.StartUp({}) != TStartUpResult::kRunning) return;
    // The project is switched to the first refrigerant the core lists before the mixed design is
    // built into it.
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    if (!BuildMixedDesign(core.Project(), core.OutdoorUnits())) return;
    core.RecalculateProject();
    std::size_t most = 0;
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
      // The strict comparison keeps the first of several equally large systems, and starting from
      // zero skips systems without units.
      if (system && system->GetIndoorUnits().size() > most) {
        most = system->GetIndoorUnits().size();
        largest = system;
      }
    }
    ready = largest != nullptr;
  }
  // Runs before the members are destroyed, so the core is still alive when its modified flag is
  // cleared.
  ~LTDiagramDesign() { core.SetModified(false); }
};

// Set by main only once the design is ready, and cleared after the runs; the benchmarks
// dereference it unchecked, so they run only from main.
LTDiagramDesign* g_design = nullptr;

// Every diagram request names the largest system; a fresh request is made for the layout and again
// for the drawing.
LTDiagramRequest Request(TDiagramKind kind) {
  return {kind, g_design->largest, true};
}

// Reports the values of the last iteration only; every iteration lays out the same system, so
// these are the same in each.
void CountSize(benchmark::State& state, const LTDiagramSize& size, std::size_t bytes) {
  state.counters["width"] = size.width;
  state.counters["height"] = size.height;
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The layout gives the diagram's size, PictureSize turns it into the canvas size, and drawing uses
// the layout size again. Each iteration builds a new canvas and reads its bytes, so the metafile's
// encoding is timed along with the drawing.
void BM_DiagramToMetafile(benchmark::State& state, TDiagramKind kind) {
  CTQRNSolvoMainImpl& core = g_design->core;
  const LTDiagramContext context = MakeDiagramContext(core.DesignContext());
  const CTBuiltinTextMetrics metrics;
  LTDiagramSize size;
  std::size_t bytes = 0;
  for (auto _ : state) {
    size = LayoutDiagramPicture(core.DesignContext(), context, Request(kind));
    const LTDiagramSize picture = PictureSize(size);
    CTEmfCanvas canvas(picture.width, picture.height, &metrics);
    DrawDiagramPicture(core.DesignContext(), context, Request(kind), size, canvas);
    bytes = canvas.Bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  CountSize(state, size, bytes);
}

// A new DXF writer per iteration keeps each drawing's text from piling onto the previous one; the
// byte count is that text's length.
void BM_DiagramToDxf(benchmark::State& state, TDiagramKind kind) {
  CTQRNSolvoMainImpl& core = g_design->core;
  const LTDiagramContext context = MakeDiagramContext(core.DesignContext());
  const CTBuiltinTextMetrics metrics;
  LTDiagramSize size;
  std::size_t bytes = 0;
  for (auto _ : state) {
    size = LayoutDiagramPicture(core.DesignContext(), context, Request(kind));
    const LTDiagramSize picture = PictureSize(size);
    TsgDXFExport writer;
    CTDxfCanvas canvas(writer, picture.width, picture.height, &metrics);
    DrawDiagramPicture(core.DesignContext(), context, Request(kind), size, canvas);
    bytes = writer.Text().size();
    benchmark::DoNotOptimize(bytes);
  }
  CountSize(state, size, bytes);
}

// The recording canvas takes no picture size and yields no file, so the bytes counter is zero.
void BM_PipingLayoutAndDrawing(benchmark::State& state) {
  CTQRNSolvoMainImpl& core = g_design->core;
  const LTDiagramContext context = MakeDiagramContext(core.DesignContext());
  const CTBuiltinTextMetrics metrics;
  LTDiagramSize size;
  for (auto _ : state) {
    size = LayoutDiagramPicture(core.DesignContext(), context, Request(TDiagramKind::kPiping));
    CTRecordingCanvas canvas(&metrics);
    DrawDiagramPicture(core.DesignContext(), context, Request(TDiagramKind::kPiping), size, canvas);
    benchmark::DoNotOptimize(canvas);
  }
  CountSize(state, size, 0);
}

// The systems are those CompleteSystems returns for the design; the date field is a fixed string,
// so every iteration writes the same document.
LTReportRequest ReportRequest(const LTReportSections& sections) {
  LTReportRequest request;
  request.sections = sections;
  request.systems = CompleteSystems(g_design->core.DesignContext());
  request.date = "01.01.2027";
  return request;
}

// A new memory stream per iteration makes the byte count that of one report.
void BM_Report(benchmark::State& state, LTReportSections sections) {
  const LTReportRequest request = ReportRequest(sections);
  std::size_t bytes = 0;
  for (auto _ : state) {
    CTMemoryStream stream;
    WriteReportDocument(g_design->core.DesignContext(), stream, request);
    bytes = stream.Bytes().size();
  }
  state.counters["systems"] = static_cast<double>(request.systems.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Only the request's systems are passed to the CSV export; the sections given to ReportRequest are
// empty.
void BM_CsvExport(benchmark::State& state) {
  const LTReportRequest request = ReportRequest({});
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = CsvReportText(g_design->core.DesignContext(), request.systems, CTPreferences::Current(),
                          {true, true, true, true}, LTCsvFormat{})
                .size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The six section flags: all sets every one, tables sets the first three and the sixth, diagrams
// only the fourth and fifth, so tables and diagrams together cover all.
BENCHMARK_CAPTURE(BM_Report, all, LTReportSections{true, true, true, true, true, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, tables, LTReportSections{true, true, true, false, false, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, diagrams, LTReportSections{false, false, false, true, true, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);

// The metafile and DXF outputs are each measured for the piping and the wiring diagram.
BENCHMARK_CAPTURE(BM_DiagramToMetafile, piping, TDiagramKind::kPiping)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiagramToMetafile, wiring, TDiagramKind::kWiring)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiagramToDxf, piping, TDiagramKind::kPiping)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiagramToDxf, wiring, TDiagramKind::kWiring)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipingLayoutAndDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

// The design is built after the benchmark flags are parsed. If it fails, nothing runs and the exit
// status is 1. The global is cleared before the local design is destroyed.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  LTDiagramDesign design;
  if (!design.ready) return 1;
  g_design = &design;
  benchmark::RunSpecifiedBenchmarks();
  g_design = nullptr;
  return 0;
}
