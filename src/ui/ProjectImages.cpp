/*
 * Turns the program's SVG resources into icons that stay sharp at any size. Renderer loads each
 * listed image on first use and keeps it for the rest of the run. TImageEngine paints an image,
 * and optionally a state image over its corner, straight from those renderers whenever Qt asks for
 * the icon at some size. The program's own icon is drawn separately from its SVG at fixed square
 * sizes.
 */
#include "ui/ProjectImages.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>
#include <memory>

namespace {

constexpr std::array<const char*, 20> kImageFiles = {
    "bs-box",
    "indoor",
    "available",
    "error",
    "indoor-manual",
    "outdoor-recovery",
    "outdoor-cooling",
    "outdoor-heatpump",
    "central-controller",
    "warning",
    "project",
    "header",
    "ventilation-dx",
    "ventilation-dx-manual",
    "adapter-device",
    "ventilation-reclaim",
    "level-outdoor-higher",
    "level-same",
    "level-outdoor-lower",
    "piping-lengths",
};

// Null for an index outside the list, so -1 gives null, and for a file that cannot be read; a
// failed renderer stays cached, so that file is not read again.
QSvgRenderer* Renderer(int index) {
  static std::array<std::unique_ptr<QSvgRenderer>, kImageFiles.size()> renderers;
  if (index < 0 || index >= static_cast<int>(kImageFiles.size())) return nullptr;
  auto& renderer = renderers[static_cast<std::size_t>(index)];
  if (!renderer) {
    renderer = std::make_unique<QSvgRenderer>(
        QStringLiteral(":/images/%1.svg").arg(QLatin1String(kImageFiles[index])));
  }
  return renderer->isValid() ? renderer.get() : nullptr;
}

// Paints the image, and the state image at half size in its lower right corner, into any
// rectangle: the icon stays sharp at every size and device pixel ratio.
class TImageEngine : public QIconEngine {
 public:
  TImageEngine(int index, int stateImage) : index_(index), state_(stateImage) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    if (QSvgRenderer* image = Renderer(index_)) image->render(painter, rect);
    if (QSvgRenderer* state = Renderer(state_)) {
      // The state image takes just over half the side: for a 16-pixel rect at 0 the side is 9,
      // drawn from 7 to 15, flush with the right and bottom edges.
      const int side = (rect.width() + 1) / 2 + 1;
      state->render(painter, QRectF(rect.right() + 1 - side, rect.bottom() + 1 - side, side, side));
    }
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A transparent ground keeps the parts the SVG leaves empty see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new TImageEngine(index_, state_); }

 private:
  int index_;
  int state_;
};

}  // namespace

QIcon ProjectImage(int index) {
  return ProjectImageWithState(index, -1);
}

QIcon ProjectImageWithState(int index, int stateImage) {
  // A missing base image gives an empty icon rather than an engine that paints nothing.
  if (!Renderer(index)) return {};
  return QIcon(new TImageEngine(index, stateImage));
}

QImage ProgramIconImage(int side) {
  QSvgRenderer renderer(QStringLiteral(":/images/program.svg"));
  if (!renderer.isValid()) return {};
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The whole SVG is drawn over the full side × side image.
  renderer.render(&painter);
  painter.end();
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
    const QImage image = ProgramIconImage(side);
    // One size that fails to draw empties the whole icon.
    if (image.isNull()) return {};
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
