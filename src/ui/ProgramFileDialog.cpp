/*
 * Builds the program's file and folder dialogs on Qt's own file dialog, with a proxy over its file
 * system model that rewrites the size, kind and date columns in the program's language.
 * PrepareProgramFileDialog installs the proxy and sizes the window and the columns.
 * ChooseProgramFile and ChooseProgramFolder each prepare a dialog on the stack, run it modally and
 * return the first selected path, or an empty string on cancel.
 */
#include "ui/ProgramFileDialog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QSize>
#include <QStringList>
#include <QTreeView>

#include "i18n/ProgramLanguage.h"
#include "i18n/ProgramTexts.h"
#include "ui/QtText.h"

namespace {

// The file list's columns as Qt's file system model has them.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Qt words the kind of an entry and writes its date in the desktop's locale; this proxy words
// them in the program's language.
class TProgramFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // Only the display text of the size, kind and date columns is reworded; the name column, other
  // roles and a source that is not a QFileSystemModel pass through unchanged.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || index.column() < kSizeColumn || index.column() > kDateColumn) {
      return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    if (index.column() == kSizeColumn) {
      if (info.isDir()) return QString();
      return ProgramLocale().formattedDataSize(files->size(source));
    }
    if (index.column() == kDateColumn) {
      return ProgramLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
    // The kind column has three cases: folders, files without a suffix, and files worded with
    // their suffix, so "data.json" gets the kind text built from "json".
    if (info.isDir()) return UiString(TTextId::kFileKindFolder);
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return UiString(TTextId::kFileKindFile);
    return FromProgramText(UiText(TTextId::kFileKindOfType, {ToProgramText(suffix)}));
  }

 private:
  // English gives the United Kingdom's locale; every other program language gives the Russian one.
  static QLocale ProgramLocale() {
    return ProgramLanguage() == kLanguageEnglish ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                 : QLocale(QLocale::Russian, QLocale::Russia);
  }
};

}  // namespace

void PrepareProgramFileDialog(QFileDialog& dialog) {
  // Must be set: Qt applies a proxy model only to its own dialog, never to the desktop's native
  // one.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setProxyModel(new TProgramFileList(&dialog));
  // Room for long names and whole dates.
  const QFontMetrics metrics(dialog.font());
  // Never smaller than the dialog's own size hint; with 7-pixel characters and 16-pixel lines it
  // asks for at least 770 × 448.
  dialog.resize(
      dialog.sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 110, metrics.height() * 28)));
  for (QTreeView* details : dialog.findChildren<QTreeView*>()) {
    // The widths fit a sample date and a sample kind text in the dialog's font, plus 24 pixels of
    // margin.
    details->header()->resizeSection(
        kDateColumn, metrics.horizontalAdvance(QStringLiteral("88.88.8888 88:88")) + 24);
    details->header()->resizeSection(kTypeColumn,
                                     metrics.horizontalAdvance(QStringLiteral("Файл json")) + 24);
  }
}

QString ChooseProgramFile(QWidget* parent, QFileDialog::AcceptMode mode,
                          const LTProgramFileDialog& shown) {
  QFileDialog dialog(parent, shown.title, shown.folder, shown.filter);
  PrepareProgramFileDialog(dialog);
  dialog.setAcceptMode(mode);
  // Open accepts only an existing file; Save accepts any name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  if (!shown.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(shown.defaultSuffix);
  if (!shown.suggested.isEmpty()) dialog.selectFile(shown.suggested);
  // Cancel, or an accepted dialog with nothing selected, gives an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString ChooseProgramFolder(QWidget* parent, const QString& title, const QString& folder) {
  QFileDialog dialog(parent, title, folder);
  PrepareProgramFileDialog(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  // Only folders are listed.
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}
