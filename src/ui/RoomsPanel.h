#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class CTQRNSolvoMainImpl;
class Cls_QsRoom;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;
class TRecordRowsModel;
struct LTRoomListRow;
struct TRecordRow;

// The rooms list of the indoor tab: the project's rooms with their dimensions, their units and
// the result of the refrigerant check, the choice of the safety standards, and adding, editing
// and deleting rooms through the room dialog, each one user action.
class TRoomsPanel : public QWidget {
 public:
  explicit TRoomsPanel(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);

  // Shows the project's rooms and the check as the last recalculation left it.
  void Fill();
  // Shows no project.
  void Clear();
  QTreeView& List() { return *list_; }
  TRecordRowsModel& ListModel() { return *model_; }
  QComboBox& Standards() { return *standard_; }
  // The record ids of the selected rooms, in list order.
  std::vector<int> SelectedRooms() const;

  void AddRoom();
  void EditSelected();
  void DeleteSelected();
  void ChooseStandard(int index);

  // Called after a user action of the panel changed the project.
  std::function<void()> onDesignChanged;
  // Shows a text in the status bar's hint panel.
  std::function<void(const std::string&)> onStatusText;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateButtons();
  static TRecordRow RowOf(const LTRoomListRow& row);
  void Select(int recordId);
  // The room dialog on a room (null: a new one); the room's record id when confirmed, else 0.
  int ShowRoomDialog(Cls_QsRoom* room);

  CTQRNSolvoMainImpl& core_;
  QComboBox* standard_ = nullptr;
  QTreeView* list_ = nullptr;
  QLabel* detail_ = nullptr;
  TRecordRowsModel* model_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  std::vector<std::string> standards_;
  bool filling_ = false;
};
