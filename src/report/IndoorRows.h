#pragma once

#include <string>
#include <vector>

class Cls_QsIndPlacement;
class Cls_QsProject;
class TAir;

// The rows of the list of indoor units as the indoor tab shows them and the report prints them:
// the column captions and explanations, the room-condition text and each unit's values.

// The columns after the unit's name, in order.
inline constexpr int kIndoorListCellCount = 9;
// Their captions in the program language (CP1251): "Фанкойл", "Т. охлажд.", "Rq TC", "TC",
// "Rq SC", "SC", "Т.  обогрева", "Rq HC", "НС" in Russian.
std::vector<std::string> IndoorListColumnCaptions();

// The caption of a column of the list counting the name column as 0 ("Название", then the
// captions above); empty outside 0..kIndoorListCellCount.
std::string IndoorListColumnCaption(int column);
// What a column of the list shows (CP1251), column 0 being the name; the room-condition column
// names the condition mode. Empty outside 0..kIndoorListCellCount.
std::string IndoorListColumnExplanation(int column, int conditionType);
// The long name of a condition mode: "(темп. по сух. терм./ влажн. термометру)" for 1,
// "(Т. по влажн. терм./ RH)" for 2, "(темп. по сух. терм./ RH)" for any other.
std::string ConditionModeLongName(int conditionType);

// One row of the list.
struct LTIndoorRow {
  Cls_QsIndPlacement* placement = nullptr;
  std::string caption;  // the unit's name
  int image = -1;       // the placement image
  int stateImage = -1;  // error 3, warning 9, none -1 (shown only once the project has a system)
  std::vector<std::string> cells;  // kIndoorListCellCount texts
};

// The room condition of a unit as the preference asks for it: dry bulb and humidity (0), dry
// bulb and wet bulb (1), or wet bulb and humidity (2).
std::string RoomConditionText(Cls_QsIndPlacement& unit, const TAir& air, int conditionType);

// Whether the project has an outdoor system at all: the rows show their units' state images
// only then.
bool ProjectHasSystem(Cls_QsProject& project);
// The row of one unit; hasSystem says whether the project has a system at all. With at100 the
// capacities are those at a combination ratio of 100 % (the report's diversified table).
LTIndoorRow MakeIndoorRow(Cls_QsIndPlacement& unit, bool hasSystem, const TAir& air,
                          int conditionType, bool at100 = false);
// The rows of every indoor-side unit of the project, in list order.
std::vector<LTIndoorRow> MakeIndoorRows(Cls_QsProject& project, const TAir& air, int conditionType);
