/*
 * Builds the desktop installer. The desktop entry and the MIME package come from embedded
 * resources by name, the scalable icon comes from the Qt resource file, and PNG icons are drawn by
 * IconPng at whatever side the installer asks for. When all three texts are present it returns a
 * CTDesktopInstallation for the environment's folders; otherwise it returns a plain
 * CTInstallation.
 */
#include "ui/DesktopIntegration.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/DesktopInstallation.h"
#include "platform/Resources.h"
#include "ui/ProjectImages.h"

namespace {

constexpr const char* kIconResource = ":/images/program.svg";

std::string ResourceText(std::string_view name) {
  const std::optional<std::string_view> bytes = CTResources::Find(name);
  // A missing resource gives an empty string, which MakeDesktopInstallation treats as absent.
  return bytes ? std::string(*bytes) : std::string();
}

// The program's icon as a PNG of side × side pixels; empty when it cannot be drawn.
std::string IconPng(int side) {
  const QImage image = ProgramIconImage(side);
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return png.toStdString();
}

}  // namespace

std::unique_ptr<CTInstallation> MakeDesktopInstallation() {
  LTInstallContent content;
  content.desktopEntry = ResourceText("INSTALL_DESKTOP_ENTRY");
  content.mimePackage = ResourceText("INSTALL_MIME_PACKAGE");
  QFile icon(QString::fromLatin1(kIconResource));
  if (icon.open(QIODevice::ReadOnly)) content.scalableIcon = icon.readAll().toStdString();
  // The function itself is stored, so pictures are drawn only at the sizes the installer asks for.
  content.pngIcon = IconPng;
  // A program built without its installation texts installs nothing rather than half.
  if (content.desktopEntry.empty() || content.mimePackage.empty() || content.scalableIcon.empty())
    return std::make_unique<CTInstallation>();
  return std::make_unique<CTDesktopInstallation>(LTInstallPlaces::FromEnvironment(),
                                                 std::move(content));
}

std::string RunningProgramPath() {
  return QCoreApplication::applicationFilePath().toStdString();
}
