#pragma once
// The Qt side of a DecodedPicture: a QImage (which, unlike a QPixmap, may be
// made on any thread), already fitted to the box it was decoded for.
#include <QImage>
#include <QSize>

#include "ui/picture_control.h"

struct DecodedPictureData {
  QImage image;
};

// `image` scaled down, smoothly and keeping its proportions, so that it fits
// `area` (device pixels); a picture that already fits is kept as it is.
QImage FitPictureToArea(const QImage& image, QSize area);
