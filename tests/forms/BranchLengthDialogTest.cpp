// The branch-length entry on a small heat-pump system of the shipped catalogue: which inputs are
// accepted and which refused with which message (in metres and in feet), which pipe the dialog
// names, and the one-line input that stands in for the window on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/PipingFixture.h"
#include "catalogue/OutdoorUnits.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "forms/BranchLengthDialog.h"
#include "forms/PipingTab.h"
#include "i18n/Units.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

class BranchLengthDialog : public PipingSystemFixture {
 protected:
  void SetUp() override {
    PipingSystemFixture::SetUp();
    for (Cls_OutdoorUnit* unit : core.OutdoorUnits()) {
      if (unit) largest = std::max(largest, unit->MaxActualLength());
    }
    ASSERT_GT(largest, 0);
    node = NodeOf(units[0]);
    ASSERT_NE(node, nullptr);
    node->SetBranchLength(4);
    node->Post();
    programtest::Ui().ClearShown();
  }
  void TearDown() override {
    CTUnitData::SetCurrentUnit(U_Length, 0);
    EXPECT_TRUE(programtest::Ui().ScriptUsed());
  }

  // The unit of the length dimension with the name; -1 when there is none.
  static int LengthUnitNamed(const std::string& name) {
    for (int unit = 0; unit < CTUnitData::UnitCount(U_Length); ++unit) {
      if (CTUnitData::UnitName(U_Length, unit) == name) return unit;
    }
    return -1;
  }

  static std::string OutOfRange(const std::string& bound) {
    return Ansi("Уровень проверки ошибки: 'Длина ") + bound + "'.";
  }

  double largest = 0;
  Cls_QsPipingNode* node = nullptr;
};

// A number as the bound shows it: no trailing zeros.
std::string Plain(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

TEST_F(BranchLengthDialog, InputsAcceptedAndRefused) {
  const int feet = LengthUnitNamed(Ansi("фут"));
  ASSERT_GE(feet, 0);
  const double largestFeet = std::round(largest / 0.3048 * 10) / 10;
  struct LTCase {
    const char* what;
    int unit;
    std::string typed;
    double stored;        // metres; the previous 4 when refused
    std::string message;  // empty when accepted
  };
  const LTCase cases[] = {
      {"zero", 0, "0", 4, OutOfRange(Ansi("< 0 м"))},
      {"negative", 0, "-1", 4, OutOfRange(Ansi("< 0 м"))},
      {"letters", 0, "abc", 4, Ansi("Длина \"abc\" неверное положительное число")},
      {"nothing", 0, "  ", 4, Ansi("Требуемое значение для 'Длина'.")},
      {"a number with letters", 0, "12x", 4, Ansi("Длина \"12x\" неверное положительное число")},
      {"too large for a double", 0, "1E999", 4,
       Ansi("Длина \"1E999\" неверное положительное число")},
      {"the maximum", 0, Plain(largest), largest, ""},
      {"a decimal comma", 0, "12,5", 12.5, ""},
      {"above the maximum", 0, Plain(largest + 1), 4,
       OutOfRange("> " + Plain(largest) + Ansi(" м"))},
      {"feet", feet, "100", 30.48, ""},
      {"zero feet", feet, "0", 4, OutOfRange(Ansi("< 0 фут"))},
      {"above the maximum in feet", feet, Plain(std::ceil(largest / 0.3048) + 1), 4,
       OutOfRange("> " + Plain(largestFeet) + Ansi(" фут"))},
  };
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.what);
    node->SetBranchLength(4);
    node->Post();
    programtest::Ui().ClearShown();
    CTUnitData::SetCurrentUnit(U_Length, c.unit);
    CTBranchLengthDialog dialog(*node, largest);
    EXPECT_EQ(dialog.UnitName(), CTUnitData::UnitName(U_Length, c.unit));
    dialog.SetText(c.typed);
    EXPECT_EQ(dialog.Accept(), c.message.empty());
    const auto& shown = programtest::Ui().Shown();
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty()) << shown.front().text;
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.message);
    }
    // Stored and posted: the record read back has the length.
    node->Reload();
    EXPECT_NEAR(node->GetBranchLength(), c.stored, 1e-9);
  }
}

TEST_F(BranchLengthDialog, StartsFromTheStoredLengthAndNamesThePipe) {
  node->SetBranchLength(12.3456);
  node->Post();
  CTBranchLengthDialog dialog(*node, largest);
  EXPECT_EQ(CTBranchLengthDialog::WindowCaption(), Ansi("Ввод длины трубы"));
  EXPECT_EQ(CTBranchLengthDialog::LengthCaption(), Ansi("Длина"));
  EXPECT_EQ(dialog.Length().UnitId(), U_Length);
  EXPECT_EQ(dialog.Text(), "12.3");
  std::string unitName;
  units[0]->GetFullName(unitName);
  // Below a joint: the joint and its fitting, then the unit.
  auto* joint = dynamic_cast<Cls_QsHJPipingNode*>(node->GetParent());
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(dialog.PipeText().starts_with(Ansi("Труба от «Соединение "))) << dialog.PipeText();
  EXPECT_TRUE(dialog.PipeText().ends_with(Ansi("» до «") + unitName + Ansi("»")))
      << dialog.PipeText();
  // Below the outdoor unit: the system.
  std::string systemName;
  system->GetFullName(systemName);
  EXPECT_TRUE(CTBranchLengthDialog(*joint, largest)
                  .PipeText()
                  .starts_with(Ansi("Труба от «") + systemName + Ansi("» до «Соединение ")));
  // OK on the text as shown keeps the length as it was, not rounded to the shown decimals.
  ASSERT_TRUE(dialog.Accept());
  EXPECT_DOUBLE_EQ(node->GetBranchLength(), 12.3456);

  // A node without length starts empty.
  Cls_QsPipingNode* other = NodeOf(units[1]);
  other->SetBranchLength(0);
  other->Post();
  EXPECT_EQ(CTBranchLengthDialog(*other, largest).Text(), "");
}

TEST_F(BranchLengthDialog, TheOneLineInputRefusesAndAsksAgain) {
  programtest::Ui().ScriptInputOk("abc");
  programtest::Ui().ScriptInputOk("7.5");
  ASSERT_TRUE(AskBranchLength(*node, largest));
  EXPECT_DOUBLE_EQ(node->GetBranchLength(), 7.5);
  const auto& shown = programtest::Ui().Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, TShownKind::Input);
  EXPECT_EQ(shown[0].title, Ansi("Ввод длины трубы"));
  EXPECT_EQ(shown[0].defaultText, "4.0");
  std::string unitName;
  units[0]->GetFullName(unitName);
  EXPECT_NE(shown[0].text.find(unitName), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find(Ansi("Длина (м)")), std::string::npos) << shown[0].text;
  EXPECT_EQ(shown[1].text, Ansi("Длина \"abc\" неверное положительное число"));

  programtest::Ui().ScriptInputCancel();
  EXPECT_FALSE(AskBranchLength(*node, largest));
  EXPECT_DOUBLE_EQ(node->GetBranchLength(), 7.5);
}

}  // namespace
