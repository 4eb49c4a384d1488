/*
 * Builds test pictures in memory from one gradient with libjpeg and libpng, and edits their bytes
 * so headers lie or scans repeat. EncodeJpeg and EncodePng both draw each pixel from PatternPixel,
 * so a decoded picture can be compared with PatternPixel directly; the palette PNG holds only the
 * four colours of the pattern's top-left 2 x 2 corner. SetPngSize and SetJpegSize rewrite header
 * fields in place. WithRepeatedLastScan and JpegScanCount find JPEG markers by a plain byte
 * search. A libpng failure while encoding becomes a std::runtime_error.
 */
#include "picture/picture_encoding.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <memory>
#include <stdexcept>

namespace {

// Folds any int into 0..255, negatives included: -5 % 256 is -5 in C++, and (-5 + 256) % 256 gives
// 251. The pattern's blue, 200 - (x + y) * 5, goes negative once x + y passes 40.
int Wrapped(int value) { return (value % 256 + 256) % 256; }

}  // namespace

// Smooth, so that JPEG's halved colour resolution keeps it close.
Rgb PatternPixel(int x, int y) { return {Wrapped(x * 9 + 20), Wrapped(y * 15 + 40), Wrapped(200 - (x + y) * 5)}; }

std::string EncodeJpeg(int width, int height, JpegKind kind) {
  // Grey writes one sample a pixel, CMYK four and everything else three.
  const int components = kind == JpegKind::kGrey ? 1 : kind == JpegKind::kCmyk ? 4 : 3;
  std::vector<unsigned char> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb p = PatternPixel(x, y);
      // Grey takes the pattern's red as its one sample, and CMYK feeds R, G and B as its first
      // three components with 0 as the fourth.
      if (components == 1) pixels.push_back(static_cast<unsigned char>(p.r));
      if (components >= 3)
        pixels.insert(pixels.end(), {static_cast<unsigned char>(p.r), static_cast<unsigned char>(p.g),
                                     static_cast<unsigned char>(p.b)});
      if (components == 4) pixels.push_back(0);
    }
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // libjpeg needs the error manager in place before jpeg_create_compress.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer itself and sets buffer and size by the end of compression;
  // the bytes are copied out before std::free releases the buffer.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space must be set first.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (kind == JpegKind::kProgressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Row next_scanline starts next_scanline * width * components bytes in, and one row is written
    // per call.
    JSAMPROW row = &pixels[static_cast<size_t>(info.next_scanline) * width * components];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

namespace {

// libpng's write callback: the I/O pointer is the string handed to png_set_write_fn, and each
// block is appended to it.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The samples of one row in the shape's layout, big-endian at 16 bits.
std::vector<unsigned char> Row(int width, int y, PngShape shape) {
  std::vector<unsigned char> row;
  // At 16 bits a value is written as two equal bytes, so v becomes v * 257 and scales back to
  // exactly v.
  auto put = [&](int value) {
    if (shape.bitDepth == 16) row.push_back(static_cast<unsigned char>(value));
    row.push_back(static_cast<unsigned char>(value));
  };
  for (int x = 0; x < width; ++x) {
    const Rgb p = PatternPixel(x, y);
    switch (shape.colourType) {
      case PNG_COLOR_TYPE_PALETTE:
        // The index is 0..3 by parity, matching the palette built in EncodePng.
        row.push_back(static_cast<unsigned char>((y % 2) * 2 + x % 2));
        break;
      case PNG_COLOR_TYPE_GRAY:
        put(p.r);
        break;
      case PNG_COLOR_TYPE_GRAY_ALPHA:
        put(p.r);
        put(255);
        break;
      case PNG_COLOR_TYPE_RGB_ALPHA:
        put(p.r), put(p.g), put(p.b), put(255);
        break;
      default:
        put(p.r), put(p.g), put(p.b);
    }
  }
  return row;
}

}  // namespace

std::string EncodePng(int width, int height, PngShape shape) {
  const auto out = std::make_unique<std::string>();
  std::vector<std::vector<unsigned char>> rows;
  for (int y = 0; y < height; ++y) rows.push_back(Row(width, y, shape));
  std::vector<png_bytep> rowPointers;
  for (auto& row : rows) rowPointers.push_back(row.data());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any error; the write structs are freed and the failure is thrown
  // instead.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png encoding failed");
  }
  png_set_write_fn(png, out.get(), AppendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), shape.bitDepth,
               shape.colourType, shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4];
  for (int i = 0; i < 4; ++i) {
    // Entry i is the corner colour PatternPixel(i % 2, i / 2), the one the index in Row selects.
    const Rgb p = PatternPixel(i % 2, i / 2);
    palette[i] = {static_cast<png_byte>(p.r), static_cast<png_byte>(p.g), static_cast<png_byte>(p.b)};
  }
  if (shape.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 4);
  // libpng takes 16-bit samples without a colour space for linear light;
  // marked as sRGB they come back as they went in.
  if (shape.bitDepth == 16) png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  // Given whole rows, png_write_image runs the Adam7 passes itself when the picture is interlaced.
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return *out;
}

namespace {

// Writes `length` bytes of value, most significant first, starting at `at`: 8000 with length 2
// becomes 0x1F 0x40.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int length) {
  for (int i = 0; i < length; ++i) bytes[at + i] = static_cast<char>((value >> (8 * (length - 1 - i))) & 0xFF);
}

}  // namespace

void SetPngSize(std::string& png, uint32_t width, uint32_t height) {
  // IHDR's width and height sit at bytes 16..23, its CRC (over type and
  // data) at 29..32.
  PutBigEndian(png, 16, width, 4);
  PutBigEndian(png, 20, height, 4);
  // The CRC covers IHDR's type at 12..15 and its 13 data bytes, 17 bytes from offset 12.
  PutBigEndian(png, 29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data()) + 12, 17)), 4);
}

void SetJpegSize(std::string& jpeg, uint16_t width, uint16_t height) {
  // Starts after the two-byte start marker; at + 9 < size keeps the width bytes at + 7 and at + 8
  // inside the string. Only the first FF C0 or FF C2 is rewritten.
  for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    if (static_cast<unsigned char>(jpeg[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      // Marker, length (2), precision (1), height (2), width (2).
      PutBigEndian(jpeg, at + 5, height, 2);
      PutBigEndian(jpeg, at + 7, width, 2);
      return;
    }
  }
  throw std::runtime_error("no frame header");
}

namespace {

// Positions of the markers FF xx outside entropy-coded data (where FF is
// followed by 00 or a restart marker).
std::vector<size_t> MarkerPositions(const std::string& jpeg, unsigned char marker) {
  std::vector<size_t> at;
  for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == marker)
      at.push_back(i);
  }
  return at;
}

}  // namespace

std::string WithRepeatedLastScan(const std::string& progressiveJpeg, int scans) {
  // Scans begin at FF DA, and the file ends at its last FF D9.
  const std::vector<size_t> starts = MarkerPositions(progressiveJpeg, 0xDA);
  const std::vector<size_t> ends = MarkerPositions(progressiveJpeg, 0xD9);
  if (starts.empty() || ends.empty() || ends.back() < starts.back()) throw std::runtime_error("no scans");
  // The last scan runs from its marker to the end marker, header and data together.
  const std::string lastScan = progressiveJpeg.substr(starts.back(), ends.back() - starts.back());
  std::string out = progressiveJpeg.substr(0, ends.back());
  // With k scans already present, scans - k copies are appended; a request at or below k adds none
  // and returns the file as it was.
  for (int i = static_cast<int>(starts.size()); i < scans; ++i) out += lastScan;
  return out + "\xFF\xD9";
}

int JpegScanCount(const std::string& jpeg) { return static_cast<int>(MarkerPositions(jpeg, 0xDA).size()); }
