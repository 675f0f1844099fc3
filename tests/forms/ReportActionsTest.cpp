// The reports tab's outputs with their questions and messages: what stops a report or an export,
// cancelling the file dialog, a file that cannot be written, the unsaved-changes reminder,
// opening the written file and the report options kept afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/ReportFixture.h"
#include "forms/ReportActions.h"
#include "forms/ReportsTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "platform/CodePage.h"

namespace {

// Answers the file dialog with a scripted path and records what it was asked to open.
class LTReportFrontEnd : public CTFrontEnd {
 public:
  std::string ChooseSaveFile(const LTFileDialog& dialog, const std::string& suggested) override {
    dialogs.push_back(dialog.title);
    suggestions.push_back(suggested);
    return answer;
  }
  bool OpenDocument(const std::string& path) override {
    opened.push_back(path);
    return opens;
  }
  std::string answer;
  bool opens = true;
  std::vector<std::string> dialogs;
  std::vector<std::string> suggestions;
  std::vector<std::string> opened;
};

class ReportActions : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    core.SetFrontEnd(&frontEnd);
    Cls_QsProject& project = core.Project();
    project.SetName(testsupport::Ansi("Склад"));
    project.SetProjectReference("R-1");
    project.SetClientName("Client");
    project.Post();
    Cls_QsOutPlacement* system = System("S1");
    Unit("A", "CF", 8, system);
    Unit("B", "CF", 8, system);
    core.RecalculateProject();
    // The units as the dialogs leave them: with their preferred options, which the wiring
    // diagram would otherwise add on its first drawing.
    for (const auto& placement : core.Project().GetPlacements()) {
      if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(placement.get())) unit->HasOwnRemote(true);
    }
    core.SetModified(false);
    FillReportsTab(core, tab);
    ASSERT_FALSE(tab.HasValidationRows());
    programtest::Ui().ClearShown();
  }
  void TearDown() override { core.SetFrontEnd(nullptr); }

  // The numbers of the messages shown, in order, as "kind:text".
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const LTShownDialog& dialog : programtest::Ui().Shown()) {
      shown.push_back(std::string(dialog.kind == TShownKind::Error ? "error:" : "warning:") +
                      Utf8FromCp1251(dialog.text));
    }
    return shown;
  }

  LTReportFrontEnd frontEnd;
  LTReportsTab tab;
};

TEST_F(ReportActions, WritesTheReportOpensItAndKeepsTheOptions) {
  frontEnd.answer = dir.File("out");  // the extension is added
  tab.openReport = true;
  tab.options = false;
  WriteReport(core, tab);
  EXPECT_EQ(frontEnd.dialogs, std::vector<std::string>{testsupport::Ansi("Создать Отчет")});
  ASSERT_EQ(frontEnd.suggestions.size(), 1u);
  EXPECT_EQ(frontEnd.suggestions[0].substr(frontEnd.suggestions[0].size() - 4), ".rtf");
  ASSERT_TRUE(testsupport::FileExists(dir.File("out.rtf")));
  EXPECT_EQ(testsupport::ReadFile(dir.File("out.rtf")).rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(frontEnd.opened, std::vector<std::string>{dir.File("out.rtf")});
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(CTPreferences::Current().reportOptions);

  // Unsaved changes are reminded of; a file that cannot be opened is said so.
  core.SetModified(true);
  frontEnd.opens = false;
  WriteReport(core, tab);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "warning:Отчет создан, но проект не сохранен. Не забудьте сохранить "
                         "перед закрытием программы",
                         "warning:Невозможно запустить word-процессор "}));

  // The CSV export reminds of them too, once its file is written.
  programtest::Ui().ClearShown();
  frontEnd.answer = dir.File("out.csv");
  tab.openExport = false;
  ExportReport(core, tab);
  ASSERT_TRUE(testsupport::FileExists(dir.File("out.csv")));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].kind, TShownKind::Warning);
}

TEST_F(ReportActions, WhatStopsAReportOrAnExport) {
  const std::string existing = dir.File("kept.rtf");
  testsupport::WriteFile(existing, "earlier report");
  struct LTCase {
    const char* what;
    bool clearName;
    bool breakUnit;
    std::string answer;
    bool exportCsv;
    std::vector<std::string> shown;
  };
  // In this order: the last two leave a unit connected nowhere.
  const LTCase cases[] = {
      {"cancelled", false, false, "", false, {}},
      {"not writable",
       false,
       false,
       dir.File("missing/r.rtf"),
       false,
       {"error:Невозможно создать файл " + dir.File("missing/r.rtf") +
        "\n(No such file or directory)"}},
      {"no name",
       true,
       false,
       existing,
       false,
       {"error:Требуемое значение для 'Название проекта'."}},
      {"incomplete with tables",
       false,
       true,
       existing,
       false,
       {"error:Проект должен быть завершен, прежде чем вы сможете создать отчет, включающий в "
        "себя список материалов, детали внутренних и наружных блоков "}},
      {"incomplete export",
       false,
       false,
       existing,
       true,
       {"error:Проект должен быть завершен перед экспортом отчета "}},
  };
  for (const LTCase& c : cases) {
    const std::string name = core.Project().Name();
    if (c.clearName) {
      core.Project().SetName("");
      core.Project().Post();
    }
    if (c.breakUnit) {
      Unit("Nowhere", "CF", 8, nullptr);
      core.RecalculateProject();
    }
    FillReportsTab(core, tab);
    programtest::Ui().ClearShown();
    frontEnd.answer = c.answer;
    if (c.exportCsv) {
      ExportReport(core, tab);
    } else {
      WriteReport(core, tab);
    }
    EXPECT_EQ(Shown(), c.shown) << c.what;
    EXPECT_TRUE(frontEnd.opened.empty()) << c.what;
    EXPECT_EQ(testsupport::ReadFile(existing), "earlier report") << c.what;
    core.Project().SetName(name);
    core.Project().Post();
  }
}

}  // namespace
