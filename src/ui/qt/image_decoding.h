#pragma once
// Item pictures arrive as bytes of a JPEG or PNG file. They are decoded with
// libjpeg-turbo and libpng straight into a QImage. Anything else, a broken
// file or one over the size limit gives a null image; bad bytes from a
// server never crash the program.
#include <QImage>
#include <string_view>

// Pictures past this many pixels are refused rather than allocated.
constexpr long long kMaxPicturePixels = 40LL * 1000 * 1000;

bool PictureSizeAllowed(long long width, long long height);

// With `fitTo` given, a JPEG may come out at 1/2, 1/4 or 1/8 of its size,
// as long as it still covers what a picture of its proportions fitted into
// `fitTo` needs: libjpeg scales while decoding, which costs a fraction of
// decoding the whole picture. The size limit applies to the picture's own
// size either way.
QImage DecodeImage(std::string_view bytes, QSize fitTo = QSize());
