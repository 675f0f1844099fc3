// qrnsolvo: the desktop program. An optional argument names a project file to open.
//
// With QRN_STARTUP_PROBE set in the environment the program prints, once the main window has
// been shown and painted with the project in it, the wall-clock time of that moment
// ("window-painted-ns: N", nanoseconds since the epoch) and quits: the start-up measurement
// (bench/window-startup.sh) subtracts the time it started the process at.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "app/RecoveryFile.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/ProgramLanguage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "ui/DesktopIntegration.h"
#include "ui/MainWindow.h"
#include "ui/ProjectImages.h"
#include "ui/QtMessageUi.h"
#include "ui/QtTranslations.h"

namespace {

// Reports the first paint of the window it watches and ends the program.
class TStartUpProbe : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      // After the paint itself, when the window is on screen and filled.
      QTimer::singleShot(0, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("window-painted-ns: %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QRN Solvo"));
  // The language the preferences choose, set before the first text is shown: the start-up's own
  // messages (the catalogue check, a project named on the command line) come in it too. The core
  // loads the whole set, with the same choice, at its start-up.
  SetProgramLanguage(LanguageOfChoice(CTPreferences::StoredLanguage(CTSettingsStore::Process())));
  // Qt's file chooser and standard buttons in Russian where Qt's translations are installed; in
  // English they are Qt's own.
  InstallQtTranslationsFor(ProgramLanguage(), application);
  QApplication::setWindowIcon(ProgramIcon());
  RegisterBuiltinMessages();
  CTQtMessageUi messages;
  CTScopedMessageUi scopedMessages(messages);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  // The window is the core's front end and works on the core, so the core comes first.
  // Every start installs the program into the user's desktop (menu entries, file type).
  const std::unique_ptr<CTInstallation> installation = MakeDesktopInstallation();
  CTQRNSolvoMainImpl core(nullptr, installation.get());
  TFrmQRNSolvoMain window(core);
  core.SetFrontEnd(&window);
  messages.SetParent(&window);
  if (core.StartUp(arguments, RunningProgramPath()) != TStartUpResult::kRunning) return 0;
  window.RefreshState();
  TStartUpProbe probe;
  const bool probing = std::getenv("QRN_STARTUP_PROBE") != nullptr;
  if (probing) window.installEventFilter(&probe);
  window.show();
  // The open project is copied to the user's state folder while it has unsaved changes; a copy
  // a crash or a kill left is offered once the window is up.
  QTimer recoveryClock;
  if (!probing && core.EnableRecovery(CTRecoveryFile::DefaultFolder())) {
    QTimer::singleShot(0, &window, [&core, &window] {
      if (core.OfferRecovery()) window.RefreshState();
    });
    QObject::connect(&recoveryClock, &QTimer::timeout, &window, [&core] { core.RecoveryIdle(); });
    recoveryClock.start(10'000);
  }
  const int result = QApplication::exec();
  // A measured run leaves the project as it found it, without asking.
  if (probing) core.SetModified(false);
  core.SetFrontEnd(nullptr);
  return result;
}
