/*
 * Wraps decoded picture pixels in a QImage without copying them; the image frees the buffer with
 * delete[] through FreePixels.
 */
#include "ui/qt/image_decoding.h"

namespace {

void FreePixels(void* bytes) { delete[] static_cast<unsigned char*>(bytes); }

}  // namespace

QImage DecodeImage(std::string_view bytes, QSize fitTo) {
  const int fitWidth = fitTo.isEmpty() ? 0 : fitTo.width();
  const int fitHeight = fitTo.isEmpty() ? 0 : fitTo.height();
  PicturePixels pixels = DecodePicture(bytes, fitWidth, fitHeight);
  if (pixels.outcome != PictureOutcome::kDecoded) return QImage();
  // The image takes the decoded buffer over and frees it with its last copy.
  unsigned char* data = pixels.bytes.get();
  QImage image(data, pixels.width, pixels.height, static_cast<qsizetype>(pixels.stride),
               pixels.order == PixelOrder::kRgba ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888, FreePixels, data);
  // On a null image the decoded buffer keeps its pixels and frees them itself; ownership passes to
  // the image only after this check.
  if (image.isNull()) return QImage();
  pixels.bytes.release();
  return image;
}
