#pragma once

#include <QDialog>

struct LTAboutBox;

// Help → About: the program's icon beside its name and the lines of AboutBoxTexts, with OK.
class TAboutWindow : public QDialog {
 public:
  explicit TAboutWindow(const LTAboutBox& texts, QWidget* parent = nullptr);
};
