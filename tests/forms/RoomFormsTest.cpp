// The rooms in the windows' logic on the core over the shipped catalogue: the room dialog's
// refusals and what it writes, the room choice of the unit dialogs, the rooms list with the
// check's results, deleting rooms, and a room edit as one step of the undo history.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "commands/RoomCommands.h"
#include "design/ProgramEnvironment.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/piping/SystemPiping.h"
#include "forms/AdapterDialog.h"
#include "forms/IndoorDialog.h"
#include "forms/RoomChoice.h"
#include "forms/RoomDialog.h"
#include "forms/RoomsList.h"
#include "forms/VentilationDialog.h"
#include "i18n/MessageButtons.h"
#include "i18n/ProgramLanguage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

class Rooms : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    programtest::Ui().ClearShown();
    for (const auto& refrigerant : core.Refrigerants()) {
      if (refrigerant->Name() == "R410A") core.Project().SetRefrigerant(refrigerant.get());
    }
    core.Project().Post();
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    cassette = Unit("CF");
    wall = Unit("CF");
    ducted = Unit("DM");
    core.RecalculateProject();
  }

  Cls_QsIndPlacement* Unit(const char* family) {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily(family);
    unit->SetCoolIndoorTemp(26);
    unit->SetCoolIndoorRH(50);
    unit->SetCoolCapReqTotal(5);
    unit->SetCoolCapReqSensible(0);
    unit->SetHeatCapReq(0);
    unit->Post();
    ConnectPlacement(*system, unit, system, nullptr);
    return unit;
  }

  std::size_t IndexOf(Cls_QsIndPlacement* unit, const CTRoomDialog& dialog) {
    for (std::size_t i = 0; i < dialog.Units().size(); ++i) {
      if (dialog.Units()[i].unit == unit) return i;
    }
    ADD_FAILURE() << "unit not offered";
    return 0;
  }

  // Adds a room through the dialog with these units ticked; its record id.
  int AddRoom(const std::string& name, const std::string& area, const std::string& height,
              const std::vector<Cls_QsIndPlacement*>& units) {
    CTRoomDialog dialog(core.Project(), nullptr);
    dialog.SetName(Ansi(name));
    dialog.SetAreaText(area);
    dialog.SetHeightText(height);
    for (Cls_QsIndPlacement* unit : units) dialog.SetUnitChecked(IndexOf(unit, dialog), true);
    EXPECT_TRUE(dialog.Accept());
    return dialog.RoomId();
  }

  std::vector<std::string> RoomNames() {
    std::vector<std::string> names;
    for (const auto& room : ProjectRooms(core.Project())) names.push_back(room->Name());
    return names;
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  Cls_QsOutPlacement* system = nullptr;
  Cls_QsIndPlacement* cassette = nullptr;
  Cls_QsIndPlacement* wall = nullptr;
  Cls_QsIndPlacement* ducted = nullptr;
};

TEST_F(Rooms, TheDialogRefusesWhatNoRoomCanHave) {
  AddRoom("Офис", "20", "3", {});
  struct LTCase {
    const char* name;
    const char* area;
    const char* height;
    const char* volume;
    CTRoomDialog::Control control;
    const char* message;
  };
  const LTCase cases[] = {
      {"  ", "", "", "", CTRoomDialog::Control::kName, "Требуемое значение для 'Название'."},
      // Names are compared without regard to case.
      {"ОФИС", "", "", "", CTRoomDialog::Control::kName,
       "Значение для 'Название' должно быть уникальным"},
      {"Склад", "двадцать", "", "", CTRoomDialog::Control::kArea, nullptr},
      {"Склад", "20", "-1", "", CTRoomDialog::Control::kHeight,
       "Уровень проверки ошибки: 'Высота < 0'."},
      {"Склад", "20", "3", "2e7", CTRoomDialog::Control::kVolume,
       "Уровень проверки ошибки: 'Объём > 10000000'."},
  };
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.area + " " + c.height + " " + c.volume);
    programtest::Ui().ClearShown();
    CTRoomDialog dialog(core.Project(), nullptr);
    dialog.SetName(Ansi(c.name));
    dialog.SetAreaText(c.area);
    dialog.SetHeightText(c.height);
    dialog.SetVolumeText(c.volume);
    EXPECT_FALSE(dialog.Accept());
    EXPECT_EQ(dialog.FocusedControl(), c.control);
    ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
    if (c.message) {
      EXPECT_EQ(programtest::Ui().Shown()[0].text, Ansi(c.message));
    }
    EXPECT_EQ(dialog.RoomId(), 0);
  }
  EXPECT_EQ(RoomNames(), std::vector<std::string>{Ansi("Офис")});
}

TEST_F(Rooms, TheDialogWritesTheRoomAndMovesOrAddsItsUnits) {
  const int first = AddRoom("1.01", "20", "3", {cassette, ducted});
  ASSERT_GT(first, 0);
  EXPECT_EQ(UnitRoomIds(*cassette), std::vector<int>{first});
  EXPECT_EQ(UnitRoomIds(*ducted), std::vector<int>{first});

  // A unit that is not ducted stands in one room and moves; a ducted one supplies both.
  CTRoomDialog second(core.Project(), nullptr);
  EXPECT_FALSE(second.Units()[IndexOf(cassette, second)].several);
  EXPECT_TRUE(second.Units()[IndexOf(ducted, second)].several);
  second.SetName("1.02");
  second.SetVolumeText("45,5");
  EXPECT_EQ(second.VolumeHint(), Ansi("Объём: 45.5 м3"));
  second.SetUnitChecked(IndexOf(cassette, second), true);
  second.SetUnitChecked(IndexOf(ducted, second), true);
  ASSERT_TRUE(second.Accept());
  const int secondId = second.RoomId();
  EXPECT_EQ(UnitRoomIds(*cassette), std::vector<int>{secondId});
  EXPECT_EQ(UnitRoomIds(*ducted), (std::vector<int>{first, secondId}));

  // Editing: the stored values come back as typed, and unticking takes the unit out.
  auto rooms = ProjectRooms(core.Project());
  ASSERT_EQ(rooms.size(), 2u);
  CTRoomDialog edit(core.Project(), rooms[1].get());
  EXPECT_EQ(edit.VolumeText(), "45.5");
  EXPECT_EQ(edit.AreaText(), "");
  EXPECT_TRUE(edit.Units()[IndexOf(ducted, edit)].checked);
  edit.SetUnitChecked(IndexOf(ducted, edit), false);
  edit.SetOccupancy(2);
  edit.SetGroup(Ansi(" Зал "));
  ASSERT_TRUE(edit.Accept());
  EXPECT_EQ(UnitRoomIds(*ducted), std::vector<int>{first});
  rooms = ProjectRooms(core.Project());
  EXPECT_EQ(rooms[1]->GetOccupancy(), 2);
  EXPECT_EQ(rooms[1]->GetGroup(), Ansi("Зал"));
  EXPECT_EQ(rooms[1]->GetVolume(), 45.5);
}

TEST_F(Rooms, AnUnchangedRoomIsNoStepAndAnEditIsOne) {
  const int id = AddRoom("1.01", "20", "3", {cassette});
  core.History().Attach(core.Factory().Engine(CTFactory::kProject));
  auto rooms = ProjectRooms(core.Project());
  {
    const CTUserAction action(core.History(), "edit");
    CTRoomDialog dialog(core.Project(), rooms[0].get());
    ASSERT_TRUE(dialog.Accept());
  }
  EXPECT_FALSE(core.History().CanUndo());

  {
    const CTUserAction action(core.History(), "edit");
    CTRoomDialog dialog(core.Project(), rooms[0].get());
    dialog.SetAreaText("25");
    dialog.SetUnitChecked(IndexOf(wall, dialog), true);
    ASSERT_TRUE(dialog.Accept());
    core.RecalculateProject();
  }
  ASSERT_TRUE(core.History().CanUndo());
  ASSERT_TRUE(core.Undo());
  EXPECT_TRUE(UnitRoomIds(*core.Project().GetIndoorPlacements()[1]).empty());
  EXPECT_EQ(ProjectRooms(core.Project())[0]->GetArea(), 20);
  ASSERT_TRUE(core.Redo());
  EXPECT_EQ(UnitRoomIds(*core.Project().GetIndoorPlacements()[1]), std::vector<int>{id});
  EXPECT_EQ(ProjectRooms(core.Project())[0]->GetArea(), 25);
}

// Above ground with exits and the lowest underground floor exclude each other; the choice is
// stored with the room.
TEST_F(Rooms, AboveGroundWithExitsIsStoredAndExcludesUnderground) {
  CTRoomDialog dialog(core.Project(), nullptr);
  dialog.SetName(Ansi("Холл"));
  dialog.SetAreaText("40");
  dialog.SetUnderground(true);
  dialog.SetAboveGroundWithExits(true);
  EXPECT_FALSE(dialog.Underground());
  ASSERT_TRUE(dialog.Accept());
  auto rooms = ProjectRooms(core.Project());
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_TRUE(rooms[0]->GetAboveGroundWithExits());
  EXPECT_FALSE(rooms[0]->GetUnderground());
  CTRoomDialog again(core.Project(), rooms[0].get());
  EXPECT_TRUE(again.AboveGroundWithExits());
  again.SetUnderground(true);
  EXPECT_FALSE(again.AboveGroundWithExits());
}

// The permanent opening joins a room to its group: stored and shown again for a room in a group,
// refused when it is no area, and not kept for a room taken out of its group.
TEST_F(Rooms, TheOpeningToTheGroupIsKeptOnlyInAGroup) {
  CTRoomDialog dialog(core.Project(), nullptr);
  dialog.SetName(Ansi("Холл"));
  dialog.SetAreaText("40");
  dialog.SetGroup(Ansi("Этаж 1"));
  dialog.SetOpeningText("-0.5");
  programtest::Ui().ClearShown();
  EXPECT_FALSE(dialog.Accept());
  EXPECT_EQ(dialog.FocusedControl(), CTRoomDialog::Control::kOpening);
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  dialog.SetOpeningText("0.05");
  ASSERT_TRUE(dialog.Accept());
  auto rooms = ProjectRooms(core.Project());
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0]->GetOpeningArea(), 0.05);
  CTRoomDialog again(core.Project(), rooms[0].get());
  EXPECT_EQ(again.OpeningText(), "0.05");
  again.SetGroup("  ");
  ASSERT_TRUE(again.Accept());
  EXPECT_EQ(ProjectRooms(core.Project())[0]->GetOpeningArea(), 0);
}

// A ticked unit's release height in the room (a ducted unit's lowest duct opening) is stored
// with its link to the room, shown again, and refused when it is no height.
TEST_F(Rooms, AUnitsReleaseHeightInTheRoom) {
  const int id = AddRoom("Зал", "40", "3", {ducted});
  auto rooms = ProjectRooms(core.Project());
  ASSERT_EQ(rooms.size(), 1u);
  CTRoomDialog dialog(core.Project(), rooms[0].get());
  const std::size_t index = IndexOf(ducted, dialog);
  EXPECT_EQ(dialog.Units()[index].releaseHeight, "");
  dialog.SetUnitReleaseHeight(index, "abc");
  EXPECT_FALSE(dialog.Accept());
  EXPECT_EQ(dialog.FocusedControl(), CTRoomDialog::Control::kReleaseHeight);
  EXPECT_EQ(dialog.FocusedUnit(), index);
  dialog.SetUnitReleaseHeight(index, "0");
  EXPECT_FALSE(dialog.Accept());
  dialog.SetUnitReleaseHeight(index, "0.4");
  ASSERT_TRUE(dialog.Accept());
  EXPECT_DOUBLE_EQ(UnitReleaseHeight(*ducted, id), 0.4);
  CTRoomDialog again(core.Project(), rooms[0].get());
  EXPECT_EQ(again.Units()[IndexOf(ducted, again)].releaseHeight, "0.4");
  // Emptied: the family's mounting counts again.
  again.SetUnitReleaseHeight(IndexOf(ducted, again), "");
  ASSERT_TRUE(again.Accept());
  EXPECT_DOUBLE_EQ(UnitReleaseHeight(*ducted, id), 0);
}

TEST_F(Rooms, TheStepsNameTheRoom) {
  core.History().Attach(core.Factory().Engine(CTFactory::kProject));
  cassette->SetName(Ansi("Склад"));
  cassette->Post();
  const auto dialogNaming = [this](const char* name) {
    return [this, name](Cls_QsRoom* room) {
      CTRoomDialog dialog(core.Project(), room);
      dialog.SetName(Ansi(name));
      dialog.SetAreaText("20");
      return dialog.Accept() ? dialog.RoomId() : 0;
    };
  };
  const int id = ::AddRoom(core, dialogNaming("Склад"));
  ASSERT_NE(id, 0);
  EXPECT_EQ(core.History().UndoName(), Ansi("добавить помещение «Склад»"));
  ASSERT_TRUE(EditRoom(core, id, dialogNaming("Серверная")));
  EXPECT_EQ(core.History().UndoName(), Ansi("изменить помещение «Серверная»"));
  programtest::Ui().ScriptButton(kBtnYes);
  ASSERT_EQ(DeleteRooms(core, {id}), 1);
  EXPECT_EQ(core.History().UndoName(), Ansi("удалить помещение «Серверная»"));
  const CTScopedProgramLanguage english(kLanguageEnglish);
  EXPECT_EQ(core.History().UndoName(), Ansi("delete room \"Серверная\""));
}

TEST_F(Rooms, TheChoiceOfAUnitDialog) {
  const int a = AddRoom("A", "20", "3", {});
  const int b = AddRoom("B", "20", "3", {ducted});
  AddRoom("C", "20", "3", {wall});

  // One room at most: choosing another replaces it.
  CTRoomChoice one;
  one.Open(core.Project(), {cassette});
  EXPECT_EQ(one.RoomNames(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(one.Text(), Ansi("не задано"));
  one.SetChosen(0, true);
  one.SetChosen(1, true);
  EXPECT_EQ(one.Text(), "B");
  one.Write(*cassette);
  EXPECT_EQ(UnitRoomIds(*cassette), std::vector<int>{b});

  // Several for a ducted unit, in the order chosen; turned off, the first stays.
  CTRoomChoice several;
  several.Open(core.Project(), {ducted});
  several.SetSeveral(true);
  several.SetChosen(0, true);
  EXPECT_EQ(several.Text(), "B, A");
  several.Write(*ducted);
  EXPECT_EQ(UnitRoomIds(*ducted), (std::vector<int>{b, a}));
  several.SetSeveral(false);
  EXPECT_EQ(several.Text(), "B");

  // Units whose rooms differ: marked, and nothing written until a choice is made.
  CTRoomChoice marked;
  marked.Open(core.Project(), {cassette, wall});
  EXPECT_TRUE(marked.Marked());
  marked.Write(*wall);
  EXPECT_EQ(UnitRoomIds(*wall).size(), 1u);
  marked.ChooseNone();
  marked.Write(*wall);
  EXPECT_TRUE(UnitRoomIds(*wall).empty());

  // The indoor dialog allows several rooms for a ducted family only, and writes its choice.
  CTIndoorDialog dialog(core.Project(), *ducted, false);
  EXPECT_TRUE(dialog.Rooms().Several());
  EXPECT_EQ(dialog.Rooms().Text(), "B, A");
  CTIndoorDialog cassetteDialog(core.Project(), *cassette, false);
  EXPECT_FALSE(cassetteDialog.Rooms().Several());
  cassetteDialog.Rooms().SetChosen(0, true);
  ASSERT_TRUE(cassetteDialog.Accept());
  EXPECT_EQ(UnitRoomIds(*cassette), std::vector<int>{a});

  // Adding devices through an adapter and ventilation units: each added one is written with
  // its room, and the next starts without one.
  CTAdapterDialog adapters(core.Project());
  adapters.ChooseAdapter(0);
  adapters.Rooms().SetChosen(2, true);
  ASSERT_TRUE(adapters.Accept());
  EXPECT_EQ(adapters.Rooms().Text(), Ansi("не задано"));
  ASSERT_EQ(adapters.Added().size(), 1u);
  EXPECT_EQ(UnitRoomIds(*adapters.Added()[0]).size(), 1u);
  adapters.Close();
  CTVentilationDialog ventilation(core.Project());
  EXPECT_FALSE(ventilation.Rooms().Several());
  ventilation.Rooms().SetChosen(0, true);
  ASSERT_TRUE(ventilation.Accept());
  ASSERT_EQ(ventilation.Added().size(), 1u);
  EXPECT_EQ(UnitRoomIds(*ventilation.Added()[0]), std::vector<int>{a});
  ventilation.Close();
}

TEST_F(Rooms, TheListShowsTheCheckAndDeletingAsks) {
  // The whole circuit (at least the factory charge) in 12 m³ exceeds R410A's 0.44 kg/m³; a
  // large room passes; a room without units has nothing to check; one without dimensions
  // cannot be checked.
  AddRoom("Small", "4", "3", {cassette});
  AddRoom("Large", "2000", "3", {wall});
  AddRoom("Empty", "20", "3", {});
  AddRoom("Unknown", "", "", {ducted});
  // A category no program writes (a damaged file) shows as the check reads it: general.
  {
    const auto empty = std::move(ProjectRooms(core.Project())[2]);
    empty->SetOccupancy(7);
    empty->Post();
  }
  core.RecalculateProject();
  const std::vector<LTRoomListRow> rows = RoomListRows(core.Project());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].cells[7], "A");
  EXPECT_EQ(RoomListCaptions().size(), rows[0].cells.size());
  EXPECT_EQ(rows[0].state, TRoomListState::kFail);
  EXPECT_FALSE(rows[0].detail.empty());
  EXPECT_EQ(rows[0].cells[3], Ansi("превышение"));
  EXPECT_EQ(rows[0].cells[6], "12.0");
  EXPECT_EQ(rows[0].cells[9], cassette->Name());
  EXPECT_EQ(rows[1].state, TRoomListState::kPass);
  EXPECT_TRUE(rows[1].detail.empty());
  EXPECT_EQ(rows[2].state, TRoomListState::kNoCircuit);
  EXPECT_EQ(rows[3].state, TRoomListState::kNotChecked);
  EXPECT_TRUE(cassette->HasWarning());

  programtest::Ui().ScriptButton(kBtnNo);
  EXPECT_EQ(DeleteRooms(core, {rows[0].recordId, rows[1].recordId}), 0);
  programtest::Ui().ScriptButton(kBtnYes);
  EXPECT_EQ(DeleteRooms(core, {rows[0].recordId, rows[1].recordId}), 2);
  ASSERT_EQ(programtest::Ui().Shown().size(), 2u);
  EXPECT_EQ(programtest::Ui().Shown()[1].text,
            Ansi("Удалить выбранные помещения (2)? Блоки, которые в них стоят, останутся без "
                 "помещения"));
  EXPECT_EQ(RoomNames(), (std::vector<std::string>{"Empty", "Unknown"}));
  EXPECT_TRUE(UnitRoomIds(*cassette).empty());
  // The deleted room's warning goes with it.
  EXPECT_FALSE(cassette->HasWarning());
}

}  // namespace
