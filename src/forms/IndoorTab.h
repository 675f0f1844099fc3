#pragma once

#include <vector>

#include "commands/IndoorCommands.h"
#include "report/IndoorRows.h"

class Cls_QsIndPlacement;

// The logic of the indoor tab, without its widgets: the rules of editing units together; the
// edits themselves are commands (commands/IndoorCommands.h). The desktop program's tab binds its
// list view to these and to the rows of report/IndoorRows.h.

// Whether the selected units may be edited together: all of one kind; otherwise error 10063 is
// shown and false returned.
bool MayEditTogether(const std::vector<Cls_QsIndPlacement*>& selected);
