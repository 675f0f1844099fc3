// The screen's drawing backend, drawing into an image through the drawing surface.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "documents/VirtualCanvas.h"
#include "ui/QtCanvas.h"

namespace {

TEST(QtCanvas, DrawsThroughTheSurfaceWithTheCanvasColours) {
  QImage image(100, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CTQtCanvas backend(painter);
    CTVirtualCanvas canvas(backend);
    canvas.SetScale(0.5, 0.5);
    // A filled box in 0x00BBGGRR blue, outlined in red, at drawing (20, 20)-(100, 80).
    canvas.SetPen({kCanvasRed, 1, TPenStyle::kSolid});
    canvas.SetBrush({CanvasRgb(0, 0, 255), TBrushStyle::kSolid});
    canvas.Rectangle(20, 20, 100, 80);
    LTCanvasFont font;
    font.height = -12;
    canvas.SetFont(font);
    EXPECT_GT(canvas.TextWidth("Ind 1"), canvas.TextWidth("I"));
    // Drawing units: twice the device height at scale 0.5.
    EXPECT_NEAR(canvas.TextHeight(), 2.0 * backend.TextHeight("A"), 1e-9);
  }
  EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));  // the outline's corner
  EXPECT_EQ(image.pixelColor(30, 25), QColor(0, 0, 255));  // inside
  EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 255, 255));
  // Right and bottom are exclusive: the outline ends at 49, 39.
  EXPECT_EQ(image.pixelColor(49, 39), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(50, 40), QColor(255, 255, 255));
}

}  // namespace
