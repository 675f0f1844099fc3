// Qt's own texts in Russian: the translator where Qt's translations are installed, English
// without a complaint where they are not, and a look at the file chooser.
#include "ui/QtTranslations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <filesystem>
#include <string>

#include "i18n/ProgramLanguage.h"
#include "support/TestSupport.h"
#include "ui/ProgramFileDialog.h"

namespace {

// True only where Qt's translations folder, as reported by QLibraryInfo, holds qtbase_ru.qm. Tests
// that need Russian skip without it.
bool RussianInstalled() {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm"));
}

TEST(QtTranslations, AFolderWithoutThemLeavesQtInEnglish) {
  testsupport::TempDir dir;
  // Counts the QTranslator objects parented to the application, so any translator installed by the
  // call shows up as one more.
  const int before = QApplication::instance()->findChildren<QTranslator*>().size();
  // An empty temporary folder has no translation files, so nothing is loaded and nullptr comes
  // back.
  EXPECT_EQ(InstallQtTranslations(*QApplication::instance(), QString::fromStdString(dir.Path())),
            nullptr);
  EXPECT_EQ(QApplication::instance()->findChildren<QTranslator*>().size(), before);
}

// Qt's own texts are English: an English program installs no translation of them.
TEST(QtTranslations, OnlyTheRussianProgramTranslatesQt) {
  const int before = QApplication::instance()->findChildren<QTranslator*>().size();
  // English needs no translation of Qt. This part runs before the skip, so it is checked even
  // where Russian is absent.
  EXPECT_EQ(InstallQtTranslationsFor(kLanguageEnglish, *QApplication::instance()), nullptr);
  EXPECT_EQ(QApplication::instance()->findChildren<QTranslator*>().size(), before);
  if (!RussianInstalled()) GTEST_SKIP() << "Qt's Russian translations are not installed";
  QTranslator* translator = InstallQtTranslationsFor(kLanguageRussian, *QApplication::instance());
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
  // The translator is removed from the application before it is deleted.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

TEST(QtTranslations, TheFileChooserSpeaksRussianWhereTheyAreInstalled) {
  if (!RussianInstalled()) GTEST_SKIP() << "Qt's Russian translations are not installed";
  QTranslator* translator = InstallQtTranslations(*QApplication::instance());
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));

  // The chooser the program opens on this platform, Qt's own widgets.
  QFileDialog chooser(nullptr, QString::fromUtf8("Сохранить Проект"));
  // Qt's widget-based dialog is forced, so its QDialogButtonBox can be found among the children.
  // AcceptSave gives the Save button.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.show();
  QApplication::processEvents();
  auto* buttons = chooser.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QStringList captions;
  // The mnemonic ampersands are stripped and the list sorted, so the comparison ignores button
  // order and accelerator marks.
  for (QAbstractButton* button : buttons->buttons()) captions << button->text().remove('&');
  captions.sort();
  EXPECT_EQ(captions, (QStringList{QString::fromUtf8("Отмена"), QString::fromUtf8("Сохранить")}));
  const std::string artifacts = QRN_UI_ARTIFACTS;
  std::filesystem::create_directories(artifacts);
  chooser.grab().toImage().save(QString::fromStdString(artifacts + "/file-dialog.png"));
  chooser.reject();
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

// The file list words the kind of an entry and writes its date in the program's language,
// whatever the desktop's locale: the dialog's own model (Qt's) would say "Folder" and write the
// desktop's dates.
TEST(QtTranslations, TheFileListSpeaksTheProgramsLanguage) {
  testsupport::TempDir dir;
  // One folder and one JSON file give the listed directory exactly two rows.
  std::filesystem::create_directories(dir.File("plans"));
  testsupport::WriteFile(dir.File("office.json"), "{}");
  const QLocale desktop;
  // The desktop locale is saved and the default set to US English. Russian kinds and dates can
  // then only come from the program's preparation of the dialog. The desktop locale is restored at
  // the end.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QFileDialog chooser;
  PrepareProgramFileDialog(chooser);
  chooser.setDirectory(QString::fromStdString(dir.Path()));
  chooser.show();
  QAbstractItemModel* list = chooser.proxyModel();
  ASSERT_NE(list, nullptr);
  const auto* files =
      qobject_cast<const QFileSystemModel*>(static_cast<QAbstractProxyModel*>(list)->sourceModel());
  ASSERT_NE(files, nullptr);
  const QModelIndex folder = static_cast<QAbstractProxyModel*>(list)->mapFromSource(
      files->index(QString::fromStdString(dir.Path())));
  // QFileSystemModel reads directories in the background. This loop polls up to 100 times, for 20
  // ms each (about 2 s), until both rows have arrived.
  for (int i = 0; i < 100 && list->rowCount(folder) < 2; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_EQ(list->rowCount(folder), 2);
  QStringList kinds;
  for (int row = 0; row < 2; ++row) {
    // In QFileSystemModel's column order, column 2 is the kind and column 3 is the modification
    // date.
    kinds << list->index(row, 2, folder).data().toString();
    const QModelIndex source =
        static_cast<QAbstractProxyModel*>(list)->mapToSource(list->index(row, 3, folder));
    // The expected date is the source model's lastModified for that row, formatted in Russian
    // short format.
    EXPECT_EQ(list->index(row, 3, folder).data().toString(),
              QLocale(QLocale::Russian, QLocale::Russia)
                  .toString(files->lastModified(source), QLocale::ShortFormat));
  }
  kinds.sort();
  EXPECT_EQ(kinds, (QStringList{QString::fromUtf8("Папка"), QString::fromUtf8("Файл json")}));
  chooser.reject();
  QLocale::setDefault(desktop);
}

}  // namespace
