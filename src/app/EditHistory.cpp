#include "app/EditHistory.h"

#include <cstddef>

#include "i18n/ProgramLanguage.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/DbEngine.h"
#include "objectstore/MemDbEngine.h"

void CTEditHistory::Attach(CTDbEngine* engine, bool guarded) {
  engine_ = engine;
  depth_ = 0;
  names_.clear();
  if (auto* memory = dynamic_cast<CTMemDbEngine*>(engine_)) {
    // The history starts with the project as it stands.
    memory->CommitSteps();
    memory->SetMaxUndoSteps(kMaxSteps);
    // Saving is no step and ends no history.
    memory->SetKeepHistoryOnSave(true);
    // From here on every change of the project is made in an action.
    memory->SetHistoryGuarded(guarded);
  }
  savedStep_ = CurrentStep();
}

void CTEditHistory::Detach() {
  if (auto* memory = dynamic_cast<CTMemDbEngine*>(engine_)) memory->SetHistoryGuarded(false);
  engine_ = nullptr;
  depth_ = 0;
  names_.clear();
}

std::string LTActionName::Text() const {
  if (!verb) return text;
  std::string shown = UiText(*verb);
  if (subject.empty()) return shown;
  if (!quoted) return shown + " " + subject;
  // The guillemets in CP1251 (0xAB, 0xBB) for Russian, straight quotes for English.
  const bool english = ProgramLanguage() == kLanguageEnglish;
  return shown + (english ? " \"" : " \xAB") + subject + (english ? "\"" : "\xBB");
}

void CTEditHistory::BeginAction(const LTActionName& name, const LTRecordRef& subject, int kind) {
  if (!engine_) return;
  if (depth_++ > 0) {
    engine_->BeginTransaction(0, 0, 0, 0, true);
    return;
  }
  stepBefore_ = CurrentStep();
  changesBefore_ = engine_->ChangeCount();
  openStep_ = nextStep_++;
  openMerges_ = subject.recordId != 0;
  names_[openStep_] = name;
  // The step's number stands where the engine takes the text of its undo entry: the history
  // names its steps itself (names_).
  engine_->BeginTransaction(openStep_, kind, subject.recordId, subject.tableId, true);
}

void CTEditHistory::RenameAction(const LTActionName& name) {
  if (engine_ && depth_ > 0 && names_.count(openStep_) > 0) names_[openStep_] = name;
}

bool CTEditHistory::EndAction() {
  if (!engine_ || depth_ == 0) return false;
  engine_->EndTransaction();
  if (--depth_ > 0) return false;
  auto* memory = dynamic_cast<CTMemDbEngine*>(engine_);
  const bool changed =
      memory ? memory->LastTransactionChanged() : engine_->ChangeCount() != changesBefore_;
  // An action that changed nothing made no step and kept the steps that were undone; one that
  // changed the project ended them, and their names go.
  if (changed) {
    names_.erase(names_.upper_bound(stepBefore_), names_.lower_bound(openStep_));
  }
  // The oldest steps beyond the limit were folded into the project by the engine.
  if (CurrentStep() != openStep_) names_.erase(openStep_);
  while (names_.size() > static_cast<std::size_t>(kMaxSteps)) names_.erase(names_.begin());
  return changed;
}

bool CTEditHistory::CancelAction() {
  if (!engine_ || depth_ != 1 || openMerges_) return false;
  auto* memory = dynamic_cast<CTMemDbEngine*>(engine_);
  if (!memory) return false;
  depth_ = 0;
  names_.erase(openStep_);
  // Everything the action changed goes, and the steps that Redo would take stay.
  return memory->CancelTransaction();
}

int CTEditHistory::CurrentStep() const {
  int step = 0;
  if (engine_ && engine_->CanUndo(step)) return step;
  return 0;
}

bool CTEditHistory::CanUndo() const {
  int step = 0;
  return engine_ && depth_ == 0 && engine_->CanUndo(step) && step != 0;
}

bool CTEditHistory::CanRedo() const {
  int step = 0;
  return engine_ && depth_ == 0 && engine_->CanRedo(step) && step != 0;
}

std::string CTEditHistory::UndoName() const {
  int step = 0;
  if (!CanUndo() || !engine_->CanUndo(step)) return {};
  const auto it = names_.find(step);
  return it == names_.end() ? std::string() : it->second.Text();
}

std::string CTEditHistory::RedoName() const {
  int step = 0;
  if (!CanRedo() || !engine_->CanRedo(step)) return {};
  const auto it = names_.find(step);
  return it == names_.end() ? std::string() : it->second.Text();
}

bool CTEditHistory::Undo() {
  if (!CanUndo()) return false;
  engine_->Undo();
  return true;
}

bool CTEditHistory::Redo() {
  if (!CanRedo()) return false;
  engine_->Redo();
  return true;
}

void CTEditHistory::MarkSaved() {
  savedStep_ = CurrentStep();
  // Typing on after a save is a step of its own: undone, the project stands as saved.
  if (auto* memory = dynamic_cast<CTMemDbEngine*>(engine_)) memory->EndMerging();
}

bool CTEditHistory::AtSavedStep() const {
  return CurrentStep() == savedStep_;
}
