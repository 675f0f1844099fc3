#pragma once

#include "design/model/PlacementOptions.h"

class QWidget;

// The option dialog as a modal window over parent: the function the placement dialogs and the
// tabs hand to EditOptions and EditOptionsOfMany.
TOptionDialog MakeOptionDialog(QWidget* parent);
