/*
 * Shows one image scaled to fit the frame's contents, keeping its proportions, centred.
 */
#include "ui/qt/picture_box.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); }

void PictureBox::SetImage(const QImage& image) {
  image_ = image;
  update();
}

// Contents size times the device pixel ratio, e.g. 200x100 at ratio 1.5 gives 300x150.
QSize PictureBox::PictureArea() const { return contentsRect().size() * devicePixelRatioF(); }

void PictureBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (image_.isNull()) return;
  QRect area = contentsRect();
  // An image 400x200 shown in a 100x100 area becomes 100x50.
  QSize shown = image_.deviceIndependentSize().toSize().scaled(area.size(), Qt::KeepAspectRatio);
  QRect target(QPoint(0, 0), shown);
  target.moveCenter(area.center());
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image_);
}
