// A sound project damaged the way a hand edit or a faulty program damages one: the input is a
// list of edits of its parent and system references, node placements, branch lengths and stored
// values, applied to the records of a project of two systems (entered lengths, a header, a unit
// connected nowhere) before it is saved, and of piping records naming a system the file does not
// hold, made in the saved file (the store refuses them); then it is opened as the program opens
// a file. Opening either
// refuses the file or repairs it to a project that passes the integrity check, and the check
// report of the repaired project (text and JSON) never shows a number that is not finite.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FuzzTarget.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/OutdoorUnits.h"
#include "cli/CheckReport.h"
#include "design/integrity/ProjectIntegrity.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PipingTree.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/Recalculation.h"
#include "designfile/DesignCatalogue.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageUi.h"
#include "objectstore/DbException.h"
#include "objectstore/FieldInfo.h"
#include "objectstore/FieldType.h"
#include "objectstore/TableInfo.h"
#include "platform/CompressedWrapper.h"
#include "platform/MemoryStream.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/ProjectText.h"

namespace {

using LTRecord = std::pair<int, int>;  // table id, record id

// The process's program: settings in a folder of its own, the core on the embedded catalogue,
// and the sound project saved once.
struct LTRepairFuzzProgram {
  LTRepairFuzzProgram()
      : folder(MakeFolder()),
        settings(folder + "/user.txt", folder + "/machine.txt"),
        scopedSettings(settings),
        scopedPreferences(preferences),
        scopedUi(ui) {
    RegisterBuiltinMessages();
    if (core.StartUp({}) != TStartUpResult::kRunning) std::abort();
    BuildSoundProject();
    sound = folder + "/sound.qrn";
    damaged = folder + "/damaged.qrn";
    if (!core.SaveProjectTo(sound)) std::abort();
    for (Cls_OutdoorUnit* unit : core.OutdoorUnits()) {
      longest = std::max(longest, unit->MaxActualLength());
    }
  }
  ~LTRepairFuzzProgram() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrn-repair-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }

  Cls_QsIndPlacement* Unit(Cls_QsOutPlacement* system, Cls_QsDevicePlacement* parent) {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily("CF");
    unit->SetCoolCapReqTotal(4);
    unit->Post();
    if (system) ConnectPlacement(*system, unit, parent, nullptr);
    return unit;
  }

  Cls_QsOutPlacement* System() {
    Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    return system;
  }

  void BuildSoundProject() {
    Cls_QsOutPlacement* s1 = System();
    for (int i = 0; i < 4; ++i) Unit(s1, s1);
    s1->SetLocked(true);
    s1->Post();
    for (Cls_QsPipingNode* node : PipingTree(*s1).Nodes()) {
      node->SetBranchLength(7.5);
      node->Post();
    }
    Cls_QsOutPlacement* s2 = System();
    Cls_QsHeaderPlacement* header = AddHeaderPlacement(core.Project(), *s2, *s2, nullptr, 4);
    Unit(s2, header);
    Unit(s2, header);
    Unit(s2, s2);
    Unit(nullptr, nullptr);
    core.RecalculateProject();
  }

  std::string folder;
  CTSettingsStore settings;
  CTScopedProcessSettings scopedSettings;
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences;
  CTHeadlessMessageUi ui;
  CTScopedMessageUi scopedUi;
  CTQRNSolvoMainImpl core;
  std::string sound;
  std::string damaged;
  double longest = 0;
};

LTRepairFuzzProgram& Program() {
  static LTRepairFuzzProgram program;
  return program;
}

constexpr double kValues[] = {1e308,
                              -1e308,
                              -1,
                              0,
                              7.5,
                              1e9,
                              5000,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};

// Stored numbers of placements an edit may change.
constexpr int kPlacementNumbers[] = {
    Cls_QsOutPlacement::kPipingLength,     Cls_QsOutPlacement::kDistBranchToIndoors,
    Cls_QsOutPlacement::kPipingHeightDiff, Cls_QsOutPlacement::kCoolOutdoorTemp,
    Cls_QsOutPlacement::kSelCombination,   Cls_QsIndPlacement::kCoolIndoorTemp,
    Cls_QsIndPlacement::kCoolCapReqTotal,  Cls_QsIndPlacement::kHeatIndoorRH,
    Cls_QsHeaderPlacement::kNbConnections, Cls_QsIndPlacement::kRemoteType};

void SetRef(CTDbObject& object, int field, const LTRecord& target) {
  object.SetInt(field, target.first);
  object.SetInt(field + 1, target.second);
}

// Whether a text holds a number that is not finite, as C++ streams and printf print one.
bool ShowsNonFinite(const std::string& text) {
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    if (word == "inf" || word == "nan" || word == "infinity") return true;
    word.clear();
  }
  return false;
}

// Makes one edit of the damage.
void ApplyEdit(std::uint8_t op, CTDbObject& placement, CTDbObject& node, const LTRecord& other,
               double value, std::uint8_t fieldChoice) {
  switch (op) {
    case 0:
      SetRef(placement, Cls_QsDevicePlacement::kParent, other);
      placement.Post();
      break;
    case 1:
      SetRef(node, Cls_QsPipingNode::kParentNode, other);
      node.Post();
      break;
    case 2:
      SetRef(node, Cls_QsPipingNode::kSystem, other);
      node.Post();
      break;
    case 3:
      node.SetDouble(Cls_QsPipingNode::kBranchLength, value);
      node.Post();
      break;
    case 4: {
      const int field = kPlacementNumbers[fieldChoice % std::size(kPlacementNumbers)];
      if (field >= placement.Table().FieldCount()) break;
      if (placement.Table().Field(field)->Type() == kFtInteger) {
        placement.SetInt(field, static_cast<std::int32_t>(std::fmod(value, 1e9)));
      } else if (placement.Table().Field(field)->Type() == kFtDouble) {
        placement.SetDouble(field, value);
      }
      placement.Post();
      break;
    }
    default:
      if (node.TableId() == Cls_QsDevicePipingNode::kTableId) {
        SetRef(node, Cls_QsDevicePipingNode::kPlacement, other);
        node.Post();
      }
      break;
  }
}

// Makes the piping records name a system the file does not hold: the saved file is read in its
// plain form, their system references are pointed at a record id no system has, and it is
// written back plain.
void LoseSystems(const std::string& file, const std::vector<LTRecord>& records) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream stored;
  stored << in.rdbuf();
  CTMemoryStream source(stored.str());
  CTCompressedTextReader reader;
  if (!reader.Open(source, kCompressedMagic)) std::abort();
  std::string plain;
  char block[65536];
  for (std::size_t n; (n = reader.Text().Read(block, sizeof block)) > 0;) plain.append(block, n);
  testsupport::LTProjectText text(plain);
  for (const auto& [table, id] : records) {
    // A record the edits before took away is passed over.
    try {
      text.SetInt(table, text.IndexOf(table, id), "Fld_QsOutPlacement_OBJ_REF", 9999);
    } catch (const std::exception&) {
    }
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LTRepairFuzzProgram& program = Program();
  CTQRNSolvoMainImpl& core = program.core;
  if (!core.LoadProject(program.sound, false)) std::abort();
  CTFactory& factory = core.Factory();

  // Every record an edit may name: the placements and the piping nodes, and two that do not
  // exist (no record, and a record id no table holds).
  CTDbObjectList placements =
      CTDbObject::AllObjects(Cls_QsDevicePlacement::kTableId, true, &factory);
  CTDbObjectList nodes = CTDbObject::AllObjects(Cls_QsPipingNode::kTableId, true, &factory);
  std::vector<LTRecord> records{{0, 0}, {Cls_QsIndPlacement::kTableId, 99999}};
  for (const auto& p : placements) records.emplace_back(p->TableId(), p->RecordId());
  for (const auto& n : nodes) records.emplace_back(n->TableId(), n->RecordId());

  // Piping records whose system the saved file is to lose: (table, record id).
  std::vector<LTRecord> systemless;
  for (std::size_t at = 0; at + 4 <= size && at < 64; at += 4) {
    const std::uint8_t op = data[at] % 7;
    if (op == 6) {
      const CTDbObject& node = *nodes[data[at + 1] % nodes.size()];
      systemless.emplace_back(node.TableId(), node.RecordId());
      continue;
    }
    const LTRecord& other = records[data[at + 2] % records.size()];
    const double value = kValues[data[at + 3] % std::size(kValues)];
    CTDbObject& placement = *placements[data[at + 1] % placements.size()];
    CTDbObject& node = *nodes[data[at + 1] % nodes.size()];
    // The store refuses some edits at once (a second node for a placement that has one); the
    // edit is then not made.
    try {
      ApplyEdit(op, placement, node, other, value, data[at + 2]);
    } catch (const CTDbException&) {
    }
  }
  placements.clear();
  nodes.clear();
  if (!core.SaveProjectTo(program.damaged)) return 0;
  if (!systemless.empty()) LoseSystems(program.damaged, systemless);

  program.ui.ClearShown();
  if (!core.LoadProject(program.damaged, false)) return 0;  // refused: the file is not opened
  FUZZ_CHECK(RepairProjectIntegrity(core.Project(), program.longest).empty());
  FUZZ_CHECK(core.IsModified() == !core.LoadRepairs().empty());

  const CTDesignCatalogue catalogue(factory);
  RecalculateAll(core.Project(), catalogue.OutdoorUnits());
  LTCheckReport report = ComputeCheckReport(core.Project());
  AddCheckRepairs(report, core.LoadRepairs());
  FUZZ_CHECK(report.errors > 0 || core.LoadRepairs().empty());
  std::ostringstream text;
  WriteCheckText(report, text);
  FUZZ_CHECK(!ShowsNonFinite(text.str()));
  std::ostringstream json;
  WriteCheckJson(report, json);
  FUZZ_CHECK(!ShowsNonFinite(json.str()));
  return 0;
}
