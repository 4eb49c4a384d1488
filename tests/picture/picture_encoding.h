#pragma once
// Small pictures of every kind the decoder meets, made with libjpeg and
// libpng for the tests, and the header edits that make them lie.
#include <cstdint>
#include <string>
#include <vector>

enum class JpegKind { kColour, kGrey, kCmyk, kProgressive };

// A width x height picture whose pixel (x, y) is PatternPixel(x, y).
std::string EncodeJpeg(int width, int height, JpegKind kind);

struct PngShape {
  int colourType;  // PNG_COLOR_TYPE_*
  int bitDepth;
  bool interlaced;
};
std::string EncodePng(int width, int height, PngShape shape);

struct Rgb {
  int r, g, b;
};
// Colours of the pattern (a gentle gradient); palette pictures use the first four of them
// only: PatternPixel(x % 2, y % 2).
Rgb PatternPixel(int x, int y);

// Rewrites the width and height in a PNG's IHDR and mends its CRC, so the
// header lies but is well formed.
void SetPngSize(std::string& png, uint32_t width, uint32_t height);
// Rewrites the size in a baseline or progressive JPEG's frame header.
void SetJpegSize(std::string& jpeg, uint16_t width, uint16_t height);
// A progressive JPEG whose last scan is repeated until the file holds
// `scans` scans: libjpeg only warns about each repeat and runs it over the
// whole picture.
std::string WithRepeatedLastScan(const std::string& progressiveJpeg, int scans);
// The number of scans (start-of-scan markers) in a JPEG.
int JpegScanCount(const std::string& jpeg);
