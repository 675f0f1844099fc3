#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/DesignChange.h"
#include "design/model/TabReadiness.h"

class Cls_QsDevicePlacement;

// A file dialog's set-up: its title, the filters (caption, pattern) and the extension added to
// a name typed without one.
struct LTFileDialog {
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;
  std::string defaultExtension;
  // The folder the dialog opens in (UTF-8; empty: the front end's own choice).
  std::string folder;
};

// The controls of the indoor tab the application core points the user at.
enum class TQsControl { kProjectName, kProjectReference, kClientName, kClientAddress };

// The views of the outdoor and indoor tabs that list placements: the project tree, the list of
// units connected nowhere and the indoor list.
enum class TQsPlacementView { kProjectTree, kUnconnectedList, kIndoorList };

// What the application core asks of the program's front end besides the messages (which go
// through the message interface): choosing files, showing the state of the design and pointing
// the user at a control. The desktop program implements it with its windows; the command line
// and the tests with scripted answers. Everything has a default that does nothing.
class CTFrontEnd {
 public:
  virtual ~CTFrontEnd() = default;
  // The file the user chose to open (an existing file) or to save to (the overwrite question
  // answered); empty when cancelled.
  virtual std::string ChooseOpenFile(const LTFileDialog& /*dialog*/) { return {}; }
  virtual std::string ChooseSaveFile(const LTFileDialog& /*dialog*/,
                                     const std::string& /*suggested*/) {
    return {};
  }
  // The main window's caption.
  // Opens a written file (a report, an export) with the desktop's default application for its
  // kind; false when there is none or it cannot be started.
  virtual bool OpenDocument(const std::string& /*path*/) { return false; }
  virtual void SetCaption(const std::string& /*caption*/) {}
  // The images of the six tabs (available or not).
  virtual void SetTabImages(const std::array<int, kTabCount>& /*images*/) {}
  // Makes a tab the active one, and refills the project's views after it changed.
  virtual void ActivateTab(TQsTab /*tab*/) {}
  virtual void RefillTab(TQsTab /*tab*/) {}
  // Shows what an undo, a redo or a user action changed; the views refresh what it touched.
  // The default refills the indoor and the outdoor tab.
  virtual void ShowChange(const LTDesignChange& /*change*/) {
    RefillTab(TQsTab::kOutdoor);
    RefillTab(TQsTab::kIndoor);
  }
  // Gives a control the focus.
  virtual void FocusControl(TQsControl /*control*/) {}
  // Selects a placement in a view (of the active tab) and gives the view the focus.
  virtual void SelectPlacement(TQsPlacementView /*view*/, Cls_QsDevicePlacement& /*placement*/) {}
  // Shows the project's award text, or hides the award panel when text is empty.
  virtual void ShowAward(const std::string& /*text*/) {}
  // Empties the views of the project that is being closed (indoor list, project tree, the
  // systems offered on the piping and wiring tabs).
  virtual void ClearProjectViews() {}
  // A short report of what was done (where a file was written), in the status bar.
  virtual void ShowStatusText(const std::string& /*text*/) {}
  // A lengthy computation starts or ends (the busy cursor).
  virtual void SetBusy(bool /*busy*/) {}
};
