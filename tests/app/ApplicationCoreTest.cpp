// The application core headless: start-up against the shipped and against test resources, the
// project life cycle with scripted answers, saving that keeps the previous file, and files that
// are not projects.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/CatalogueTestStore.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/SystemPiping.h"
#include "i18n/MessageButtons.h"
#include "i18n/Units.h"
#include "platform/CodePage.h"
#include "platform/CompressedWrapper.h"
#include "platform/DesktopInstallation.h"
#include "platform/Installation.h"
#include "platform/MemoryStream.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// A front end that answers the file dialogs from a script and records what it was told.
class LTScriptedFrontEnd : public CTFrontEnd {
 public:
  std::string ChooseOpenFile(const LTFileDialog& dialog) override {
    titles.push_back(dialog.title);
    folders.push_back(dialog.folder);
    return Next();
  }
  std::string ChooseSaveFile(const LTFileDialog& dialog, const std::string& suggested) override {
    titles.push_back(dialog.title);
    folders.push_back(dialog.folder);
    suggestions.push_back(suggested);
    return Next();
  }
  void SetTabImages(const std::array<int, kTabCount>& value) override { images = value; }
  void FocusControl(TQsControl control) override { focused.push_back(control); }
  void SetCaption(const std::string& value) override { caption = value; }
  void ShowStatusText(const std::string& text) override { statuses.push_back(text); }

  std::vector<std::string> files;  // answers, in order; "" cancels
  std::vector<std::string> titles;
  std::vector<std::string> suggestions;
  std::vector<std::string> folders;
  std::vector<std::string> statuses;
  std::vector<TQsControl> focused;
  std::array<int, kTabCount> images{};
  std::string caption;

 private:
  std::string Next() {
    if (files.empty()) return {};
    std::string file = files.front();
    files.erase(files.begin());
    return file;
  }
};

// A project text with one more table, of an id and name this program does not have.
std::string NewerProgramText(const std::string& plain) {
  const std::string header = "EDI100\n";
  return header + "5 13 Tbl_QsExtended 240\n5 6 Fld_ID 2\n0\n" + plain.substr(header.size());
}

// A project text with one more field in the project table, as a newer program might add.
std::string NewerFieldText(const std::string& plain) {
  const std::string table = "Tbl_QsProject ";
  std::string text = plain;
  const std::size_t declared = text.find(table);
  const std::size_t fieldsStart = text.find('\n', declared) + 1;
  text.insert(fieldsStart, "5 12 Fld_Extended 2\r\n");
  return text;
}

// Bytes in the compressed form: the magic and the codec's data.
std::string Compressed(const std::string& plain) {
  CTMemoryStream target;
  CTCompressedTextWriter writer(target, "Q3T", true);
  writer.Text().WriteAll(plain);
  writer.Finish();
  return target.Text();
}

// The embedded catalogue file.
std::string CatalogueText() {
  const auto bytes = CTResources::Find("DEVICE_DATABASE");
  return bytes ? std::string(*bytes) : std::string();
}

class ApplicationCore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    programtest::Ui().ClearShown();
  }

  // Starts the core; fails the test unless it runs.
  void Start() { ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning); }

  void Identify() {
    core.EditProjectIdentity(TQsControl::kProjectName, "Office");
    core.EditProjectIdentity(TQsControl::kProjectReference, "R-1");
    core.EditProjectIdentity(TQsControl::kClientName, "Client");
  }

  std::string StoredName() { return core.Project().Name(); }

  testsupport::TempDir dir;
  // Settings of the test's own: loading a project stores its settings as the preferences.
  CTSettingsStore settings{dir.File("settings-user.txt"), dir.File("settings-machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  LTScriptedFrontEnd front;
  CTQRNSolvoMainImpl core{&front};
};

TEST_F(ApplicationCore, StartsToANewProjectWithTheCatalogueCaches) {
  Start();
  EXPECT_TRUE(core.HasProject());
  EXPECT_FALSE(core.IsModified());
  EXPECT_EQ(core.DataVersion(), "QRN 2026.12");
  EXPECT_EQ(core.Caption(), "QRN Solvo - QRN 2026.12");
  EXPECT_EQ(front.caption, core.Caption());
  EXPECT_EQ(front.images, (std::array<int, kTabCount>{2, 3, 3, 3, 3, 3}));
  EXPECT_TRUE(core.GlossaryLoaded());
  EXPECT_EQ(core.OutdoorUnits().size(), 58u);
  EXPECT_TRUE(core.HighCombinationSupported());
  EXPECT_TRUE(core.VentilationUnitsAvailable());
  EXPECT_GT(core.OutdoorHeightMax(), core.OutdoorHeightMin());
  ASSERT_FALSE(core.Refrigerants().empty());
  for (std::size_t i = 1; i < core.Refrigerants().size(); ++i) {
    EXPECT_LE(core.Refrigerants()[i - 1]->Rank(), core.Refrigerants()[i]->Rank());
  }
  EXPECT_FALSE(core.CentralControllerChoices().empty());
  // The added units: four air flows, two powers, the foot, and inches for diameters.
  EXPECT_EQ(CTUnitData::UnitName(U_Length, CTUnitData::UnitCount(U_Length) - 1), Ansi("фут"));
  // Values and tables show the symbols; the choice of units offers the long names.
  std::vector<std::string> airflowNames, powerNames;
  for (int unit = 0; unit < CTUnitData::UnitCount(U_Airflow); ++unit)
    airflowNames.push_back(Utf8FromCp1251(CTUnitData::UnitName(U_Airflow, unit)));
  for (int unit = 0; unit < CTUnitData::UnitCount(U_Power); ++unit)
    powerNames.push_back(Utf8FromCp1251(CTUnitData::UnitName(U_Power, unit)));
  EXPECT_EQ(airflowNames, (std::vector<std::string>{"л/с", "м3/ч", "м3/с", "м3/мин", "фут3/ч",
                                                    "фут3/мин", "фут3/с"}));
  EXPECT_EQ(powerNames, (std::vector<std::string>{"кВт", "ккал/ч", "БТЕ/ч", "RT"}));
  EXPECT_EQ(CTUnitData::UnitLongName(U_Power, 2), Ansi("Британская единица теплоты в час"));
  EXPECT_DOUBLE_EQ(CTUnitData::Convert(U_Airflow, 3, 1, 1), 60);  // 1 m³/min is 60 m³/h
  EXPECT_EQ(CTUnitData::UnitCount(U_Appl1), 2);
  EXPECT_DOUBLE_EQ(CTUnitData::Convert(U_Appl1, 1, 0, 1), 25.4);
  EXPECT_EQ(CTUnitData::UnitName(U_Appl1, 0), CTUnitData::UnitName(U_ShortLength, 0));
  // A second start in the same process adds nothing twice.
  const int airflows = CTUnitData::UnitCount(U_Airflow);
  CTQRNSolvoMainImpl again;
  ASSERT_EQ(again.StartUp({}), TStartUpResult::kRunning);
  EXPECT_EQ(CTUnitData::UnitCount(U_Airflow), airflows);
  EXPECT_TRUE(programtest::Ui().Shown().empty());
}

TEST(ApplicationCaption, NamesTheFileTheDataVersionAndUnsavedChanges) {
  const struct {
    const char* file;  // UTF-8
    const char* version;
    const char* mark;
    const char* expected;  // UTF-8
  } cases[] = {
      {"", "QRN 2026.12", "", "QRN Solvo - QRN 2026.12"},
      {"", "QRN 2026.12", "*", "QRN Solvo* - QRN 2026.12"},
      {"/home/anna/projects/office.qrn", "QRN 2026.12", "", "QRN Solvo - office.qrn - QRN 2026.12"},
      {"/home/anna/projects/office.qrn", "QRN 2026.12", "*",
       "QRN Solvo - office.qrn* - QRN 2026.12"},
      {"office.qrn", "", "[*]", "QRN Solvo - office.qrn[*]"},
      {"/tmp/Офис 2.qrn", "QRN 2026.12", "", "QRN Solvo - Офис 2.qrn - QRN 2026.12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromCp1251(CTQRNSolvoMainImpl::CaptionOf(c.file, c.version, c.mark)), c.expected)
        << c.file;
  }
}

TEST_F(ApplicationCore, StartUpWithTestResources) {
  // A catalogue whose version record says "5.30" is refused: the comparison is textual.
  const std::string wrongVersion =
      TextFile({TextTable("TBL_DdbVersionInfo", 101,
                          {{"DVI_ID", 2}, {"DVI_DbVersion", 5}, {"DVI_DataVersion", 5}})},
               {TextRecords(101, {"2 1 5 " + TextString("5.30") + " 5 " + TextString("x") + " "})});
  core.SetCatalogueSource(wrongVersion);
  EXPECT_EQ(core.StartUp({}), TStartUpResult::kStopped);
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_NE(programtest::Ui().Shown()[0].text.find("5.3 <> 5.30"), std::string::npos)
      << programtest::Ui().Shown()[0].text;
  EXPECT_FALSE(core.HasProject());

  // Without its glossary the program runs, untranslated.
  CTQRNSolvoMainImpl untranslated;
  untranslated.SetGlossaryEnabled(false);
  EXPECT_EQ(untranslated.StartUp({}), TStartUpResult::kRunning);
  EXPECT_FALSE(untranslated.GlossaryLoaded());
  EXPECT_TRUE(untranslated.HasProject());
}

TEST_F(ApplicationCore, SavingAndOpeningWithTheQuestions) {
  Start();
  // Saving asks for the identity first, in order, and points at the field.
  core.SaveProjectAs();
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text, Ansi("Требуемое значение для 'Название проекта'."));
  EXPECT_EQ(front.focused, std::vector<TQsControl>{TQsControl::kProjectName});
  EXPECT_TRUE(front.titles.empty());

  Identify();
  EXPECT_TRUE(core.IsModified());
  const std::string file = dir.File("office");
  front.files = {file};
  core.SaveProjectAs();
  ASSERT_EQ(front.suggestions.size(), 1u);
  EXPECT_TRUE(front.suggestions[0].starts_with("Office_")) << front.suggestions[0];
  EXPECT_TRUE(front.suggestions[0].ends_with(".qrn"));
  // The extension is added to a name without one.
  EXPECT_TRUE(std::filesystem::exists(file + ".qrn"));
  EXPECT_FALSE(core.IsModified());
  EXPECT_EQ(core.Project().GetToolVersion(), "2.5.2");
  // The caption names the file from now on.
  EXPECT_EQ(front.caption, "QRN Solvo - office.qrn - QRN 2026.12");

  // A change, then Open: Cancel keeps everything; No drops the change and opens the file.
  Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(core.IsModified());
  EXPECT_EQ(core.Caption(), "QRN Solvo - office.qrn* - QRN 2026.12");
  programtest::Ui().ScriptButton(kBtnCancel);
  core.OpenProject();
  EXPECT_TRUE(core.IsModified());
  EXPECT_EQ(core.Project().GetPlacements().size(), 1u);
  EXPECT_TRUE(front.files.empty());

  programtest::Ui().ScriptButton(kBtnNo);
  front.files = {file + ".qrn"};
  core.OpenProject();
  EXPECT_FALSE(core.IsModified());
  EXPECT_EQ(StoredName(), "Office");
  EXPECT_TRUE(core.Project().GetPlacements().empty());
  EXPECT_EQ(front.caption, "QRN Solvo - office.qrn - QRN 2026.12");
  // A new project has no file to name.
  core.NewProject();
  EXPECT_EQ(front.caption, "QRN Solvo - QRN 2026.12");

  // The close query: Cancel keeps the program open and the project unchanged.
  core.Project().AddOutdoorPlacement();
  programtest::Ui().ScriptButton(kBtnCancel);
  EXPECT_FALSE(core.QueryClose());
  EXPECT_TRUE(core.IsModified());
  EXPECT_EQ(core.Project().GetPlacements().size(), 1u);
  programtest::Ui().ScriptButton(kBtnNo);
  EXPECT_TRUE(core.QueryClose());
  EXPECT_FALSE(core.HasProject());
}

TEST_F(ApplicationCore, FilesOfOtherProgramVersions) {
  Start();
  Identify();
  struct LTCase {
    const char* version;
    bool accepted;
  };
  for (const LTCase& c : {LTCase{"1.1", true}, LTCase{"2.0", true}, LTCase{"1.3", true},
                          LTCase{"1.0", false}, LTCase{"0", false}, LTCase{"abc", false}}) {
    SCOPED_TRACE(c.version);
    core.LoadProject("", true);
    Identify();
    core.Project().SetDbVersion(c.version);
    core.Project().Post();
    const std::string file = dir.File(std::string("v") + c.version + ".qrn");
    ASSERT_TRUE(core.SaveProjectTo(file));
    programtest::Ui().ClearShown();
    EXPECT_EQ(core.LoadProject(file, false), c.accepted);
    ASSERT_TRUE(core.HasProject());
    // A file refused leaves the open project (here the one just saved) as it was.
    EXPECT_EQ(StoredName(), "Office");
    if (c.accepted) {
      EXPECT_TRUE(programtest::Ui().Shown().empty());
    } else {
      ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
      EXPECT_EQ(programtest::Ui().Shown()[0].text,
                Ansi("Проект выполнен с помощью другой версии программы QRN Solvo"));
    }
    EXPECT_FALSE(core.IsModified());
  }
}

TEST_F(ApplicationCore, AMissingFileNamedAtStartUpIsSaidThenANewProjectOpens) {
  const std::string missing = dir.File("missing.qrn");
  ASSERT_EQ(core.StartUp({missing}), TStartUpResult::kRunning);
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Не удалось открыть файл ") + missing + Ansi(": файл не найден"));
  ASSERT_TRUE(core.HasProject());
  EXPECT_EQ(StoredName(), "");
  EXPECT_FALSE(core.IsModified());
}

TEST_F(ApplicationCore, FilesThatCannotBeOpenedLeaveTheProjectAsItWas) {
  Start();
  Identify();
  const std::string good = dir.File("good.qrn");
  ASSERT_TRUE(core.SaveProjectTo(good));
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The plain text of the saved file, and the same with a table this program does not know, as
  // a newer program might write it.
  std::string plain;
  {
    CTMemoryStream source(bytes);
    CTCompressedTextReader reader;
    ASSERT_TRUE(reader.Open(source, "Q3T"));
    char block[4096];
    for (std::size_t n; (n = reader.Text().Read(block, sizeof block)) > 0;) plain.append(block, n);
  }
  ASSERT_TRUE(plain.starts_with("EDI100")) << plain.substr(0, 40);
  // What the user is told: the file is no database of this program, or (a store without a
  // project, like the catalogue) it is of another program version.
  struct LTCase {
    const char* name;
    std::string content;
    bool readable;
  };
  const LTCase cases[] = {
      {"newer program", NewerProgramText(plain), false},
      {"the catalogue", CatalogueText(), true},
      {"empty", "", false},
      {"a PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj << /Type /Catalog >> endobj\n", false},
      {"cut short", bytes.substr(0, bytes.size() / 2), false},
      {"plain text that is no store", "EDI100\nnot a table\n", false},
      {"newer program, compressed", Compressed(NewerProgramText(plain)), false},
      {"newer program with a field more", NewerFieldText(plain), false},
      {"the magic and noise", "Q3T" + testsupport::RandomBytes(5000, 7), false},
      {"noise", testsupport::RandomBytes(5000, 11), false},
  };
  // The open project has unsaved changes: they stay, and so does the modified flag.
  ASSERT_NE(core.Project().AddOutdoorPlacement(), nullptr);
  core.SetModified(true);
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(std::string(c.name) + ".qrn");
    std::ofstream(file, std::ios::binary) << c.content;
    programtest::Ui().ClearShown();
    EXPECT_FALSE(core.LoadProject(file, false));
    ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
    const std::string& shown = programtest::Ui().Shown()[0].text;
    if (c.readable) {
      EXPECT_EQ(shown, Ansi("Проект выполнен с помощью другой версии программы QRN Solvo"));
    } else {
      // The file and what is wrong with it in plain words, the store's detail below.
      const std::string plainWords =
          Ansi("Файл ") + file + Ansi(" не является проектом QRN Solvo или поврежден.");
      EXPECT_TRUE(shown.starts_with(plainWords + "\n\n")) << shown;
      EXPECT_GT(shown.size(), plainWords.size() + 2);
    }
    ASSERT_TRUE(core.HasProject());
    EXPECT_EQ(StoredName(), "Office");
    EXPECT_EQ(core.Project().GetPlacements().size(), 1u);
    EXPECT_TRUE(core.IsModified());
    EXPECT_EQ(core.Factory().Database(CTFactory::kProject).fileName, good);
  }
  // A file that does not exist: said so, the project stays.
  programtest::Ui().ClearShown();
  EXPECT_FALSE(core.LoadProject(dir.File("missing.qrn"), false));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Не удалось открыть файл ") + dir.File("missing.qrn") + Ansi(": файл не найден"));
  EXPECT_EQ(StoredName(), "Office");
  EXPECT_TRUE(core.IsModified());
  core.SetModified(false);
  // The good file still opens, and so does its plain text.
  std::ofstream(dir.File("plain.qrn"), std::ios::binary) << plain;
  core.LoadProject(dir.File("plain.qrn"), false);
  EXPECT_EQ(StoredName(), "Office");
  core.LoadProject(good, false);
  EXPECT_EQ(StoredName(), "Office");
}

TEST_F(ApplicationCore, AFailedSaveKeepsThePreviousFileAndTheChanges) {
  Start();
  Identify();
  const std::string file = dir.File("kept.qrn");
  ASSERT_TRUE(core.SaveProjectTo(file));
  const auto size = std::filesystem::file_size(file);
  for (int i = 0; i < 40; ++i) core.Project().AddOutdoorPlacement();
  ASSERT_TRUE(core.IsModified());

  // Files may grow to a few bytes only: the new file cannot be written.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  limited.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  programtest::Ui().ClearShown();
  const bool saved = core.SaveProjectTo(file);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(core.IsModified());
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(
      programtest::Ui().Shown()[0].text,
      Ansi("Невозможно создать файл " + file + "\n(write error on " + file + ": File too large)"));
  EXPECT_EQ(std::filesystem::file_size(file), size);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("settings-")) left.push_back(name);
  }
  EXPECT_EQ(left, std::vector<std::string>{"kept.qrn"});
  // The previous file opens as it was.
  programtest::Ui().ScriptButton(kBtnNo);
  core.CloseProject(false);
  core.LoadProject(file, false);
  EXPECT_EQ(StoredName(), "Office");
  EXPECT_TRUE(core.Project().GetPlacements().empty());
}

TEST_F(ApplicationCore, TheSuggestedFileName) {
  std::tm when{};
  when.tm_year = 2009 - 1900;
  when.tm_mon = 1;
  when.tm_mday = 3;
  when.tm_hour = 14;
  when.tm_min = 5;
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  // The letters stay; the slash, control characters and the byte CP1251 leaves unassigned
  // become underscores.
  EXPECT_EQ(CTQRNSolvoMainImpl::DefaultFileName(Ansi("Офис/1 Ёж"), t),
            Ansi("Офис_1 Ёж_03022009_1405"));
  EXPECT_EQ(CTQRNSolvoMainImpl::DefaultFileName("a\tb\x98\x7f", t), "a_b___03022009_1405");
  EXPECT_EQ(CTQRNSolvoMainImpl::DefaultFileName("a\"*/:;<>?\\|b c", t),
            "a__________b c_03022009_1405");
}

// File dialogs open in the open project's folder, else where the user last chose a file; the
// last folder is kept in the preferences for the next run.
TEST_F(ApplicationCore, FileDialogsOpenWhereTheUserWorks) {
  Start();
  Identify();
  std::filesystem::create_directories(dir.File("work"));
  std::filesystem::create_directories(dir.File("other"));
  front.files = {dir.File("work/office.qrn")};
  core.SaveProjectAs();
  core.NewProject();
  front.files = {dir.File("other/design.json")};
  core.ExportDesign();
  // A new project has no folder of its own: the last folder chosen.
  front.files = {""};
  core.OpenProject();
  EXPECT_EQ(front.folders, (std::vector<std::string>{"", dir.File("work"), dir.File("other")}));
  EXPECT_EQ(preferences.lastFolder, dir.File("other"));

  front.folders.clear();
  front.files = {dir.File("work/office.qrn")};
  core.OpenProject();
  Identify();
  front.files = {""};
  core.ExportDesign();
  EXPECT_EQ(front.folders, (std::vector<std::string>{dir.File("other"), dir.File("work")}));
  // A remembered folder that is gone is not offered.
  std::filesystem::remove_all(dir.File("work"));
  preferences.lastFolder = dir.File("work");
  core.NewProject();
  front.folders.clear();
  core.OpenProject();
  EXPECT_EQ(front.folders, std::vector<std::string>{""});
}

// A design written without findings says where it went (with findings the warning names it).
TEST_F(ApplicationCore, AWrittenDesignSaysWhereItWent) {
  Start();
  Identify();
  const std::string file = dir.File("дизайн.json");
  front.files = {file};
  ASSERT_TRUE(core.ExportDesign());
  EXPECT_TRUE(programtest::Ui().Shown().empty());
  EXPECT_EQ(front.statuses,
            std::vector<std::string>{Ansi("Проект записан в JSON: ") + Cp1251FromUtf8(file)});
}

TEST_F(ApplicationCore, EditingTheIdentityAndTheAward) {
  Start();
  Identify();
  ASSERT_TRUE(core.SaveProjectTo(dir.File("award.qrn")));
  // A trailing blank changes nothing.
  core.EditProjectIdentity(TQsControl::kProjectName, "Office ");
  EXPECT_FALSE(core.IsModified());
  EXPECT_EQ(StoredName(), "Office");

  // An award given for the identity as it is now.
  const int sum = CTQRNSolvoMainImpl::IdentityChecksum("Office", "R-1", "Client", "");
  std::string award{static_cast<char>(sum >> 8 & 0xFF), static_cast<char>(sum & 0xFF)};
  award += "Gold";
  core.Project().SetAwardString(award);
  core.Project().Post();
  EXPECT_EQ(core.AwardText(), "Gold");
  core.EditProjectIdentity(TQsControl::kClientAddress, "  ");
  EXPECT_EQ(core.AwardText(), "Gold");
  // A new address changes the checksum: the award goes, and does not come back.
  core.EditProjectIdentity(TQsControl::kClientAddress, "Street 1");
  EXPECT_EQ(core.AwardText(), "");
  core.EditProjectIdentity(TQsControl::kClientAddress, "");
  EXPECT_EQ(core.AwardText(), "");
  EXPECT_EQ(CTQRNSolvoMainImpl::IdentityChecksum(" ", "", "", ""), 1);
}

TEST_F(ApplicationCore, UninstallMode) {
  // Settings of their own: uninstalling removes the program's key and the data-source entry.
  CTSettingsStore settings(dir.File("user.txt"), dir.File("machine.txt"));
  CTScopedProcessSettings scopedSettings(settings);
  ASSERT_TRUE(settings.WriteValue(CTSettingsHive::CurrentUser, CTPreferences::kKeyPath, "X",
                                  LTSettingsValue::Integer(1)));
  ASSERT_TRUE(settings.WriteValue(CTSettingsHive::CurrentUser, "Software\\Ostrel\\Other", "Y",
                                  LTSettingsValue::Integer(2)));
  ASSERT_TRUE(EnsureProjectDataSource());
  const auto programKeyExists = [&] {
    return settings.KeyExists(CTSettingsHive::CurrentUser,
                              "Software\\Ostrel\\Hi-QRN Selection\\QRNSolvo");
  };

  // No: nothing changes, and the program stops.
  programtest::Ui().ScriptButton(kBtnNo);
  EXPECT_EQ(core.StartUp({"/UNINSTALL"}), TStartUpResult::kStopped);
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Вы действительно хотите деинсталировать QRN Solvo?"));
  EXPECT_TRUE(programKeyExists());
  EXPECT_FALSE(core.HasProject());

  // Yes: the key goes with the parent left empty; the sibling stays.
  programtest::Ui().ClearShown();
  programtest::Ui().ScriptButton(kBtnYes);
  CTQRNSolvoMainImpl uninstalling;
  EXPECT_EQ(uninstalling.StartUp({"/uninstall"}), TStartUpResult::kStopped);
  EXPECT_FALSE(programKeyExists());
  EXPECT_FALSE(
      settings.KeyExists(CTSettingsHive::CurrentUser, "Software\\Ostrel\\Hi-QRN Selection"));
  EXPECT_TRUE(settings.KeyExists(CTSettingsHive::CurrentUser, "Software\\Ostrel\\Other"));
  ASSERT_EQ(programtest::Ui().Shown().size(), 2u);
  EXPECT_EQ(programtest::Ui().Shown()[1].text,
            Ansi("Программа QRN Solvo успешно деинсталлирована"));

  // With a second argument it is no uninstall: the first names a project file (there is none,
  // which is said, and a new project opens).
  programtest::Ui().ClearShown();
  CTQRNSolvoMainImpl running;
  EXPECT_EQ(running.StartUp({"/uninstall", "more"}), TStartUpResult::kRunning);
  EXPECT_TRUE(running.HasProject());
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Не удалось открыть файл /uninstall: файл не найден"));
}

// An installation that records what it was asked and leaves what it is told to.
class LTRecordingInstallation : public CTInstallation {
 public:
  void Install(const LTInstallRequest& request) override { requests.push_back(request); }
  std::vector<LTLeftover> RemoveInstallation(const std::string& programPath) override {
    removed.push_back(programPath);
    return leftovers;
  }
  std::vector<LTInstallRequest> requests;
  std::vector<std::string> removed;
  std::vector<LTLeftover> leftovers;
};

TEST_F(ApplicationCore, InstallsOnEveryStartAndSaysWhatAnUninstallLeft) {
  CTSettingsStore settings(dir.File("user.txt"), dir.File("machine.txt"));
  CTScopedProcessSettings scopedSettings(settings);
  LTRecordingInstallation installation;
  {
    CTQRNSolvoMainImpl started(nullptr, &installation);
    ASSERT_EQ(started.StartUp({}, "/opt/qrn/qrnsolvo"), TStartUpResult::kRunning);
  }
  ASSERT_EQ(installation.requests.size(), 1u);
  const LTInstallRequest& request = installation.requests[0];
  EXPECT_EQ(request.programPath, "/opt/qrn/qrnsolvo");
  EXPECT_EQ(request.title, "QRN Solvo");
  EXPECT_EQ(request.uninstallCaption, "Деинсталлировать QRN Solvo");
  EXPECT_EQ(request.publisher, "Ostrel");
  EXPECT_EQ(request.versionNumber, 252);
  EXPECT_FALSE(request.aboutLink.empty());

  // Something left: warning 6 naming it, never message 4; the uninstall run installs nothing.
  installation.leftovers = {{LTLeftover::Kind::kFile, "/opt/qrn/qrnsolvo"},
                            {LTLeftover::Kind::kPackage, "qrnsolvo"}};
  programtest::Ui().ClearShown();
  programtest::Ui().ScriptButton(kBtnYes);
  {
    CTQRNSolvoMainImpl uninstalling(nullptr, &installation);
    EXPECT_EQ(uninstalling.StartUp({"/uninstall"}, "/opt/qrn/qrnsolvo"), TStartUpResult::kStopped);
  }
  EXPECT_EQ(installation.requests.size(), 1u);
  EXPECT_EQ(installation.removed, (std::vector<std::string>{"/opt/qrn/qrnsolvo"}));
  ASSERT_EQ(programtest::Ui().Shown().size(), 2u);
  EXPECT_EQ(programtest::Ui().Shown()[1].kind, TShownKind::Warning);
  EXPECT_EQ(programtest::Ui().Shown()[1].text,
            Ansi("Вам нужны административные права для того чтобы удалить программу QRN Solvo. "
                 "Удалены только преимущественные права  пользователя    \n(Не удалено: "
                 "/opt/qrn/qrnsolvo\nпакет qrnsolvo (удаляется командой: sudo apt remove "
                 "qrnsolvo))"));

  // The removal copy's command line deletes nothing here and stops.
  CTQRNSolvoMainImpl copy(nullptr, &installation);
  EXPECT_EQ(copy.StartUp({"PID:12", "EXE:\"/opt/qrn/qrnsolvo\""}), TStartUpResult::kStopped);
  EXPECT_EQ(installation.requests.size(), 1u);
}

TEST_F(ApplicationCore, UninstallsTheDesktopInstallationItMade) {
  CTSettingsStore settings(dir.File("user.txt"), dir.File("machine.txt"));
  CTScopedProcessSettings scopedSettings(settings);
  LTInstallPlaces places;
  places.userDataHome = dir.File("share");
  places.machineDataHome = dir.File("machine");
  places.systemDataDirs = {dir.File("machine"), dir.File("system")};
  LTInstallContent content;
  content.desktopEntry = "[Desktop Entry]\nName=QRN Solvo\nExec=qrnsolvo %f\n";
  content.mimePackage = "<mime-info/>\n";
  content.scalableIcon = "<svg/>\n";
  const std::string program = dir.File("bin/qrnsolvo");
  std::filesystem::create_directories(dir.File("bin"));
  std::ofstream(program) << "program";
  CTDesktopInstallation installation(places, content, [](const std::vector<std::string>&) {});
  {
    CTQRNSolvoMainImpl started(nullptr, &installation);
    ASSERT_EQ(started.StartUp({}, program), TStartUpResult::kRunning);
  }
  const std::string removalEntry = dir.File("share/applications/qrnsolvo-uninstall.desktop");
  std::ifstream entry(removalEntry);
  std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Name=Деинсталлировать QRN Solvo\n"), std::string::npos) << text;

  programtest::Ui().ClearShown();
  programtest::Ui().ScriptButton(kBtnYes);
  {
    CTQRNSolvoMainImpl uninstalling(nullptr, &installation);
    EXPECT_EQ(uninstalling.StartUp({"/Uninstall"}, program), TStartUpResult::kStopped);
  }
  ASSERT_EQ(programtest::Ui().Shown().size(), 2u);
  EXPECT_EQ(programtest::Ui().Shown()[1].text,
            Ansi("Программа QRN Solvo успешно деинсталлирована"));
  EXPECT_FALSE(std::filesystem::exists(program));
  EXPECT_FALSE(std::filesystem::exists(dir.File("share")));
  // The settings held only the program's key and its data-source entry: the file goes.
  EXPECT_FALSE(std::filesystem::exists(dir.File("user.txt")));
}

TEST_F(ApplicationCore, TabsFollowTheDesign) {
  Start();
  Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
  core.RefreshTabStates();
  EXPECT_EQ(front.images, (std::array<int, kTabCount>{2, 2, 3, 3, 3, 3}));
  EXPECT_FALSE(core.CanEnterTab(TQsTab::kPiping));
  Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
  unit->SetSeries("QRN");
  unit->SetFamily("CF");
  unit->SetCoolCapReqTotal(12);
  unit->SetCoolCapReqSensible(0);
  unit->SetHeatCapReq(0);
  unit->Post();
  system->SetSeries("QOH");
  system->SetFamily(1);
  system->Post();
  ConnectPlacement(*system, unit, system, nullptr);
  core.RecalculateProject();
  EXPECT_NE(system->GetModel(), nullptr) << system->GetErrorText();
  EXPECT_EQ(front.images, (std::array<int, kTabCount>{2, 2, 2, 2, 2, 2}))
      << system->GetErrorText() << unit->GetErrorText();
  EXPECT_TRUE(core.CanEnterTab(TQsTab::kReports));
}

}  // namespace
