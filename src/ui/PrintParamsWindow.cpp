/*
 * Shows the print parameters dialog over a TDlgPrintParams logic object it refers to: three
 * editable distributor lines and a logo group with a preview, the logo's file name, its width and
 * height, and Browse and Clear buttons. Browse and Clear act through the logic, and then ShowLogo
 * redraws everything the logo affects; the file name is also refitted on every resize. OK writes
 * the lines into the logic and closes the dialog only when the logic accepts.
 */
#include "ui/PrintParamsWindow.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <algorithm>

#include "i18n/BasicDialog.h"
#include "i18n/DialogCaptions.h"
#include "ui/MessageBoxDialog.h"
#include "ui/QtText.h"

namespace {

// The preview's picture: a bitmap logo as it is, a metafile logo as an empty frame of its size
// (the preview shows where it goes).
QPixmap LogoPixmap(const LTDocPicture& picture, int width, int height) {
  // A bitmap with a positive width is read as 32-bit ARGB with four bytes per pixel and stretched
  // to exactly the given size; any other picture gives a white pixmap of that size.
  if (picture.kind == LTDocPicture::TKind::kBitmap && picture.bitmap.width > 0) {
    QImage image(reinterpret_cast<const uchar*>(picture.bitmap.pixels.data()), picture.bitmap.width,
                 picture.bitmap.height, picture.bitmap.width * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(
        image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  QPixmap frame(width, height);
  frame.fill(Qt::white);
  return frame;
}

}  // namespace

TPrintParamsWindow::TPrintParamsWindow(TDlgPrintParams& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  const TDlgPrintParams::LTCaptions captions = TDlgPrintParams::Captions();
  setFont(DialogFont());
  setWindowTitle(FromProgramText(captions.window));

  auto* distributor = new QGroupBox(FromProgramText(captions.distributor));
  distributor->setObjectName(QStringLiteral("Grb_Distrib"));
  auto* lineForm = new QFormLayout(distributor);
  // Three line edits, each at least 48 average characters wide; lines_ keeps them by index so that
  // accept can write line i back to the logic.
  for (int i = 0; i < 3; ++i) {
    auto* edit = new QLineEdit(FromProgramText(logic_.Line(i)));
    edit->setObjectName(QStringLiteral("Txt_Line%1").arg(i + 1));
    edit->setToolTip(FromProgramText(captions.lineHints[static_cast<std::size_t>(i)]));
    edit->setMinimumWidth(QFontMetrics(edit->font()).averageCharWidth() * 48);
    lineForm->addRow(FromProgramText(captions.lineLabels[static_cast<std::size_t>(i)]), edit);
    lines_[static_cast<std::size_t>(i)] = edit;
  }

  auto* logo = new QGroupBox(FromProgramText(captions.logo));
  logo->setObjectName(QStringLiteral("Grb_Logo"));
  preview_ = new QLabel;
  preview_->setObjectName(QStringLiteral("Pbx_Logo"));
  preview_->setMinimumSize(200, 80);
  preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  fileName_ = new QLabel;
  fileName_->setObjectName(QStringLiteral("Lbl_FileName"));
  fileName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long path never widens the dialog: it is shortened to the room the group gives.
  fileName_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  width_ = new QLabel;
  width_->setObjectName(QStringLiteral("Lbl_Width"));
  height_ = new QLabel;
  height_->setObjectName(QStringLiteral("Lbl_Height"));
  const QString maximum = FromProgramText(captions.maximum);
  auto* sizes = new QFormLayout;
  sizes->addRow(FromProgramText(captions.fileName), fileName_);
  auto* widthRow = new QHBoxLayout;
  widthRow->addWidget(width_);
  widthRow->addWidget(
      new QLabel(maximum + " " + QString::fromStdString(TDlgPrintParams::WidthMaxLabel())));
  widthRow->addStretch();
  sizes->addRow(FromProgramText(captions.width), widthRow);
  auto* heightRow = new QHBoxLayout;
  heightRow->addWidget(height_);
  heightRow->addWidget(
      new QLabel(maximum + " " + QString::fromStdString(TDlgPrintParams::HeightMaxLabel())));
  heightRow->addStretch();
  sizes->addRow(FromProgramText(captions.height), heightRow);
  sizes->addRow(new QLabel(FromProgramText(captions.sizeNote)));
  auto* browse = new QPushButton(FromProgramText(captions.browse));
  browse->setObjectName(QStringLiteral("Btn_Browse"));
  clear_ = new QPushButton(FromProgramText(captions.clear));
  clear_->setObjectName(QStringLiteral("Btn_Clear"));
  auto* logoButtons = new QHBoxLayout;
  logoButtons->addWidget(browse);
  logoButtons->addWidget(clear_);
  logoButtons->addStretch();
  auto* logoLayout = new QVBoxLayout(logo);
  logoLayout->addWidget(preview_);
  logoLayout->addLayout(sizes);
  logoLayout->addLayout(logoButtons);
  connect(browse, &QPushButton::clicked, this, [this] {
    logic_.Browse();
    ShowLogo();
  });
  connect(clear_, &QPushButton::clicked, this, [this] {
    logic_.Clear();
    ShowLogo();
  });

  QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(distributor);
  layout->addWidget(logo);
  layout->addWidget(buttons);
  // RefreshPreview comes before ShowLogo so that the preview reflects the logo the logic holds
  // when the dialog opens.
  logic_.RefreshPreview();
  ShowLogo();
}

void TPrintParamsWindow::resizeEvent(QResizeEvent* event) {
  // The base handler runs first, and then the file name is refitted to the label's new width.
  QDialog::resizeEvent(event);
  FitFileName();
}

void TPrintParamsWindow::FitFileName() {
  const QString full = QString::fromStdString(logic_.LogoFile());
  // The full path is shown when it fits the label; otherwise the shortened path is shown with the
  // full one as its tooltip, and the tooltip is cleared once the path fits again.
  const bool fits = fileName_->fontMetrics().horizontalAdvance(full) <= fileName_->width();
  fileName_->setText(fits ? full : QString::fromStdString(ShortenFilePath(logic_.LogoFile())));
  fileName_->setToolTip(fits ? QString() : full);
}

void TPrintParamsWindow::ShowLogo() {
  FitFileName();
  width_->setText(FromProgramText(logic_.WidthLabel()));
  height_->setText(FromProgramText(logic_.HeightLabel()));
  clear_->setEnabled(logic_.ClearEnabled());
  const auto& picture = logic_.PreviewPicture();
  // No picture, or an empty one, clears the preview, while the labels above still show the logic's
  // values.
  if (!picture || picture->Empty()) {
    preview_->clear();
    return;
  }
  // Uses the screen's logical DPI, or 96 when it reports none.
  const auto [w, h] = TDlgPrintParams::PreviewSize(picture->width, picture->height,
                                                   logicalDpiX() > 0 ? logicalDpiX() : 96);
  // A logo far beyond the size limit (which OK refuses) is previewed no larger than a screen.
  constexpr int kLargestPreview = 1000;
  // Each side is clamped on its own to 1..1000 pixels, so a 3000 × 500 preview becomes 1000 × 500
  // and a zero side becomes 1.
  preview_->setPixmap(
      LogoPixmap(*picture, std::clamp(w, 1, kLargestPreview), std::clamp(h, 1, kLargestPreview)));
}

void TPrintParamsWindow::accept() {
  // The lines are written before Accept, so they stay in the logic even when it refuses; a refusal
  // leaves the dialog open.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    logic_.SetLine(static_cast<int>(i), ToProgramText(lines_[i]->text()));
  }
  if (!logic_.Accept()) return;
  QDialog::accept();
}
