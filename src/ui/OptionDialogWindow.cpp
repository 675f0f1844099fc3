#include "ui/OptionDialogWindow.h"

TOptionDialog MakeOptionDialog(QWidget* /*parent*/) {
  return [](LTOptionChoice& /*choice*/) { return false; };
}
