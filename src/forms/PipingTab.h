#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/piping/PipingErrorList.h"
#include "diagrams/PipingDiagram.h"

class CTCanvasBackend;
class CTQRNSolvoMainImpl;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;
class Cls_QsPipingNode;

// The logic of the piping tab, without its widgets: the systems offered, the diagram of the
// chosen one with its scale and arrangement, the identification of the element under the mouse,
// the context menu, the branch move, the reset, the entry of lengths and the renaming of devices.

// The lines of the tab's error list.
struct LTPipingErrorLine {
  int number = 0;
  std::string caption;
  int image = 0;
};
class CTPipingErrorLines : public CTPipingErrorList {
 public:
  void Clear() override { lines_.clear(); }
  void AddLine(const std::string& caption, int imageIndex) override {
    lines_.push_back({0, caption, imageIndex});
  }
  void AddMessageLine(int number, const std::string& caption, int imageIndex) override {
    lines_.push_back({number, caption, imageIndex});
  }
  const std::vector<LTPipingErrorLine>& Lines() const { return lines_; }
  bool Empty() const { return lines_.empty(); }

 private:
  std::vector<LTPipingErrorLine> lines_;
};

// What the context menu shows for the element it was opened on.
struct LTPipingMenu {
  bool open = false;         // an element was under the mouse
  bool rename = false;       // "Переименовать..." for a device node
  bool enterLength = false;  // "Enter Piping Length..." with lengths entered by hand
  Cls_QsPipingNode* element = nullptr;
};

// The branch-length entry for a node: true when a new length was stored. The default (for the
// command line and headless use) asks through the message front end's one-line input for the
// length in the current length unit and lets the branch-length dialog's logic check and store it;
// the desktop program opens the dialog's window instead.
using TPipingLengthDialog = std::function<bool(Cls_QsPipingNode& node)>;
bool AskBranchLength(Cls_QsPipingNode& node, double largestActualLength);

class CTPipingTab {
 public:
  // Milliseconds of a steady clock.
  using TClock = std::function<std::int64_t()>;

  // The text shown after a refused branch move.
  static std::string CannotMoveText();
  // The scale of the reduced size.
  static constexpr double kReducedScale = 0.35;

  explicit CTPipingTab(CTQRNSolvoMainImpl& core, TClock clock = {},
                       TPipingLengthDialog lengthDialog = {});
  CTPipingTab(const CTPipingTab&) = delete;
  CTPipingTab& operator=(const CTPipingTab&) = delete;

  // -- The systems ------------------------------------------------------------------------------
  // Offers every system ready for the tab and chooses the one of the project-tree selection
  // (the selected system or the system above the selected placement), else the first; then
  // selects it and clears the identification.
  void Fill(Cls_QsDevicePlacement* treeSelection);
  const std::vector<Cls_QsOutPlacement*>& Systems() const { return systems_; }
  // Forgets every system (the project is being closed).
  void Clear() {
    systems_.clear();
    SelectSystem(nullptr);
  }
  // The combo box's items: the systems' names.
  std::vector<std::string> SystemNames() const;
  Cls_QsOutPlacement* Selected() const { return selected_; }
  // Makes a system the chosen one: the reset is offered only for estimated lengths; with
  // lengths entered by hand the manual check fills the error list, shown only when it found
  // something.
  void SelectSystem(Cls_QsOutPlacement* system);
  bool ResetVisible() const { return resetVisible_; }
  bool ErrorsVisible() const { return errorsVisible_; }
  const CTPipingErrorLines& Errors() const { return errors_; }
  // The identification label (text in its character set).
  const std::string& SelectedNodeText() const { return selectedText_; }
  int SelectedNodeCharset() const { return selectedCharset_; }

  // -- The diagram ------------------------------------------------------------------------------
  // The zoom: full size is 1, the reduced size kReducedScale; ZoomIn and ZoomOut step through
  // kZoomSteps, Fit takes the largest scale up to full size at which the whole diagram fits a
  // view. The scale stays within the first and the last step.
  static constexpr double kZoomSteps[] = {0.25, 0.35, 0.5, 0.67, 0.8, 1, 1.25, 1.5, 2, 3};
  void SetZoom(double scale);
  void ZoomIn();
  void ZoomOut();
  // viewWidth × viewHeight: the visible part of the paint box in device pixels.
  void Fit(int viewWidth, int viewHeight);
  void SetFullSize(bool fullSize) { SetZoom(fullSize ? 1.0 : kReducedScale); }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  bool FullSize() const { return zoom_ == 1.0; }
  bool Vertical() const { return vertical_; }
  double Scale() const { return zoom_; }
  // The font height of the paint box at the current scale: the diagram's font of 9 pixels scaled
  // with the drawing (rounded down, so that a text never takes more room than at full size), so
  // that texts keep their places between the boxes and pipes at any scale; never below the
  // smallest readable size.
  int FontHeight() const;
  // Whether the labels (diameters, joint names, lengths, models and pictures) are drawn: the
  // scaled font is at least the smallest readable size. Below it the diagram shows its boxes with
  // their names (shortened to the box) and the pipes, which the labels would cover.
  bool ShowsLabels() const;
  // The chosen system's total pipe length and additional refrigerant charge, as shown beside the
  // diagram: "Общая длина труб: L м   Дополнительная заправка: C кг" in the user's units (the
  // program's 8-bit text), both "не задано" while the lengths are estimated (not entered per
  // pipe); empty without a system.
  std::string SummaryText() const;
  // Draws the chosen system on the backend (nothing without one) and returns the scroll ranges
  // (the diagram size times the scale).
  LTDiagramSize Paint(CTCanvasBackend& backend);
  // The chosen system's diagram size on the screen (laid out anew, at the current scale); 0 × 0
  // without a system. The paint box takes this size before it is first painted.
  LTDiagramSize DiagramSize();
  // How often the tab asked for a repaint since it was made.
  int RepaintRequests() const { return repaints_; }

  // -- The mouse (device coordinates of the paint box) -------------------------------------------
  // A mouse-down: ignored within 500 ms of the last accepted one; otherwise identifies the
  // element there (or clears the label). Returns whether it was accepted.
  bool PointAt(int mouseX, int mouseY);
  // The right button released: the menu's content for the element there.
  LTPipingMenu ContextMenu(int mouseX, int mouseY);
  // A double click: the length entry with lengths entered by hand (not for the outdoor unit),
  // otherwise in the vertical arrangement the branch move left of a device or header.
  void DoubleClick(int mouseX, int mouseY);
  // The element at a mouse position, or null.
  Cls_QsPipingNode* ElementAt(int mouseX, int mouseY);

  // -- Commands ---------------------------------------------------------------------------------
  // Asks question 10093; on Yes the system's initial piping arrangement is grown again.
  void ResetLayout();
  // The length entry for a node, then the system is checked again into the error list.
  void EnterLength(Cls_QsPipingNode& node);
  // Renames the device of a device node, or the header of a header node (the menu's element).
  void RenameElement(Cls_QsPipingNode& node);
  // The upper bound of an entered length: the largest OUT_MaxActualLength of the catalogue's
  // outdoor units (m); 0 when there is none. Taken from the core's catalogue cache when asked,
  // since the tab may be made before the core has started and filled it.
  double LargestActualLength() const;

 private:
  void ShowDescription(Cls_QsPipingNode* node);
  void Repaint() { ++repaints_; }

  CTQRNSolvoMainImpl& core_;
  TClock clock_;
  TPipingLengthDialog lengthDialog_;
  std::vector<Cls_QsOutPlacement*> systems_;
  Cls_QsOutPlacement* selected_ = nullptr;
  std::unique_ptr<CTPipingDiagram> diagram_;
  CTPipingErrorLines errors_;
  bool resetVisible_ = false;
  bool errorsVisible_ = false;
  std::string selectedText_;
  int selectedCharset_ = 0;
  double zoom_ = 1.0;
  bool vertical_ = false;
  bool pointedBefore_ = false;
  std::int64_t lastPointed_ = 0;
  int repaints_ = 0;
};
