// Picture decoding from any reply body. Besides crashes, hangs, sanitizer
// faults and huge allocations it checks the outcome's shape: pixels exactly
// when decoded, within the size limit, rows four bytes a pixel; and that a
// JPEG decoded for a box comes out at the scale chosen for it, covering what
// the box needs. The box is taken from the input's last two bytes, which
// libjpeg ignores after the picture's end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "picture/picture_decoding.h"

namespace {

void CheckShape(const PicturePixels& pixels) {
  if (pixels.outcome != PictureOutcome::kDecoded) {
    FUZZ_CHECK(!pixels.bytes && pixels.width == 0 && pixels.height == 0);
    return;
  }
  FUZZ_CHECK(pixels.bytes != nullptr);
  FUZZ_CHECK(PictureSizeAllowed(pixels.width, pixels.height));
  FUZZ_CHECK(pixels.stride == static_cast<size_t>(pixels.width) * 4);
  // The whole buffer is there (the sanitizer checks the read).
  volatile unsigned char last = pixels.bytes[pixels.stride * pixels.height - 1];
  (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PicturePixels whole = DecodePicture(bytes);
  CheckShape(whole);
  if (size < 2 || whole.outcome != PictureOutcome::kDecoded) return 0;

  const int fitWidth = data[size - 2];
  const int fitHeight = data[size - 1];
  const PicturePixels fitted = DecodePicture(bytes, fitWidth, fitHeight);
  CheckShape(fitted);
  FUZZ_CHECK(fitted.outcome == PictureOutcome::kDecoded);
  FUZZ_CHECK(fitted.order == whole.order);
  if (whole.order == PixelOrder::kRgba) {  // a PNG: never scaled
    FUZZ_CHECK(fitted.width == whole.width && fitted.height == whole.height);
    return 0;
  }
  const int denominator = JpegScaleDenominator(whole.width, whole.height, fitWidth, fitHeight);
  FUZZ_CHECK(fitted.width == (whole.width + denominator - 1) / denominator);
  FUZZ_CHECK(fitted.height == (whole.height + denominator - 1) / denominator);
  if (fitWidth > 0 && fitHeight > 0) {
    // At least the picture's size fitted into the box, on one side exactly.
    const long long fittedWidthIfByHeight = static_cast<long long>(fitHeight) * whole.width / whole.height;
    if (fittedWidthIfByHeight <= fitWidth) {
      FUZZ_CHECK(fitted.height >= fitHeight || fitted.height == whole.height);
    } else {
      FUZZ_CHECK(fitted.width >= fitWidth || fitted.width == whole.width);
    }
  }
  return 0;
}
