/*
 * Runs project-level edits through CTCommand. An identity text edit is keyed to the project record
 * and to the control, so that consecutive edits of one field merge, and it finishes with
 * Finish(false).
 */
#include "commands/ProjectCommands.h"

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "commands/Command.h"
#include "design/model/QsProject.h"
#include "i18n/TextId.h"

bool EditIdentityText(CTQRNSolvoMainImpl& core, TQsControl control, const std::string& text) {
  if (!core.HasProject()) return false;
  // Typing into one field is one step.
  CTCommand command(core, EditName(TTextId::kActionEditProjectData),
                    {Cls_QsProject::kTableId, core.Project().RecordId()},
                    static_cast<int>(control) + 1);
  core.EditProjectIdentity(control, text);
  // The identity is no input of any check.
  return command.Finish(false);
}

bool ChooseRefrigerant(CTQRNSolvoMainImpl& core, std::size_t index) {
  // An index past the end of the catalogue's refrigerant list is refused without opening a
  // command.
  if (!core.HasProject() || index >= core.Refrigerants().size()) return false;
  CTCommand command(core, EditName(TTextId::kActionChooseRefrigerant));
  core.Project().ChangeRefrigerant(core.Refrigerants()[index].get(), core.OutdoorUnits());
  return command.Finish();
}
