#pragma once

#include <functional>
#include <string>
#include <vector>

#include "design/model/PlacementOptions.h"
#include "design/model/QsProject.h"
#include "forms/OutdoorTab.h"
#include "i18n/BasicDialog.h"
#include "i18n/DimValue.h"

class Cls_QsDevicePlacement;
class Cls_QsIndPlacement;
class Cls_QsOutPlacement;

// The items of the combination-ratio list for a series' ratio range: the minimum when it is not
// a multiple of 10, every multiple of 10 from the minimum to the maximum, and the maximum when it
// is not a multiple of 10 (50..130 gives 50, 60, ..., 130; 45..125 gives 45, 50, ..., 120, 125).
std::vector<int> CombinationRatioItems(int minimum, int maximum);

// The outdoor system dialog without its window: what every control shows (items, selection,
// text, visibility, enabling, caption and hint), one action per user action, and the OK check
// and writing of the system. The desktop program's window binds its controls to it and reads
// everything again after each action.
//
// The dialog works on the live system. Its own fields are written only by Accept; but every
// change runs the system's selection on trial with the values on screen (the model it chooses,
// the indoor units' models and the error states remain, also after Cancel), and editing the
// connection tree changes the project at once (Cancel does not undo it).
class CTOutdoorDialog : public CTBasicDialog {
 public:
  // The controls, named as in the form.
  enum class Control {
    kNone,
    Txt_Name,
    Cmb_Series,
    Cmb_Family,
    Cmb_CombPerc,
    Chb_AllowHighCombPerc,
    Txt_MaxCombination,
    Txt_CoolOutdoorTemp,
    Txt_HeatOutdoorTemp,
    Txt_PipingLength,
    Txt_DistBranchToIndoors,
    Rbn_LayoutOutdoorHigher,
    Rbn_LayoutSameLevel,
    Rbn_LayoutOutdoorLower,
    Chb_Locked,
    Tvw_System,
    Lbx_AvailIU,
    Cmb_NbConnections,
    Btn_AddHeader,
    Btn_AddBS,
    Btn_Del,
    Btn_SelOptions,
    Txt_Error,
    // The heating capacity label with its note; shown with the heating temperature.
    Lbl_AvaHeat,
  };
  // The captions of labels and groups that belong to no control.
  enum class Label {
    kOutdoorTempGroup,
    kLevelGroup,
    kCapacityGroup,
    kHeatingNote,
    kCapIndexActual,
    kCapIndexMax,
    kCombPercActual,
    kPowerSupply,
  };
  // The dimensioned values: temperatures in degrees C, lengths in m (base units).
  enum class DimField { kCoolOutdoorTemp, kHeatOutdoorTemp, kPipingLength, kDistBranchToIndoors };
  // The level of the outdoor unit against the indoor units: +10, 0 and -10 m.
  enum class Level { kOutdoorHigher, kSameLevel, kOutdoorLower };
  // Where dragged indoor units come from.
  enum class DragSource { kTree, kAvailableList };

  struct LTControlText {
    std::string caption;  // CP1251
    std::string hint;
  };
  // An entry of the family list.
  struct LTFamilyItem {
    int code;  // 0 heat recovery, 1 heat pump, 2 cooling only
    std::string text;
  };

  // Opens the dialog on a system of the project; outdoorUnits is every outdoor unit of the
  // catalogue that is not deleted, in catalogue order.
  CTOutdoorDialog(Cls_QsProject& project, const LTOutdoorUnitList& outdoorUnits,
                  Cls_QsOutPlacement& system, bool readOnly);
  ~CTOutdoorDialog() override;
  CTOutdoorDialog(const CTOutdoorDialog&) = delete;
  CTOutdoorDialog& operator=(const CTOutdoorDialog&) = delete;

  Cls_QsOutPlacement& System() const { return system_; }
  // "Редактировать выбранный наружный блок", with the read-only suffix.
  std::string WindowCaption() const;
  static LTControlText ControlText(Control control);
  static std::string LabelCaption(Label label);
  // The two lines of the explanation memo.
  static std::vector<std::string> ExplanationLines();

  // -- Control states ---------------------------------------------------------------------------
  bool Visible(Control control) const;
  bool Enabled(Control control) const;

  // -- Name, series, family, combination ----------------------------------------------------------
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // The project's series, sorted without regard to case; -1: none selected.
  const std::vector<std::string>& SeriesItems() const { return series_; }
  int SelectedSeries() const { return selectedSeries_; }
  void ChooseSeries(int index);
  // The families of the series in the order heat pump, heat recovery, cooling only.
  const std::vector<LTFamilyItem>& Families() const { return families_; }
  int SelectedFamily() const { return selectedFamily_; }
  void ChooseFamily(int index);
  // The family code the dialog works with: the selected one, else the system's.
  int FamilyCode() const;
  // The editable combination ratio: its items (per cent), its text and the item that text is.
  const std::vector<int>& CombinationItems() const { return combinationItems_; }
  const std::string& CombinationText() const { return combinationText_; }
  int SelectedCombination() const;
  // Typing: the text is filtered as numbers are typed (caret moved with it).
  void TypeCombination(const std::string& typed, int& caret);
  void PickCombination(int index);
  // Leaving the field: the ratio is rounded, and held to the first and last item.
  void LeaveCombination();
  // The high-ratio check box; ticking is refused (false) while the box is disabled.
  bool HighRatioTicked() const { return highTicked_; }
  bool SetHighRatioTicked(bool ticked);
  const std::string& MaxCombinationText() const { return maxText_; }
  void TypeMaxCombination(const std::string& typed, int& caret);
  // Leaving the field: the value is rounded and held to the range any system may have.
  void LeaveMaxCombination();
  // That range: [LMin, LMax] in per cent.
  int MaxCombinationLow() const { return lMin_; }
  int MaxCombinationHigh() const { return lMax_; }

  // -- Design values ----------------------------------------------------------------------------
  // The control of a dimensioned value (value, text and unit for the window). The window sets
  // the controls' onDisplay through this dialog's onDisplay, never their onChange.
  const CTDimValue& DimValue(DimField field) const;
  void TypeValue(DimField field, const std::string& typed, int& caret);
  void LeaveValue(DimField field);
  // The largest piping length and first-branch distance any outdoor unit allows (m).
  double PipingLengthBound() const { return pipingBound_; }
  double FirstBranchBound() const { return firstBranchBound_; }
  Level GetLevel() const { return level_; }
  void SetLevel(Level level);
  // Manual piping: a change against the system's stored switch is asked first (10091 ticking,
  // 10094 clearing); any answer but Yes leaves the box as it was. Returns the box's state.
  bool Locked() const { return locked_; }
  bool SetLocked(bool ticked);

  // -- Results of the last trial selection ----------------------------------------------------
  const std::string& ModelText() const { return model_; }
  const std::string& CapIndexActualText() const { return capIndexActual_; }
  const std::string& CapIndexMaxText() const { return capIndexMax_; }
  const std::string& CombPercActualText() const { return combPercActual_; }
  const std::string& PowerSupplyText() const { return powerSupply_; }
  // The widest texts the result labels may come to show (any model of the catalogue, large
  // numbers), so that the window keeps room for them from the start and never widens in use.
  enum class Result {
    kModel,
    kPowerSupply,
    kCapIndexActual,
    kCapIndexMax,
    kCombPercActual,
    kAvailableCapacity
  };
  std::vector<std::string> ResultSamples(Result result) const;
  const std::string& AvailableCoolingText() const { return availableCooling_; }
  const std::string& AvailableHeatingText() const { return availableHeating_; }

  // -- The connection tree and the available units ----------------------------------------------
  // The system's node with everything below it, always shown fully expanded.
  const LTProjectTreeNode& Tree() const { return tree_; }
  // The indoor units of the project connected nowhere.
  const std::vector<LTUnconnectedRow>& Available() const { return available_; }
  Cls_QsDevicePlacement* SelectedNode() const { return selected_; }
  // A click on the tree (or another button's press, which selects the node under the pointer):
  // selects the node (null: none) and shows its error text.
  void SelectNode(Cls_QsDevicePlacement* placement);
  // Entering any control hides the error text, unless it is the reason of a system whose lengths
  // are entered by hand (its node cannot be clicked while the tree is locked).
  void EnterControl() { errorVisible_ = systemReason_; }
  const std::string& ErrorText() const { return errorText_; }
  // The header connection counts offered for a new header.
  const std::vector<int>& ConnectionChoices() const { return connectionChoices_; }
  int SelectedConnections() const { return selectedConnections_; }
  void ChooseConnections(int index);

  // Tree editing under the selected node (the system when none is selected); each returns
  // whether the project changed.
  bool AddBSBox();
  bool AddHeader();
  bool DeleteSelected();
  // Whether indoor units dragged from the source may be dropped onto the tree node of target
  // (the node under the pointer): target is the system or a box or header of it; from the tree
  // one connected unit of the system not already below target, from the list units of it.
  bool MayDrop(DragSource source, const std::vector<Cls_QsIndPlacement*>& units,
               const Cls_QsDevicePlacement* target) const;
  // The drop: refused with 10085 (a unit outside the model choice anywhere but on the system)
  // or 10045 (a full header); otherwise the units are connected below target at the end (the
  // list's in list order) and the selection runs on trial.
  bool Drop(DragSource source, const std::vector<Cls_QsIndPlacement*>& units,
            Cls_QsDevicePlacement* target);
  // A unit of the tree dropped onto the available list is disconnected and listed last.
  bool DropOnAvailableList(Cls_QsIndPlacement& unit);

  // -- Closing ------------------------------------------------------------------------------------
  // OK: checks in order and, when all passed, writes the system, posts it and keeps its values
  // as the defaults of new systems. False (the message shown, FocusedControl set) keeps the
  // dialog open with nothing written. Read-only: writes nothing.
  bool Accept();
  bool Validate() override;
  Control FocusedControl() const { return focused_; }
  // The options button: edits the system's options (read-only when the dialog is).
  bool EditPlacementOptions(const TOptionDialog& dialog);

  // Raised when what the controls show changed without an action of this dialog (the user's
  // display unit changed while the dialog is open).
  std::function<void()> onDisplay;

 private:
  void Open();
  void FillFamilies();
  void FillCombinations();
  void ClampMaxCombination();
  void ClampCombination();
  void TrialSelection();
  void WriteTrialValues();
  void ShowResults();
  // The error text after a trial: the locked system's reason, else the selected node's own.
  void RefreshErrorText();
  void RebuildTree();
  void RebuildAvailable();
  // The states that follow the tree and the model rather than each typed character: recomputed
  // on opening, after a family, the high-ratio box, the manual-piping switch or a tree edit.
  void UpdateControlStates();
  bool HighRatioPossible() const;
  bool TreeEditable() const;
  Cls_QsDevicePlacement* EditParent() const;
  bool InSystem(const Cls_QsDevicePlacement* placement) const;
  CTDimValue& Dim(DimField field) { return values_[static_cast<int>(field)]; }
  bool Refuse(Control control);
  bool RangeRefused(Control control, U_RepUnit dimension, double minimum, double maximum,
                    double value);

  Cls_QsProject& project_;
  Cls_QsOutPlacement& system_;
  LTOutdoorUnitList outdoorUnits_;
  int lMin_ = 100;
  int lMax_ = 100;
  double pipingBound_ = 10;
  double firstBranchBound_ = 10;
  bool opened_ = false;

  std::string name_;
  std::vector<std::string> series_;
  int selectedSeries_ = -1;
  std::vector<LTFamilyItem> families_;
  int selectedFamily_ = -1;
  std::vector<int> combinationItems_;
  std::string combinationText_;
  bool highVisible_ = false;
  bool highTicked_ = false;
  bool highEnabled_ = false;
  std::string maxText_;
  CTDimValue values_[4];
  Level level_ = Level::kSameLevel;
  bool locked_ = false;

  std::string model_;
  std::string capIndexActual_;
  std::string capIndexMax_;
  std::string combPercActual_;
  std::string powerSupply_;
  std::string availableCooling_;
  std::string availableHeating_;

  LTProjectTreeNode tree_;
  std::vector<LTUnconnectedRow> available_;
  Cls_QsDevicePlacement* selected_ = nullptr;
  std::string errorText_;
  bool errorVisible_ = false;
  bool systemReason_ = false;  // the error text is the locked system's own
  std::vector<int> connectionChoices_;
  int selectedConnections_ = -1;

  Control focused_ = Control::kNone;
};
