/*
 * Installs Qt's own Russian translation into the application, and when the language changes,
 * removes the translators installed here by their object name before installing again.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "i18n/ProgramLanguage.h"

namespace {

// The name the translators installed here carry, so that a change of language finds them.
const QString kQtTranslatorName = QStringLiteral("QRN_QtTranslations");

}  // namespace

QTranslator* InstallQtTranslations(QCoreApplication& application, const QString& folder) {
  auto* translator = new QTranslator(&application);
  translator->setObjectName(kQtTranslatorName);
  // The language of the program's texts, whatever the desktop's locale.
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  // load tries file names built from "qtbase", "_" and the locale's UI languages in the folder; a
  // translator that loaded but could not be installed is dropped just like a missing file.
  if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    // Deleting it also takes it out of the application's children, so SwitchQtTranslations never
    // finds it.
    delete translator;
    return nullptr;
  }
  return translator;
}

QTranslator* InstallQtTranslationsFor(int languageId, QCoreApplication& application,
                                      const QString& folder) {
  if (languageId != kLanguageRussian) return nullptr;
  return InstallQtTranslations(application, folder);
}

QTranslator* SwitchQtTranslations(int languageId, QCoreApplication& application,
                                  const QString& folder) {
  // Only direct children named kQtTranslatorName are found, so translators installed elsewhere
  // stay.
  for (QTranslator* installed :
       application.findChildren<QTranslator*>(kQtTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  return InstallQtTranslationsFor(languageId, application, folder);
}
