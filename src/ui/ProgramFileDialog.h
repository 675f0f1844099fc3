#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// The program's file dialogs: Qt's own dialog, with its file list shown in the program's
// language whatever the desktop's locale (the kind of entry, "Папка" and "Файл json", and the
// dates as the program's language writes them).
struct LTProgramFileDialog {
  QString title;
  QString folder;     // where it opens
  QString filter;     // Qt's filter text (";;" between filters)
  QString suggested;  // the file name offered for saving
  QString defaultSuffix;
};

// The file chosen (an existing one for Open), or empty when cancelled.
QString ChooseProgramFile(QWidget* parent, QFileDialog::AcceptMode mode,
                          const LTProgramFileDialog& dialog);
// The folder chosen, or empty when cancelled.
QString ChooseProgramFolder(QWidget* parent, const QString& title, const QString& folder);

// Sets the dialog up as the program's dialogs are: its own (not the desktop's) dialog, with the
// file list in the program's language. Exposed for the tests.
void PrepareProgramFileDialog(QFileDialog& dialog);
