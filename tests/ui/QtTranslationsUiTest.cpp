// Qt's own texts in Russian: the translator where Qt's translations are installed, English
// without a complaint where they are not, and a look at the file chooser.
#include "ui/QtTranslations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <filesystem>
#include <string>

#include "i18n/ProgramLanguage.h"
#include "support/TestSupport.h"

namespace {

bool RussianInstalled() {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm"));
}

TEST(QtTranslations, AFolderWithoutThemLeavesQtInEnglish) {
  testsupport::TempDir dir;
  const int before = QApplication::instance()->findChildren<QTranslator*>().size();
  EXPECT_EQ(InstallQtTranslations(*QApplication::instance(), QString::fromStdString(dir.Path())),
            nullptr);
  EXPECT_EQ(QApplication::instance()->findChildren<QTranslator*>().size(), before);
}

// Qt's own texts are English: an English program installs no translation of them.
TEST(QtTranslations, OnlyTheRussianProgramTranslatesQt) {
  const int before = QApplication::instance()->findChildren<QTranslator*>().size();
  EXPECT_EQ(InstallQtTranslationsFor(kLanguageEnglish, *QApplication::instance()), nullptr);
  EXPECT_EQ(QApplication::instance()->findChildren<QTranslator*>().size(), before);
  if (!RussianInstalled()) GTEST_SKIP() << "Qt's Russian translations are not installed";
  QTranslator* translator = InstallQtTranslationsFor(kLanguageRussian, *QApplication::instance());
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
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
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.show();
  QApplication::processEvents();
  auto* buttons = chooser.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QStringList captions;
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

}  // namespace
