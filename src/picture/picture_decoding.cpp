#include "picture/picture_decoding.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <new>

bool PictureSizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width * height <= kMaxPicturePixels;
}

int JpegScaleDenominator(int width, int height, int fitWidth, int fitHeight) {
  if (width <= 0 || height <= 0 || fitWidth <= 0 || fitHeight <= 0) return 1;
  // The picture's size fitted into the box, keeping its proportions, with
  // the same rounding as QSize::scaled (Qt::KeepAspectRatio).
  long long neededWidth = static_cast<long long>(fitHeight) * width / height;
  long long neededHeight = fitHeight;
  if (neededWidth > fitWidth) {
    neededWidth = fitWidth;
    neededHeight = static_cast<long long>(fitWidth) * height / width;
  }
  for (int denominator : {8, 4, 2}) {
    // libjpeg rounds a scaled side up.
    const long long scaledWidth = (static_cast<long long>(width) + denominator - 1) / denominator;
    const long long scaledHeight = (static_cast<long long>(height) + denominator - 1) / denominator;
    if (scaledWidth >= neededWidth && scaledHeight >= neededHeight) return denominator;
  }
  return 1;
}

namespace {

PicturePixels Failed(PictureOutcome outcome) {
  PicturePixels failed;
  failed.outcome = outcome;
  return failed;
}

// Four bytes a pixel, rows one after the other; null when the memory cannot
// be had.
PicturePixels Allocated(unsigned int width, unsigned int height, PixelOrder order) {
  PicturePixels pixels;
  pixels.width = static_cast<int>(width);
  pixels.height = static_cast<int>(height);
  pixels.stride = static_cast<std::size_t>(width) * 4;
  pixels.order = order;
  pixels.bytes.reset(new (std::nothrow) unsigned char[pixels.stride * height]);
  pixels.outcome = pixels.bytes ? PictureOutcome::kDecoded : PictureOutcome::kTooLarge;
  return pixels;
}

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back into DecodeJpeg over libjpeg's own C frames only.
// Everything that has to survive the jump lives in this heap record, never
// in locals changed after setjmp, and is released by the record's owner as
// DecodeJpeg returns.
struct JpegJob {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf escape{};
  PicturePixels pixels;
};

[[noreturn]] void JpegFail(j_common_ptr info) { std::longjmp(static_cast<JpegJob*>(info->client_data)->escape, 1); }

void JpegQuiet(j_common_ptr) {}

// Called between rows of input while a multi-scan picture is taken in: a
// scan past the limit fails like any other fatal error.
void JpegProgress(j_common_ptr common) {
  if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > kMaxJpegScans) JpegFail(common);
}

PicturePixels DecodeJpeg(std::string_view bytes, int fitWidth, int fitHeight) {
  const auto job = std::make_unique<JpegJob>();
  job->info.err = jpeg_std_error(&job->errors);
  job->errors.error_exit = JpegFail;
  job->errors.output_message = JpegQuiet;
  job->info.client_data = job.get();
  if (setjmp(job->escape)) {
    jpeg_destroy_decompress(&job->info);
    return Failed(PictureOutcome::kBroken);
  }
  jpeg_create_decompress(&job->info);
  // Set after creation, which clears everything but the error handler and
  // client data.
  job->progress.progress_monitor = JpegProgress;
  job->info.progress = &job->progress;
  jpeg_mem_src(&job->info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&job->info, TRUE);
  if (!PictureSizeAllowed(job->info.image_width, job->info.image_height)) {
    jpeg_destroy_decompress(&job->info);
    return Failed(PictureOutcome::kTooLarge);
  }
  // Grey and colour pictures both come out as RGBX; CMYK ones fail the
  // conversion and give no picture.
  job->info.out_color_space = JCS_EXT_RGBX;
  job->info.scale_num = 1;
  job->info.scale_denom = static_cast<unsigned int>(JpegScaleDenominator(
      static_cast<int>(job->info.image_width), static_cast<int>(job->info.image_height), fitWidth, fitHeight));
  jpeg_start_decompress(&job->info);
  job->pixels = Allocated(job->info.output_width, job->info.output_height, PixelOrder::kRgbx);
  if (!job->pixels.bytes) {
    jpeg_destroy_decompress(&job->info);
    return Failed(PictureOutcome::kTooLarge);
  }
  while (job->info.output_scanline < job->info.output_height) {
    JSAMPROW row = job->pixels.bytes.get() + job->pixels.stride * job->info.output_scanline;
    jpeg_read_scanlines(&job->info, &row, 1);
  }
  jpeg_finish_decompress(&job->info);
  jpeg_destroy_decompress(&job->info);
  return std::move(job->pixels);
}

// libpng's simplified interface catches its own errors (it longjmps only
// inside libpng) and reports them as a zero result.
PicturePixels DecodePng(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return Failed(PictureOutcome::kBroken);
  if (!PictureSizeAllowed(png.width, png.height)) {
    png_image_free(&png);
    return Failed(PictureOutcome::kTooLarge);
  }
  png.format = PNG_FORMAT_RGBA;
  PicturePixels pixels = Allocated(png.width, png.height, PixelOrder::kRgba);
  if (!pixels.bytes) {
    png_image_free(&png);
    return Failed(PictureOutcome::kTooLarge);
  }
  // One byte per component, so the row stride in components is the row's
  // byte length.
  const bool decoded =
      png_image_finish_read(&png, nullptr, pixels.bytes.get(), static_cast<png_int_32>(pixels.stride), nullptr) != 0;
  png_image_free(&png);
  return decoded ? std::move(pixels) : Failed(PictureOutcome::kBroken);
}

bool StartsWith(std::string_view bytes, std::initializer_list<unsigned char> signature) {
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin(),
                    [](unsigned char expected, char actual) { return static_cast<unsigned char>(actual) == expected; });
}

}  // namespace

PicturePixels DecodePicture(std::string_view bytes, int fitWidth, int fitHeight) {
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(bytes, fitWidth, fitHeight);
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return DecodePng(bytes);
  return Failed(PictureOutcome::kNotAPicture);
}
