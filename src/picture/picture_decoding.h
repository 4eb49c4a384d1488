#pragma once
// Item pictures arrive as the bytes of a JPEG or PNG file from a server we
// do not control. They are decoded here with libjpeg-turbo and libpng into
// plain pixels, four bytes a pixel; anything else, a broken file or one over
// the size limit gives no picture, and no bytes may crash the program, hang
// it or make it allocate more than the limit allows. Nothing here knows of
// Qt: ui/qt wraps the pixels into a QImage without copying them.
#include <cstddef>
#include <memory>
#include <string_view>

// Pictures past this many pixels are refused before anything is decoded.
constexpr long long kMaxPicturePixels = 40LL * 1000 * 1000;

bool PictureSizeAllowed(long long width, long long height);

// A JPEG of more scans than this is refused as it reaches the next one:
// each scan runs over the whole picture, and real pictures have about ten.
constexpr int kMaxJpegScans = 100;

enum class PictureOutcome {
  kDecoded,
  kNotAPicture,  // neither a JPEG nor a PNG signature
  kTooLarge,     // a header past kMaxPicturePixels (or of no size at all)
  kBroken,       // the decoder gave up: damaged data, a kind of picture it cannot show (CMYK), too many scans
};

// Byte order of each pixel in memory. JPEGs have no alpha channel; their
// fourth byte is 0xFF.
enum class PixelOrder { kRgbx, kRgba };

struct PicturePixels {
  PictureOutcome outcome = PictureOutcome::kNotAPicture;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;  // bytes from one row to the next
  PixelOrder order = PixelOrder::kRgbx;
  std::unique_ptr<unsigned char[]> bytes;  // stride * height bytes when decoded, else null
};

// libjpeg can decode a JPEG at 1/2, 1/4 or 1/8 of its size for a fraction of
// the cost. This gives the coarsest of those denominators (8, 4, 2) whose
// output still covers the picture fitted, keeping its proportions, into
// fitWidth x fitHeight; 1 when none does or when there is no box (a side
// of 0 or less).
int JpegScaleDenominator(int width, int height, int fitWidth, int fitHeight);

// Decodes a JPEG (scaled by JpegScaleDenominator when a box is given) or a
// PNG (always whole). The size limit applies to the picture's own size.
PicturePixels DecodePicture(std::string_view bytes, int fitWidth = 0, int fitHeight = 0);
