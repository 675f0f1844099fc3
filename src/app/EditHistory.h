#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "i18n/TextId.h"
#include "objectstore/RecordRef.h"

class CTDbEngine;

// The name of a step as the Edit menu shows it ("удалить 1.03 Переговорная"): a verb of the
// program's table of texts and what it acts on, the user's own text. The verb is looked up when
// the name is shown, so that the history reads in the language chosen since; a name given as a
// text stays as it is.
struct LTActionName {
  LTActionName() = default;
  LTActionName(std::string fixed) : text(std::move(fixed)) {}
  LTActionName(const char* fixed) : text(fixed) {}
  explicit LTActionName(TTextId verbId, std::string subjectName = {}, bool quotedSubject = false)
      : verb(verbId), subject(std::move(subjectName)), quoted(quotedSubject) {}

  // The name in the program language of the moment.
  std::string Text() const;

  std::optional<TTextId> verb;
  std::string subject;
  // The subject in the quotes of the program language («Серверная», "Server room"): a name that
  // is not a placement's, told apart from a unit of the same name by the verb and the quotes.
  bool quoted = false;
  std::string text;
};

// The user's actions on the open project as steps that can be undone and redone. An action is
// one transaction of the project database: the changes it makes and the values recalculation
// derives from them (derived data joins the step it follows), so undoing it restores the project
// as it was before. The history keeps each step's name for the menu ("удалить 1.03
// Переговорная"), at most kMaxSteps steps, and the step at which the project was last saved, so
// that undoing back to it leaves the project unmodified.
//
// An action that changes nothing makes no step and leaves the redo steps alone. A change made
// outside an action is a programming error (CTMemDbEngine::SetHistoryGuarded): refused in the
// debug and test builds, and in a release build it commits every step (the engine folds its
// layers, with a line on the error stream), which ends the history safely rather than mixing
// the change into an older step.
class CTEditHistory {
 public:
  static constexpr int kMaxSteps = 200;

  // A new history on the project database's engine (null: none), as after opening a project.
  // A guarded history takes every change of the project in an action: a change outside one is a
  // programming error (CTMemDbEngine::SetHistoryGuarded).
  void Attach(CTDbEngine* engine, bool guarded = false);
  // Ends the history while its engine still stands: the project is then made or checked outside
  // the user's edits (a design built into it, the command line's batch work), with no steps
  // and no guard on changes outside actions, until a history is attached again.
  void Detach();

  // Brackets one user action. Actions nest: an inner one joins the outer one's step. An action
  // with a subject (a record and a kind of edit) joins the step before it when that step had the
  // same subject, so that typing into one field is one step, not one per key.
  void BeginAction(const LTActionName& name, const LTRecordRef& subject = {}, int kind = 0);
  // Ends the innermost action; for the outermost, whether the action changed the project (an
  // action that changed nothing leaves no step and keeps the steps Redo would take).
  bool EndAction();
  // Ends the open outermost action and takes back what it changed, leaving neither a step nor
  // anything to redo: a dialog cancelled after it changed the project while it was open. False
  // when there was nothing to take back (or the action is nested or joined the step before
  // it, which cannot be taken back alone); the caller shows the project as it then stands.
  bool CancelAction();
  // Names the open outermost action anew: its subject may be known only once the dialog it
  // opens is confirmed (a room added under the name typed in it).
  void RenameAction(const LTActionName& name);

  // Whether a user action is open, and whether more than one (an action inside another).
  bool InAction() const { return depth_ > 0; }
  bool InNestedAction() const { return depth_ > 1; }
  // The engine the history runs on (null: none).
  CTDbEngine* Engine() const { return engine_; }

  bool CanUndo() const;
  bool CanRedo() const;
  // The name of the step that Undo / Redo would take; empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;
  // Undoes or redoes one step in the database; the caller reloads what it shows.
  bool Undo();
  bool Redo();

  // The project now stands as saved in its file.
  void MarkSaved();
  // Whether the project stands as it was saved (or opened), as far as the history can tell.
  bool AtSavedStep() const;

 private:
  int CurrentStep() const;

  CTDbEngine* engine_ = nullptr;
  int nextStep_ = 1;
  int depth_ = 0;
  int openStep_ = 0;         // the step of the outermost open action
  bool openMerges_ = false;  // the outermost open action may join the step before it
  int stepBefore_ = 0;       // the step the history stood at when the outermost action began
  std::uint64_t changesBefore_ = 0;
  int savedStep_ = 0;
  std::map<int, LTActionName> names_;
};

// One user action for the lifetime of the object.
class CTUserAction {
 public:
  CTUserAction(CTEditHistory& history, const LTActionName& name, const LTRecordRef& subject = {},
               int kind = 0)
      : history_(history) {
    history_.BeginAction(name, subject, kind);
  }
  ~CTUserAction() { history_.EndAction(); }
  CTUserAction(const CTUserAction&) = delete;
  CTUserAction& operator=(const CTUserAction&) = delete;

 private:
  CTEditHistory& history_;
};
