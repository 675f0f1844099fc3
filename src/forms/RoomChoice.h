#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CTBaseFactory;
class CTDbObject;
class Cls_QsProject;

// The choice of the rooms a unit serves, as the unit dialogs show it: the project's rooms, and
// which of them the unit stands in or, for a ducted unit, supplies. A unit that is not ducted
// stands in one room at most, so choosing a room then replaces the one chosen before. Editing
// several units whose rooms differ leaves the choice marked, and a marked choice writes nothing,
// until the user chooses.
class CTRoomChoice {
 public:
  // The project's rooms and the rooms the units serve now (no units: none chosen).
  void Open(Cls_QsProject& project, const std::vector<CTDbObject*>& units);

  // Whether the project has rooms to choose from (without rooms the control is hidden).
  bool Available() const { return !ids_.empty(); }
  const std::vector<std::string>& RoomNames() const { return names_; }

  // Whether the unit may supply several rooms (a ducted unit). Turning it off keeps only the
  // room chosen first.
  bool Several() const { return several_; }
  void SetSeveral(bool several);

  bool IsChosen(std::size_t index) const;
  // Chooses a room or takes it back; with one room at most, choosing one takes back the other.
  void SetChosen(std::size_t index, bool chosen);
  // No room.
  void ChooseNone();
  bool Marked() const { return marked_; }

  // What the control shows: the chosen rooms' names, "не задано" when none, the
  // different-values text while marked.
  std::string Text() const;

  // Makes a stored unit serve the chosen rooms; nothing while marked.
  void Write(CTDbObject& unit) const;

 private:
  std::vector<int> ids_;
  std::vector<std::string> names_;
  std::vector<std::size_t> chosen_;  // indexes into ids_, in the order chosen
  bool several_ = false;
  bool marked_ = false;
};

// Whether the unit's family is ducted, so that it may supply several rooms.
bool UnitIsDucted(CTDbObject& unit);
// Whether the indoor family of that short name (looked up through the factory) is ducted.
bool FamilyIsDucted(const std::string& familyShortName, CTBaseFactory& factory);
