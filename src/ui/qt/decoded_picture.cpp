/*
 * Shrinks an image to fit a box; null images, empty boxes and fitting pictures return unchanged.
 */
#include "ui/qt/decoded_picture.h"

QImage FitPictureToArea(const QImage& image, QSize area) {
  if (image.isNull() || area.isEmpty()) return image;
  if (image.width() <= area.width() && image.height() <= area.height()) return image;
  return image.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
