#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;
class QTranslator;

// Qt's own texts (the file chooser, the standard buttons, the edit menus) in Russian: Qt's
// translation "qtbase_ru.qm" from the folder, by default the one Qt was installed with (on Debian
// the package qt6-translations-l10n puts it there). The translator belongs to the application.
// Where the file is missing or unreadable nothing is installed and Qt stays in English; the result
// is then null.
QTranslator* InstallQtTranslations(
    QCoreApplication& application,
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

// Qt's translations for the program language: Russian's as InstallQtTranslations installs them;
// for English nothing is installed, as Qt's own texts are English, and the result is null.
QTranslator* InstallQtTranslationsFor(
    int languageId, QCoreApplication& application,
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

// When the program language changes while the program runs: removes the translations these
// functions installed before and installs those of the language, as InstallQtTranslationsFor.
QTranslator* SwitchQtTranslations(
    int languageId, QCoreApplication& application,
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
