#pragma once
// Item pictures arrive as bytes of a JPEG or PNG file. picture/ decodes them
// with libjpeg-turbo and libpng into plain pixels, which become a QImage
// here without being copied. Anything else, a broken file or one over the
// size limit (kMaxPicturePixels, PictureSizeAllowed) gives a null image; bad
// bytes from a server never crash the program.
#include <QImage>
#include <QSize>
#include <string_view>

#include "picture/picture_decoding.h"

// With `fitTo` given, a JPEG may come out at 1/2, 1/4 or 1/8 of its size,
// as long as it still covers what a picture of its proportions fitted into
// `fitTo` needs: libjpeg scales while decoding, which costs a fraction of
// decoding the whole picture. The size limit applies to the picture's own
// size either way.
QImage DecodeImage(std::string_view bytes, QSize fitTo = QSize());
