#pragma once

#include <cstddef>
#include <string>

#include "app/FrontEnd.h"

class CTQRNSolvoMainImpl;

// The edits of the project's own data, each one command (Command.h).

// Stores an identity text (the project's name, reference, client's name or address), trimmed,
// and withdraws an award the change invalidates. Consecutive edits of one field are one step.
// Whether the project changed.
bool EditIdentityText(CTQRNSolvoMainImpl& core, TQsControl control, const std::string& text);
// Makes the refrigerant of the catalogue's list at index the project's: the placements are
// fitted to it and the project checked again. Whether the project changed.
bool ChooseRefrigerant(CTQRNSolvoMainImpl& core, std::size_t index);
