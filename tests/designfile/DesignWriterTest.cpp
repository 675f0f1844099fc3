// The design writer: a project exported as a design and built again is the same project, and
// what the design cannot say is reported with the placement it belongs to.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CheckReport.h"
#include "cli/CliProject.h"
#include "design/MixedDesign.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/Recalculation.h"
#include "designfile/DesignBuilder.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "designfile/PipingNames.h"
#include "objectstore/FieldInfo.h"
#include "objectstore/TableInfo.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

namespace {

// Every stored value of the project, its placements (in tree order, with their options) and the
// nodes of each system's piping, one record a line, and the order of the indoor list. References
// to the project's own records are written as what those records stand for, so that projects
// whose records were made in another order list the same when they hold the same. Three fields
// are left out: the sequence numbers of the tree and of the indoor list (the listing follows the
// orders they make; only the order means something, and a project made by code may leave them
// all 0) and the mark that the preferred options were added once (the
// builder settles every unit's options; the options themselves are listed).
class CTProjectListing {
 public:
  explicit CTProjectListing(Cls_QsProject& project) : project_(project) {
    Key(project, "project");
    for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) KeyPlacements(*top);
  }

  std::string Text() {
    std::string text = Record(project_) + "\n";
    for (Cls_QsDevicePlacement* top : project_.GetTopLevelPlacements()) ListPlacement(*top, 0);
    text += lines_;
    text += "indoor list:";
    for (Cls_QsIndPlacement* unit : project_.GetIndoorPlacements()) text += " " + unit->Name();
    return text + "\n";
  }

 private:
  // The key of a record under its table and every table it derives from.
  void Key(CTDbObject& object, const std::string& key) {
    for (CTTableInfo* table = &object.Table(); table; table = table->Parent()) {
      keys_[{table->Id(), object.RecordId()}] = key;
    }
  }

  void KeyPlacements(Cls_QsDevicePlacement& placement) {
    Key(placement, "placement " + placement.Name());
    for (Cls_QsDevicePlacement* child : placement.Children()) KeyPlacements(*child);
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(&placement)) {
      for (Cls_QsPipingNode* node : NodesInTreeOrder(*system)) {
        Key(*node, "node " + PipingElementText(DescribePipingNode(*node)));
      }
    }
  }

  std::string Reference(int tableId, int recordId) const {
    if (tableId == 0 && recordId == 0) return "none";
    const auto it = keys_.find({tableId, recordId});
    return it != keys_.end() ? it->second
                             : std::to_string(tableId) + ":" + std::to_string(recordId);
  }

  std::string Record(CTDbObject& object) {
    std::string text = object.Table().TableName();
    const CTTableInfo& table = object.Table();
    for (int i = 1; i < table.FieldCount(); ++i) {
      const CTFieldInfo& field = *table.Field(i);
      const std::string& name = field.Name();
      if (name == "Fld_SeqNr" || name == "Fld_IuSeqNr" || name == "Fld_PrefOptionsAssigned") {
        continue;
      }
      text += " " + name + "=";
      if (name.size() > 8 && name.compare(name.size() - 8, 8, "_CLS_REF") == 0) {
        text += Reference(object.GetInt(i), object.GetInt(i + 1));
        ++i;
        continue;
      }
      switch (field.Type()) {
        case kFtBoolean:
          text += object.GetBool(i) ? "true" : "false";
          break;
        case kFtInteger:
          text += std::to_string(object.GetInt(i));
          break;
        case kFtDouble:
        case kFtDateTime: {
          char number[32];
          std::snprintf(number, sizeof number, "%.17g", object.GetDouble(i));
          text += number;
          break;
        }
        case kFtCurrency:
          text += std::to_string(object.GetCurrency(i));
          break;
        case kFtString:
          text += "\"" + Utf8FromCp1251(object.GetString(i)) + "\"";
          break;
        default:
          text += "?";
      }
    }
    return text;
  }

  void ListPlacement(Cls_QsDevicePlacement& placement, int depth) {
    lines_ += std::string(static_cast<std::size_t>(depth) * 2, ' ') + Record(placement);
    for (const auto& option : placement.GetUsedOptions()) {
      const LTRecordRef ref = option->GetOptionRef();
      lines_ += " option=" + Reference(ref.tableId, ref.recordId);
    }
    lines_ += "\n";
    for (Cls_QsDevicePlacement* child : placement.Children()) ListPlacement(*child, depth + 1);
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(&placement)) {
      for (Cls_QsPipingNode* node : NodesInTreeOrder(*system)) {
        int nodeDepth = 0;
        for (Cls_QsPipingNode* n = node->GetParent(); n; n = n->GetParent()) ++nodeDepth;
        lines_ +=
            std::string(static_cast<std::size_t>(nodeDepth) * 2 + 1, ' ') + Record(*node) + "\n";
      }
    }
  }

  Cls_QsProject& project_;
  std::map<std::pair<int, int>, std::string> keys_;
  std::string lines_;
};

// The first line where two listings differ, both ways ("" when they are equal): a thousand
// placements list too long to show whole.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected);
  std::istringstream b(actual);
  std::string lineA;
  std::string lineB;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(line) + ":\n  expected " + (moreA ? lineA : "(end)") +
             "\n  actual   " + (moreB ? lineB : "(end)");
    }
  }
}

// What a round trip compares: the check report of the recalculated project and its listing.
struct LTProjectState {
  std::string check;
  std::string listing;
};

LTProjectState StateOf(Cls_QsProject& project) {
  std::ostringstream check;
  WriteCheckJson(ComputeCheckReport(project), check);
  return {check.str(), CTProjectListing(project).Text()};
}

std::string WarningLines(const LTDesignWarnings& warnings) {
  std::string lines;
  for (const LTDesignWarning& w : warnings) {
    lines += Utf8FromCp1251(w.element) + ": " + w.message + "\n";
  }
  return lines;
}

// The project's design as text, with the warnings of writing it and reading it back.
std::string Export(CTCliProject& session, LTDesignWarnings& warnings) {
  const CTDesignCatalogue catalogue(session.Factory());
  const LTDesign design = DesignFromProject(session.Project(), catalogue, warnings);
  const std::string text = DesignJsonText(design);
  AddReadBackWarnings(design, text, warnings);
  return text;
}

// Builds a design's text into the session's new project; the problems as lines.
std::string Build(CTCliProject& session, const std::string& text) {
  LTDesign design;
  LTDesignErrors errors = ReadDesign(text, design);
  if (errors.empty()) {
    if (!session.Create()) return "no project";
    errors = BuildDesign(design, CTDesignCatalogue(session.Factory()), session.Project());
  }
  std::string lines;
  for (const LTDesignError& e : errors) lines += e.path + ": " + e.message + "\n";
  return lines;
}

// The settings of the program while a test runs, kept in a folder of the test.
class DesignWriter : public ::testing::Test {
 protected:
  void SetUp() override { CTSettingsStore::SetProcess(&settings_); }
  void TearDown() override { CTSettingsStore::SetProcess(nullptr); }

  // Exports the project, builds the design into a new project and expects that to equal the
  // first; exporting the new project gives the same text again.
  void ExpectRoundTrip(CTCliProject& original) {
    LTDesignWarnings warnings;
    const std::string text = Export(original, warnings);
    EXPECT_EQ(WarningLines(warnings), "");
    const LTProjectState before = StateOf(original.Project());
    std::ostringstream err;
    CTCliProject rebuilt(err);
    ASSERT_EQ(Build(rebuilt, text), "") << text;
    const LTProjectState after = StateOf(rebuilt.Project());
    EXPECT_EQ(FirstDifference(before.check, after.check), "");
    EXPECT_EQ(FirstDifference(before.listing, after.listing), "");
    LTDesignWarnings again;
    EXPECT_EQ(Export(rebuilt, again), text);
    EXPECT_EQ(err.str(), "");
  }

  testsupport::TempDir dir_;
  CTSettingsStore settings_{dir_.File("user.txt"), dir_.File("machine.txt")};
};

std::string OfficeText() {
  return testsupport::ReadFile(std::string(QRN_EXAMPLES_DIR) + "/office.json");
}

}  // namespace

// The documentation's example has every kind of unit, options, remote arrangements, both
// controllers' ways, an estimated and a manual piping system with a box, header and joints.
TEST_F(DesignWriter, TheOfficeBuildsAgainAsItWas) {
  std::ostringstream err;
  CTCliProject office(err);
  ASSERT_EQ(Build(office, OfficeText()), "");
  ExpectRoundTrip(office);
}

// A project entered through the project's own operations, not through a design: a thousand
// units, boxes added before the units, high ratios, varied lengths and room conditions.
TEST_F(DesignWriter, AProjectMadeByCodeBuildsAgainAsItWas) {
  std::ostringstream err;
  CTCliProject mixed(err);
  ASSERT_TRUE(mixed.Create()) << err.str();
  const CTDesignCatalogue catalogue(mixed.Factory());
  ASSERT_TRUE(BuildMixedDesign(mixed.Project(), catalogue.OutdoorUnits()));
  mixed.Project().BuildSeriesLists(catalogue.OutdoorUnits());
  RecalculateAll(mixed.Project(), catalogue.OutdoorUnits());
  ExpectRoundTrip(mixed);
}

// What the design cannot say is reported with the placement's name, and the rest is exported.
TEST_F(DesignWriter, WarnsOfWhatTheDesignCannotSay) {
  const auto unit = [](Cls_QsProject& project, const char* utf8Name) -> Cls_QsIndPlacement* {
    for (Cls_QsIndPlacement* u : project.GetIndoorPlacements()) {
      if (u->Name() == Cp1251FromUtf8(utf8Name)) return u;
    }
    return nullptr;
  };
  const struct {
    const char* element;  // UTF-8
    const char* message;
    std::function<void(Cls_QsProject&)> change;
  } cases[] = {
      {"1.02 Кабинет директора",
       "its model chosen by hand is not in the catalogue: the selection chooses one",
       [&](Cls_QsProject& project) {
         Cls_QsIndPlacement* u = unit(project, "1.02 Кабинет директора");
         u->SetModel(nullptr);
       }},
      {"H-2.1", "has 5 outlets, a size of which the catalogue has no header",
       [](Cls_QsProject& project) {
         for (const auto& p : project.GetPlacements()) {
           if (auto* header = dynamic_cast<Cls_QsHeaderPlacement*>(p.get())) {
             header->SetNbConnections(5);
             header->Post();
           }
         }
       }},
      {"HP-1 Этаж 1",
       "its piping tree was rearranged: the design gives the piping as it grows when the units "
       "are connected in order",
       [&](Cls_QsProject& project) {
         Cls_QsOutPlacement* system = unit(project, "1.03 Переговорная")->GetOutdoorSystem();
         for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
           if (node->GetPlacement() == unit(project, "1.03 Переговорная")) {
             bool changed = false;
             ASSERT_TRUE(MoveBranchTowardsOutdoor(*system, node, changed));
             ASSERT_TRUE(changed);
             break;
           }
         }
       }},
      {"HP-1 Этаж 1",
       "the length of the pipe to 1.03 Переговорная (12.5 m), entered while the system's lengths "
       "are estimated, is left out: the design gives pipe lengths only with manual_piping",
       [&](Cls_QsProject& project) {
         Cls_QsOutPlacement* system = unit(project, "1.03 Переговорная")->GetOutdoorSystem();
         ASSERT_FALSE(system->GetLocked());
         for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
           if (node->GetPlacement() == unit(project, "1.03 Переговорная")) {
             node->SetBranchLength(12.5);
             node->Post();
           }
         }
       }},
      {"1.01 Приёмная",
       "the design does not read back: indoor_units[0].cooling.db_C: needs a dry bulb from 20 "
       "to 32 °C, not 35",
       [&](Cls_QsProject& project) {
         Cls_QsIndPlacement* u = unit(project, "1.01 Приёмная");
         u->SetCoolIndoorTemp(35);
         u->Post();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    std::ostringstream err;
    CTCliProject office(err);
    ASSERT_EQ(Build(office, OfficeText()), "");
    c.change(office.Project());
    LTDesignWarnings warnings;
    const std::string text = Export(office, warnings);
    const std::string lines = WarningLines(warnings);
    EXPECT_NE(lines.find(std::string(c.element) + ": " + c.message + "\n"), std::string::npos)
        << lines;
    EXPECT_NE(text.find("\"" + std::string(c.element) + "\""), std::string::npos);
  }
}
