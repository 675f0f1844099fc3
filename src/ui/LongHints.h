#pragma once

class QWidget;

// Gives the main window's controls their long hints (by object name): the status bar shows the
// hint of the control that has the focus.
void SetLongHints(QWidget& window);
