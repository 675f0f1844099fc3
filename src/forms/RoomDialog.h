#pragma once

#include <memory>
#include <string>
#include <vector>

#include "i18n/BasicDialog.h"

class Cls_QsIndPlacement;
class Cls_QsProject;
class Cls_QsRoom;

// The room dialog without its window: a room's name, floor area, height, volume, lowest
// underground floor, occupancy category, group and opening to it, and the units that stand in it or
// supply it. The numbers are held as typed (in m², m and m³: the standards' limits are in these
// units) and read when OK is pressed; an empty number is "not given". OK refuses a blank or taken
// name and a number that is none or lies outside [0, the largest a room may have], and writes the
// room and the units' links to it.
class CTRoomDialog : public CTBasicDialog {
 public:
  // A unit the room may be given: its text, whether it serves this room, and whether it may
  // serve several rooms (ducted); a unit that may not and stands elsewhere moves here when
  // checked.
  struct LTUnitItem {
    Cls_QsIndPlacement* unit;
    std::string text;
    bool checked;
    bool several;
    // The unit's release height in this room as typed (m; empty: its family's mounting), for
    // a ducted unit the lowest duct opening into the room.
    std::string releaseHeight;
  };

  // Editing a stored room; with null, adding a new one.
  CTRoomDialog(Cls_QsProject& project, Cls_QsRoom* room);
  ~CTRoomDialog() override;

  std::string WindowCaption() const;
  bool Adding() const { return adding_; }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& text) { name_ = text; }
  const std::string& AreaText() const { return area_; }
  void SetAreaText(const std::string& text) { area_ = text; }
  const std::string& HeightText() const { return height_; }
  void SetHeightText(const std::string& text) { height_ = text; }
  const std::string& VolumeText() const { return volume_; }
  void SetVolumeText(const std::string& text) { volume_ = text; }
  bool Underground() const { return underground_; }
  // A room below ground is not above it: setting one clears the other.
  void SetUnderground(bool value) {
    underground_ = value;
    if (value) exits_ = false;
  }
  bool AboveGroundWithExits() const { return exits_; }
  void SetAboveGroundWithExits(bool value) {
    exits_ = value;
    if (value) underground_ = false;
  }
  // TRoomOccupancy: 0 A, 1 B, 2 C.
  int Occupancy() const { return occupancy_; }
  void SetOccupancy(int value) { occupancy_ = value < 0 || value > 2 ? 0 : value; }
  const std::string& Group() const { return group_; }
  void SetGroup(const std::string& text) { group_ = text; }
  // The free area of the room's permanent opening to the rest of its group (m², as typed);
  // written only for a room in a group.
  const std::string& OpeningText() const { return opening_; }
  void SetOpeningText(const std::string& text) { opening_ = text; }
  // The groups the project's rooms have, for choosing one.
  const std::vector<std::string>& Groups() const { return groups_; }
  // The volume the check will use, as the numbers typed give it ("Объём: 45 м3"), or that it is
  // missing.
  std::string VolumeHint() const;

  const std::vector<LTUnitItem>& Units() const { return units_; }
  void SetUnitChecked(std::size_t index, bool checked);
  void SetUnitReleaseHeight(std::size_t index, const std::string& text);

  // OK: validates and writes; false (with the message shown) keeps the dialog open.
  bool Accept();
  // The record id of the room written by OK (the new one when adding); 0 before.
  int RoomId() const;

  // What the last refusal points at.
  enum class Control { kNone, kName, kArea, kHeight, kVolume, kOpening, kReleaseHeight };
  // The unit whose release height was refused.
  std::size_t FocusedUnit() const { return focusedUnit_; }
  Control FocusedControl() const { return focused_; }

  bool Validate() override;

 private:
  Cls_QsProject& project_;
  Cls_QsRoom* room_;
  bool adding_;
  std::unique_ptr<Cls_QsRoom> created_;
  std::string name_;
  std::string area_;
  std::string height_;
  std::string volume_;
  bool underground_ = false;
  std::size_t focusedUnit_ = 0;
  std::vector<double> releaseHeights_;  // as read by the last validation
  bool exits_ = false;
  int occupancy_ = 0;
  std::string group_;
  std::string opening_;
  std::vector<std::string> groups_;
  std::vector<std::string> otherNames_;
  std::vector<LTUnitItem> units_;
  std::vector<bool> initiallyChecked_;
  double values_[4] = {};  // area, height, volume, opening as accepted by Validate
  Control focused_ = Control::kNone;
};
