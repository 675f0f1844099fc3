// What the design reader and builder refuse: each case one design and the one line it must give.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/CliProject.h"
#include "designfile/DesignBuilder.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignReader.h"
#include "diagrams/CentralSolution.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

namespace {

// The problems of a design as "path: message" lines: the reader's, or when it reads the design,
// the builder's on the shipped catalogue.
std::string DesignProblems(const std::string& json) {
  // The builder runs only when the reader reports nothing, so each case's lines come from one
  // stage alone. A reader error returns before any session or project is made.
  LTDesign design;
  LTDesignErrors errors = ReadDesign(json, design);
  // Collects what the session writes. It is appended after the error lines, so any unexpected
  // session output makes a case's comparison fail rather than pass unseen.
  std::ostringstream err;
  if (errors.empty()) {
    // A fresh session per call means every case builds into its own new project. A failed Create
    // returns a "no project:" text that can never equal an expected line.
    CTCliProject session(err);
    if (!session.Create()) return "no project: " + err.str();
    // The catalogue is made after Create because it is built from the session's factory.
    const CTDesignCatalogue catalogue(session.Factory());
    // The builder's list replaces the reader's empty one, so the result holds only the builder's
    // problems for a design that reads.
    errors = BuildDesign(design, catalogue, session.Project());
  }
  std::string lines;
  // One "path: message" line per error, in the order given. An empty list gives "", which is what
  // an accepted design is compared against.
  for (const LTDesignError& e : errors) lines += e.path + ": " + e.message + "\n";
  return lines + err.str();
}

// The text with the first occurrence of from replaced (which must occur).
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Each call site passes literal text taken from the design it edits.
  const auto at = text.find(from);
  // A missing pattern is reported as a test failure naming it, but the text is then returned
  // unchanged, so the case using it also fails on its own comparison.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Two automatically selected units, optionally with more keys, on one system.
std::string TwoUnits(const std::string& unitKeys = "", const std::string& systemKeys = "",
                     const std::string& series = "QOH") {
  // The unit keys are spliced inside unit A's object, right after its closed cooling object, and
  // the system keys right after the connections list. So both must begin with a comma: TwoUnits(",
  // \"x\": 1") puts "x" on unit A beside its cooling.
  return R"({"indoor_units": [{"name": "A", "family": "CF", "cooling": {"total_kW": 3})" +
         unitKeys + R"(}, {"name": "B", "family": "CF", "cooling": {"total_kW": 3}}],
            "systems": [{"name": "S", "series": ")" +
         series + R"(", "connections": ["A", "B"])" + systemKeys + "}]}";
}

}  // namespace

// Every case goes through DesignProblems, so the expected lines are the reader's when it refuses
// and the builder's otherwise.
TEST(DesignReader, RefusesWhatIsNoDesignWithItsPath) {
  testsupport::TempDir dir;
  CTSettingsStore settings(dir.File("user.txt"), dir.File("machine.txt"));
  // Installed for the process so the sessions created below use settings kept in the test's
  // temporary folder. It is cleared again at the end of the test.
  CTSettingsStore::SetProcess(&settings);

  // Forty nested lists under "systems" pass the 32-level limit. The root object is level 1 and the
  // list under systems level 2, so the first value too deep is the one at level 33.
  std::string deep = R"({"systems": )";
  for (int i = 0; i < 40; ++i) deep += "[";
  for (int i = 0; i < 40; ++i) deep += "]";
  deep += "}";
  // "systems" followed by 31 "[0]" names that level-33 list. With k indices the path points at
  // level 2 + k, here 2 + 31 = 33.
  std::string deepPath = "systems";
  for (int i = 0; i < 31; ++i) deepPath += "[0]";
  // 10001 empty objects, one more than the limit. The single expected line shows the list is
  // refused as a whole, with no line for the empty units inside it.
  std::string longList = R"({"indoor_units": [)";
  for (int i = 0; i < 10001; ++i) longList += i ? ",{}" : "{}";
  longList += "]}";
  // 4194304 spaces after a valid 26-byte design make 4194330 bytes. That is over the size limit
  // even though the JSON value itself is tiny.
  const std::string large = R"({"project": {"name": "x"}})" + std::string(4 * 1024 * 1024, ' ');
  // Gives a length for the pipe to A only. Alone it leaves the joint and B without lengths
  // ("missing lengths"); through Replaced it serves "pipe to nothing" and "pipe too long".
  const std::string manualPiping =
      R"(, "manual_piping": true, "pipes": [{"to": "A", "length_m": 5}])";
  // A manual-piping system whose two units hang on a 4-outlet header H, with a length for each
  // pipe plus one for a joint of A and B. Because A and B part at the header and not at a joint,
  // that joint pipe is refused, and the design is accepted once it is removed.
  const std::string header =
      R"({"indoor_units": [{"name": "A", "family": "CF", "cooling": {"total_kW": 3}},
                           {"name": "B", "family": "CF", "cooling": {"total_kW": 3}}],
          "systems": [{"name": "S", "series": "QOH", "manual_piping": true,
                       "connections": [{"header": "H", "outlets": 4, "connections": ["A", "B"]}],
                       "pipes": [{"to": "H", "length_m": 5}, {"to": "A", "length_m": 5},
                                 {"to": "B", "length_m": 5}, {"joint": ["A", "B"], "length_m": 5}]}]})";

  // The "what" member only labels a failing case. The "lines" member is the complete expected
  // output, so a missing, extra or reordered line fails the case.
  const struct {
    const char* what;
    std::string json;
    std::string lines;
  } cases[] = {
      // The parse and its limits.
      {"syntax", R"({"project": {"name": "x",}})",
       "design: line 1, column 26: syntax error while parsing object key - unexpected '}'; "
       "expected string literal\n"},
      {"not an object", "[]", "design: needs an object, not a list\n"},
      {"key twice", R"({"project": {"name": "a", "name": "b"}})",
       "project.name: the key is given twice\n"},
      {"not finite", TwoUnits(R"(, "heating": {"total_kW": 1e999})"),
       "indoor_units[0].heating.total_kW: not a finite number: 1e999\n"},
      {"too deep", deep, deepPath + ": nested deeper than 32 levels\n"},
      {"too long a list", longList, "indoor_units: a list longer than 10000 elements\n"},
      {"too long a text", R"({"project": {"name": ")" + std::string(5000, 'x') + R"("}})",
       "project.name: a text longer than 4096 bytes\n"},
      {"too large", large, "design: larger than 4194304 bytes\n"},
      {"bad UTF-8", "{\"project\": {\"name\": \"\xC3\x28\"}}",
       "design: line 1, column 24: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte\n"},
      {"not CP1251", R"({"project": {"client": "東京"}})",
       "project.client: holds characters the program's code page (CP1251) cannot hold\n"},
      {"control character", R"({"project": {"name": "a\tb"}})",
       "project.name: holds a control character\n"},
      // Keys, types and ranges.
      {"unknown key", R"({"project": {"name": "x", "colour": "red"}})",
       "project.colour: unknown key\n"},
      {"unknown nested key", TwoUnits(R"(, "heating": {"total_kw": 3})"),
       "indoor_units[0].heating.total_kw: unknown key\n"},
      {"wrong type", TwoUnits(R"(, "options": "QRC-W1")"),
       "indoor_units[0].options: needs a list, not a text\n"},
      {"version", R"({"version": 2})", "version: needs 1, the version of this format, not 2\n"},
      {"controller not a text", R"({"project": {"central_controller": 64}})",
       "project.central_controller: needs a text, not a number\n"},
      {"blank management system", R"({"project": {"management_system": " "}})",
       "project.management_system: needs a text that is not blank\n"},
      {"out of range", TwoUnits(R"(, "heating": {"db_C": 25})"),
       "indoor_units[0].heating.db_C: needs a dry bulb from 0 to 24 °C, not 25\n"},
      {"not one of the words", TwoUnits("", R"(, "outdoor_level": "high")"),
       "systems[0].outdoor_level: needs \"above\", \"same\" or \"below\", not \"high\"\n"},
      {"whole number", TwoUnits("", R"(, "combination_pct": 99.5)"),
       "systems[0].combination_pct: needs a whole combination ratio from 10 to 1000 %, not "
       "99.5\n"},
      {"sensible above total",
       Replaced(TwoUnits(), R"({"total_kW": 3})", R"({"total_kW": 3, "sensible_kW": 4})"),
       "indoor_units[0].cooling.sensible_kW: needs a sensible capacity not above the total (3 "
       "kW)\n"},
      {"no load", R"({"indoor_units": [{"name": "A", "family": "CF"}]})",
       "indoor_units[0]: needs a required capacity (cooling.total_kW, cooling.sensible_kW or "
       "heating.total_kW) or a model chosen by hand\n"},
      {"first branch beyond the longest length",
       TwoUnits("", R"(, "piping_length_m": 30, "first_branch_to_indoor_m": 35)"),
       "systems[0].first_branch_to_indoor_m: the length from the first branch (35 m) exceeds the "
       "longest piping length (30 m)\n"},
      // Names and references.
      {"missing name", R"({"systems": [{"series": "QOH"}]})", "systems[0].name: is missing\n"},
      {"name twice", Replaced(TwoUnits(), R"("name": "B")", R"("name": "A")"),
       "indoor_units[1].name: the name 'A' is already used at indoor_units[0].name\n"
       "systems[0].connections[1]: no unit named 'B' in indoor_units, dx_coil_units, "
       "ventilation_units or adapter_units\n"},
      {"unknown unit", Replaced(TwoUnits(), R"(["A", "B"])", R"(["A", "C"])"),
       "systems[0].connections[1]: no unit named 'C' in indoor_units, dx_coil_units, "
       "ventilation_units or adapter_units\n"},
      {"box in a box",
       Replaced(TwoUnits(), R"(["A", "B"])", R"([{"box": "X", "connections": [{"box": "Y"}]}])"),
       "systems[0].connections[0].connections[0]: a BS box connects to the system or to a header, "
       "not to a BS box\n"},
      {"ventilation unit on a box",
       R"({"ventilation_units": [{"name": "V", "model": "QVE-500"}],
           "systems": [{"name": "S", "series": "QOR", "connections": [{"box": "X", "connections": ["V"]}]}]})",
       "systems[0].connections[0].connections[0]: ventilation and adapter units connect directly "
       "to the system\n"},
      {"header too small",
       Replaced(TwoUnits(), R"(["A", "B"])",
                R"([{"header": "H", "outlets": 4, "connections": ["A", "B", "A", "B", "A"]}])"),
       "systems[0].connections[0].connections: 5 connections on a header with 4 outlets\n"
       "systems[0].connections[0].connections[2]: 'A' is already connected at "
       "systems[0].connections[0].connections[0]\n"
       "systems[0].connections[0].connections[3]: 'B' is already connected at "
       "systems[0].connections[0].connections[1]\n"
       "systems[0].connections[0].connections[4]: 'A' is already connected at "
       "systems[0].connections[0].connections[0]\n"},
      {"pipes without manual piping", TwoUnits("", R"(, "pipes": [{"to": "A", "length_m": 5}])"),
       "systems[0].pipes: lengths per pipe are only taken with manual_piping true\n"},
      {"estimated length with manual piping",
       TwoUnits("", R"(, "manual_piping": true, "piping_length_m": 40)"),
       "systems[0].piping_length_m: is not used with manual_piping true (give the pipes' "
       "lengths)\n"},
      {"pipe to nothing", Replaced(TwoUnits("", manualPiping), R"({"to": "A")", R"({"to": "Z")"),
       "systems[0].pipes[0].to: no unit, box or header named 'Z' is connected in this system\n"},
      // What the catalogue does not hold.
      {"refrigerant", R"({"project": {"refrigerant": "R22"}})",
       "project.refrigerant: no refrigerant 'R22' in the catalogue\n"},
      {"central controller", R"({"project": {"central_controller": "QCC-32"}})",
       "project.central_controller: no central controller 'QCC-32' in the catalogue (QCC-64, "
       "QCC-64+QEM-16, QCS-128)\n"},
      {"controller without those components",
       R"({"project": {"central_controller": "QCS-128+QEM-16"}})",
       "project.central_controller: no central controller 'QCS-128+QEM-16' in the catalogue "
       "(QCC-64, QCC-64+QEM-16, QCS-128)\n"},
      {"management system as central controller", R"({"project": {"central_controller": "qim-2"}})",
       "project.central_controller: 'qim-2' is a management system: give it as "
       "management_system\n"},
      {"central controller as management system", R"({"project": {"management_system": "QCC-64"}})",
       "project.management_system: 'QCC-64' is a central controller: give it as "
       "central_controller\n"},
      {"outdoor series", TwoUnits("", "", "QOX"),
       "systems[0].series: no outdoor series 'QOX' for R410A (QOH, QOR, QOC)\n"},
      {"family", Replaced(TwoUnits(), R"("CF")", R"("XX")"),
       "indoor_units[0].family: no indoor models of family 'XX' in series 'QRN'\n"},
      {"indoor series", TwoUnits(R"(, "series": "QRN-X")"),
       "indoor_units[0].series: no indoor models of series 'QRN-X' in the catalogue\n"},
      {"model", TwoUnits(R"(, "model": "QCF-30")"),
       "indoor_units[0].model: no indoor model 'QCF-30' in the catalogue\n"},
      {"model of another family", TwoUnits(R"(, "model": "QDM-28")"),
       "indoor_units[0].model: 'QDM-28' is of family 'DM'\n"},
      {"option", TwoUnits(R"(, "options": ["QRC-W1", "QRC-W9"])"),
       "indoor_units[0].options[1]: no indoor option 'QRC-W9' in the catalogue\n"},
      {"option not offered", TwoUnits(R"(, "options": ["QRC-W1", "QDU-DM1"])"),
       "indoor_units[0].options[1]: 'QDU-DM1' is not offered for 'QCF-36', the model chosen for "
       "the loads\n"},
      {"own remote controller without one", TwoUnits(R"(, "options": ["QPN-CF1"])"),
       "indoor_units[0].remote_controller: \"own\" needs a remote controller among the options of "
       "'QCF-36' (or give \"next\", \"previous\" or \"none\")\n"},
      {"ratio of the series", TwoUnits("", R"(, "combination_pct": 40)"),
       "systems[0].combination_pct: needs a whole combination ratio from 50 to 200 % for series "
       "'QOH', not 40\n"},
      {"box in a heat pump",
       Replaced(TwoUnits(), R"(["A", "B"])", R"([{"box": "X", "connections": ["A", "B"]}])"),
       "systems[0].connections[0]: BS boxes are for heat-recovery systems\n"},
      {"header size", Replaced(header, R"("outlets": 4)", R"("outlets": 5)"),
       "systems[0].connections[0].outlets: needs 4, 6 or 8 outlets (the catalogue's headers), not "
       "5\n"},
      {"pipe too long", Replaced(TwoUnits("", manualPiping), "5}]", "170}]"),
       "systems[0].pipes[0].length_m: needs a length above 0 and at most 165 m (the longest "
       "actual length any outdoor model allows), not 170\n"},
      // The pipes of the grown tree: root -> joint(A, B).
      {"missing lengths", TwoUnits("", manualPiping),
       "systems[0].pipes: no length for the pipe to joint A / B\n"
       "systems[0].pipes: no length for the pipe to B\n"},
      {"no joint where the pipes part", header,
       "systems[0].pipes[3].joint: the pipes to 'A' and 'B' do not part at a joint\n"},
      {"a pipe twice",
       TwoUnits("", R"(, "manual_piping": true, "pipes": [{"to": "A", "length_m": 5},
                {"to": "B", "length_m": 5}, {"joint": ["A", "B"], "length_m": 5},
                {"joint": ["B", "A"], "length_m": 6}])"),
       "systems[0].pipes[3]: the pipe to joint A / B is already given at systems[0].pipes[2]\n"},
  };
  // Several cases expect more than one line. For example, "name twice" renames B to A, which both
  // duplicates the name and leaves the system's "B" connection unresolved. In "header too small",
  // five connections on four outlets give the count line and then one line per repeated unit.
  for (const auto& c : cases) EXPECT_EQ(DesignProblems(c.json), c.lines) << c.what;

  // A complete manual design is accepted; so is the header once every pipe is named right.
  EXPECT_EQ(DesignProblems(TwoUnits("", R"(, "manual_piping": true, "pipes": [
                {"joint": ["A", "B"], "length_m": 8}, {"to": "A", "length_m": 5},
                {"to": "B", "length_m": 6}])")),
            "");
  // The pattern removed starts with the comma before the joint pipe, so the pipes list stays valid
  // JSON. The remaining lengths cover H, A and B.
  EXPECT_EQ(DesignProblems(Replaced(header, R"(, {"joint": ["A", "B"], "length_m": 5})", "")), "");
  // Cleared so that no later test sees this test's settings store.
  CTSettingsStore::SetProcess(nullptr);
}

// The controllers of a design are what the central control tab then shows as selected: each
// name selects the tab's item of that display text, and the project's sub-components flag is
// that of the choice.
TEST(DesignReader, ControllersAreTheCentralTabsChoices) {
  testsupport::TempDir dir;
  CTSettingsStore settings(dir.File("user.txt"), dir.File("machine.txt"));
  // The same temporary settings as the first test, for the sessions made per case.
  CTSettingsStore::SetProcess(&settings);
  const struct {
    const char* keys;
    // The tab holds CP1251 text, which is converted to UTF-8 before it is compared with these.
    const char* central;     // the selected item's display text (UTF-8)
    const char* management;  // the same for the management list
    bool subComponents;
  } cases[] = {
      {R"("central_controller": "qcc-64")", "Центральный пульт QCC-64", "--- Нет... ---", false},
      {R"("central_controller": "QCC-64+qem-16", "management_system": "QIM-2")",
       "Центральный пульт QCC-64+QEM-16", "Интеллектуальный менеджер QIM-2", true},
      {R"("central_controller": "QCS-128")", "Центральный пульт QCC-64+QEA-64", "--- Нет... ---",
       true},
      {R"("refrigerant": "R410A")", "--- Нет... ---", "--- Нет... ---", false},
  };
  // Each case reads a design holding only project keys, builds it into a new session's project and
  // then fills the central control tab from that project.
  for (const auto& c : cases) {
    // Failures are labelled with the case's keys, since the loop has no other name for a case.
    SCOPED_TRACE(c.keys);
    LTDesign design;
    // The keys are wrapped into the project object, and the reader must accept them. Names are
    // given in mixed case here ("qcc-64", "QCC-64+qem-16"), yet they select the items of the
    // upper-case display texts.
    ASSERT_TRUE(ReadDesign(std::string(R"({"project": {)") + c.keys + "}}", design).empty());
    std::ostringstream err;
    CTCliProject session(err);
    ASSERT_TRUE(session.Create()) << err.str();
    const CTDesignCatalogue catalogue(session.Factory());
    // Every case's names are in the catalogue, so the builder must report nothing before the tab
    // is checked.
    ASSERT_TRUE(BuildDesign(design, catalogue, session.Project()).empty());
    LTCentralTab tab;
    // Fills the tab's central and management lists with their selected indexes from the session's
    // design context.
    FillCentralTab(session.Core().DesignContext(), tab);
    // The selected index is used directly, so it must lie within the list. "QCS-128" selects the
    // item shown as "Центральный пульт QCC-64+QEA-64", so a display text need not contain the
    // design's name.
    EXPECT_EQ(Utf8FromCp1251(tab.central[static_cast<std::size_t>(tab.centralIndex)].text),
              c.central);
    EXPECT_EQ(Utf8FromCp1251(tab.management[static_cast<std::size_t>(tab.managementIndex)].text),
              c.management);
    // True for the combined "QCC-64+QEM-16" and for "QCS-128", false for plain "QCC-64" and when
    // no controller is given. A design that names only a refrigerant leaves both lists on their
    // "--- Нет... ---" item.
    EXPECT_EQ(session.Project().GetUseBasicControllerSubComponents(), c.subComponents);
  }
  CTSettingsStore::SetProcess(nullptr);
}
