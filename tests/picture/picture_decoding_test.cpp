// The outcomes of decoding a picture from any bytes: real pictures of every
// kind give their pixels, bytes that are no picture, damaged files, lying
// headers and pictures past the size limit give none.
#include "picture/picture_decoding.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "picture/picture_encoding.h"
#include "sample_platform/picture_maker.h"

namespace {

// A prefix of at most `length` bytes: substr from position 0 never throws, and a length past the
// end gives back the whole string.
std::string Cut(const std::string& bytes, size_t length) { return bytes.substr(0, length); }

// The pixel at (x, y) as R, G, B, fourth byte.
struct Pixel {
  int r, g, b, a;
};
// Finds one pixel by its address: row y starts y strides into the buffer and each pixel takes four
// bytes. For a 13-wide picture (stride 52), pixel (2, 1) starts at byte 52 + 8 = 60. Nothing is
// bounds-checked, so callers keep x below width and y below height.
Pixel At(const PicturePixels& pixels, int x, int y) {
  const unsigned char* p = pixels.bytes.get() + pixels.stride * y + static_cast<size_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Every pixel of the pattern, within `tolerance` per component (0 for the
// lossless PNG).
void ExpectPattern(const PicturePixels& pixels, int tolerance, bool grey, const std::string& what) {
  // An ASSERT inside this void helper returns from the helper alone. The first wrong pixel
  // therefore ends the scan instead of reporting every pixel after it, and the calling test still
  // fails.
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Rgb want = PatternPixel(x, y);
      const Pixel got = At(pixels, x, y);
      ASSERT_NEAR(got.r, want.r, tolerance) << what << " at " << x << "," << y;
      // A grey picture was encoded from the pattern's red value alone, so green and blue are
      // compared with red too; the decoder must spread the one grey sample over all three.
      ASSERT_NEAR(got.g, grey ? want.r : want.g, tolerance) << what << " at " << x << "," << y;
      ASSERT_NEAR(got.b, grey ? want.r : want.b, tolerance) << what << " at " << x << "," << y;
      // Opaque is expected for every kind, JPEG and alpha-less PNGs included.
      ASSERT_EQ(got.a, 255) << what;
    }
  }
}

// Decodes each kind with no fit box, so each comes out at full size. Rows are packed at four bytes
// a pixel with no padding, and JPEG is reported as kRgbx while PNG is reported as kRgba.
TEST(PictureDecodingTest, EveryKindOfPictureTheDecodersKnowGivesItsPixels) {
  struct Case {
    std::string what;
    std::string bytes;
    int width, height;
    PixelOrder order;
    int tolerance;  // JPEG is lossy; the pattern is hard on it
    bool grey;
  };
  // 13 x 7 is no multiple of JPEG's 8-pixel blocks, so the part-filled blocks at the right and
  // bottom edges are decoded too. The 16-bit PNG keeps tolerance 0 because each 8-bit pattern
  // value was written as two equal bytes: 20 becomes 0x1414 = 5140, which reduces back to exactly
  // 20.
  const Case cases[] = {
      {"colour jpeg", EncodeJpeg(13, 7, JpegKind::kColour), 13, 7, PixelOrder::kRgbx, 40, false},
      {"grey jpeg", EncodeJpeg(13, 7, JpegKind::kGrey), 13, 7, PixelOrder::kRgbx, 12, true},
      {"progressive jpeg", EncodeJpeg(13, 7, JpegKind::kProgressive), 13, 7, PixelOrder::kRgbx, 40, false},
      {"rgb png", EncodePng(13, 7, {PNG_COLOR_TYPE_RGB, 8, false}), 13, 7, PixelOrder::kRgba, 0, false},
      {"rgba png", EncodePng(13, 7, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false}), 13, 7, PixelOrder::kRgba, 0, false},
      {"16-bit png", EncodePng(13, 7, {PNG_COLOR_TYPE_RGB, 16, false}), 13, 7, PixelOrder::kRgba, 0, false},
      {"interlaced png", EncodePng(13, 7, {PNG_COLOR_TYPE_RGB, 8, true}), 13, 7, PixelOrder::kRgba, 0, false},
      {"grey png", EncodePng(13, 7, {PNG_COLOR_TYPE_GRAY, 8, false}), 13, 7, PixelOrder::kRgba, 0, true},
      {"grey alpha png", EncodePng(13, 7, {PNG_COLOR_TYPE_GRAY_ALPHA, 8, true}), 13, 7, PixelOrder::kRgba, 0, true},
  };
  for (const Case& c : cases) {
    const PicturePixels pixels = DecodePicture(c.bytes);
    ASSERT_EQ(pixels.outcome, PictureOutcome::kDecoded) << c.what;
    ASSERT_NE(pixels.bytes, nullptr) << c.what;
    EXPECT_EQ(pixels.width, c.width) << c.what;
    EXPECT_EQ(pixels.height, c.height) << c.what;
    EXPECT_EQ(pixels.stride, static_cast<size_t>(c.width) * 4) << c.what;
    EXPECT_EQ(pixels.order, c.order) << c.what;
    ExpectPattern(pixels, c.tolerance, c.grey, c.what);
  }

  // A palette picture: the palette's four colours in a 2 x 2 tiling.
  const PicturePixels palette = DecodePicture(EncodePng(9, 5, {PNG_COLOR_TYPE_PALETTE, 8, true}));
  ASSERT_EQ(palette.outcome, PictureOutcome::kDecoded);
  // Index (y % 2) * 2 + x % 2 picks palette entry i, which is PatternPixel(i % 2, i / 2), that is
  // PatternPixel(x % 2, y % 2). Pixel (3, 4) has index 1 and so the colour of PatternPixel(1, 0).
  // Alpha is not checked here.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 9; ++x) {
      const Rgb want = PatternPixel(x % 2, y % 2);
      const Pixel got = At(palette, x, y);
      ASSERT_EQ(got.r, want.r);
      ASSERT_EQ(got.g, want.g);
      ASSERT_EQ(got.b, want.b);
    }
  }

  // The sample platform's own item pictures.
  for (const std::string& sample : {MakeSampleJpeg(7), MakeSamplePng(7)}) {
    // Only the outcome and the side length are checked, not the pixels.
    const PicturePixels pixels = DecodePicture(sample);
    ASSERT_EQ(pixels.outcome, PictureOutcome::kDecoded);
    EXPECT_EQ(pixels.width, kSamplePictureSide);
    EXPECT_EQ(pixels.height, kSamplePictureSide);
  }
}

TEST(PictureDecodingTest, BytesThatAreNoPictureOrLieGiveNone) {
  const std::string jpeg = EncodeJpeg(40, 30, JpegKind::kColour);
  const std::string png = EncodePng(40, 30, {PNG_COLOR_TYPE_RGB, 8, false});

  std::string pngBadCrc = png;
  // A PNG starts with its 8-byte signature, then IHDR's length (8..11), type (12..15) and 13 data
  // bytes (16..28), which puts the CRC at 29..32. Flipping byte 30 damages the CRC while the
  // header data stays sound.
  pngBadCrc[30] ^= 0x55;  // IHDR's CRC
  std::string pngBadDataCrc = png;
  // IEND is the last 12 bytes (length, type, CRC). With IDAT directly before it, IDAT's CRC spans
  // size - 16 to size - 13, and size - 14 falls inside that span.
  pngBadDataCrc[pngBadDataCrc.size() - 14] ^= 0x55;  // IDAT's CRC, just before the IEND chunk
  std::string pngHuge = png, pngPastLimit = png, pngNoWidth = png;
  SetPngSize(pngHuge, 100000, 100000);
  // 8000 x 5001 = 40,008,000 pixels, one row over the 40,000,000 that 8000 x 5000 reaches.
  SetPngSize(pngPastLimit, 8000, 5001);
  SetPngSize(pngNoWidth, 0, 30);
  std::string jpegHuge = jpeg, jpegPastLimit = jpeg, jpegNoHeight = jpeg, progressiveHuge;
  SetJpegSize(jpegHuge, 65000, 65000);
  SetJpegSize(jpegPastLimit, 8000, 5001);
  SetJpegSize(jpegNoHeight, 40, 0);
  // Built anew because a progressive frame header uses a different marker; SetJpegSize rewrites
  // either kind.
  progressiveHuge = EncodeJpeg(40, 30, JpegKind::kProgressive);
  SetJpegSize(progressiveHuge, 65000, 65000);

  struct Case {
    std::string what;
    std::string bytes;
    PictureOutcome outcome;
  };
  // Whether input counts as no picture or as a broken one depends on how much signature arrives.
  // Seven PNG bytes are not a picture, while eight are a broken one. Two JPEG bytes are not a
  // picture, while four signature bytes followed by noise are a broken one. A CMYK JPEG counts as
  // broken rather than as another kind.
  const Case cases[] = {
      {"nothing", "", PictureOutcome::kNotAPicture},
      {"text", "not a picture", PictureOutcome::kNotAPicture},
      {"two bytes of a jpeg", Cut(jpeg, 2), PictureOutcome::kNotAPicture},
      {"seven bytes of a png", Cut(png, 7), PictureOutcome::kNotAPicture},
      {"a gif", std::string("GIF89a\x01\x00\x01\x00", 10), PictureOutcome::kNotAPicture},
      {"jpeg cut inside its header", Cut(jpeg, 40), PictureOutcome::kBroken},
      {"jpeg signature then noise", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, '\xFF'),
       PictureOutcome::kBroken},
      {"cmyk jpeg", EncodeJpeg(8, 8, JpegKind::kCmyk), PictureOutcome::kBroken},
      {"jpeg of no height", jpegNoHeight, PictureOutcome::kBroken},
      {"jpeg claiming 65000 x 65000", jpegHuge, PictureOutcome::kTooLarge},
      {"progressive jpeg claiming 65000 x 65000", progressiveHuge, PictureOutcome::kTooLarge},
      {"jpeg one row past the limit", jpegPastLimit, PictureOutcome::kTooLarge},
      {"png signature only", Cut(png, 8), PictureOutcome::kBroken},
      {"png cut inside its header", Cut(png, 30), PictureOutcome::kBroken},
      {"png cut inside its data", Cut(png, png.size() - 20), PictureOutcome::kBroken},
      {"png with a damaged end", Cut(png, png.size() - 20) + std::string(20, 'x'), PictureOutcome::kBroken},
      {"png with a bad header crc", pngBadCrc, PictureOutcome::kBroken},
      {"png with a bad data crc", pngBadDataCrc, PictureOutcome::kBroken},
      {"png of no width", pngNoWidth, PictureOutcome::kBroken},
      {"png claiming 100000 x 100000", pngHuge, PictureOutcome::kTooLarge},
      {"png one row past the limit", pngPastLimit, PictureOutcome::kTooLarge},
  };
  // Whatever the cause of failure, no case may hand back a buffer or a nonzero size.
  for (const Case& c : cases) {
    const PicturePixels pixels = DecodePicture(c.bytes);
    EXPECT_EQ(pixels.outcome, c.outcome) << c.what;
    EXPECT_EQ(pixels.bytes, nullptr) << c.what;
    EXPECT_EQ(pixels.width, 0) << c.what;
    EXPECT_EQ(pixels.height, 0) << c.what;
  }
}

// libjpeg makes up the rest of a JPEG whose data breaks off after the
// header (grey), as picture viewers do; the part that arrived is shown.
TEST(PictureDecodingTest, AJpegCutInsideItsDataShowsWhatArrived) {
  const std::string jpeg = EncodeJpeg(64, 64, JpegKind::kColour);
  // The cut falls at two thirds of the bytes. Pixel (2, 2) lies in the first block row, which a
  // baseline JPEG stores first, so it is among the bytes that arrived and must stay close to the
  // pattern.
  const PicturePixels pixels = DecodePicture(Cut(jpeg, jpeg.size() * 2 / 3));
  ASSERT_EQ(pixels.outcome, PictureOutcome::kDecoded);
  EXPECT_EQ(pixels.width, 64);
  const Rgb first = PatternPixel(2, 2);
  EXPECT_NEAR(At(pixels, 2, 2).r, first.r, 40);
}

// Each scan of a progressive JPEG runs over the whole picture, and libjpeg
// only warns when a scan repeats one before it: a few bytes a scan made a
// 6000 x 6000 picture of 1,000 scans (12 KB) cost 7 s, a reply of a few MiB
// hours. Real encoders write about ten scans; past kMaxJpegScans the picture
// is refused.
TEST(PictureDecodingTest, AJpegOfEndlessScansIsRefused) {
  const std::string progressive = EncodeJpeg(64, 48, JpegKind::kProgressive);
  const std::string most = WithRepeatedLastScan(progressive, kMaxJpegScans);
  const std::string tooMany = WithRepeatedLastScan(progressive, kMaxJpegScans + 1);
  // These asserts check the helper itself, so a failure further down is the decoder's and not the
  // test data's.
  ASSERT_EQ(JpegScanCount(most), kMaxJpegScans);
  ASSERT_EQ(JpegScanCount(tooMany), kMaxJpegScans + 1);

  const PicturePixels allowed = DecodePicture(most);
  ASSERT_EQ(allowed.outcome, PictureOutcome::kDecoded);
  EXPECT_EQ(allowed.width, 64);
  EXPECT_EQ(allowed.height, 48);
  const PicturePixels refused = DecodePicture(tooMany);
  EXPECT_EQ(refused.outcome, PictureOutcome::kBroken);
  EXPECT_EQ(refused.bytes, nullptr);
  // Far past the limit the outcome is the same, so refusal does not depend on being just one scan
  // over.
  EXPECT_EQ(DecodePicture(WithRepeatedLastScan(progressive, 5000)).outcome, PictureOutcome::kBroken);
}

TEST(PictureDecodingTest, SizeLimitIsFortyMegapixels) {
  // The limit applies to the product: width x height may be at most 40,000,000, as 8000 x 5000 is
  // exactly. A 40,000,000 x 1 strip passes, so no side has a limit of its own. Each side must be
  // positive, so -10 x -10 fails even though its product is 100.
  EXPECT_TRUE(PictureSizeAllowed(8000, 5000));
  EXPECT_TRUE(PictureSizeAllowed(1, 1));
  EXPECT_TRUE(PictureSizeAllowed(40000000, 1));
  EXPECT_FALSE(PictureSizeAllowed(8000, 5001));
  EXPECT_FALSE(PictureSizeAllowed(100000, 100000));
  EXPECT_FALSE(PictureSizeAllowed(0, 10));
  EXPECT_FALSE(PictureSizeAllowed(10, 0));
  EXPECT_FALSE(PictureSizeAllowed(-10, -10));
}

TEST(PictureDecodingTest, JpegsAreScaledNoSmallerThanTheirBoxNeeds) {
  struct Case {
    int width, height, fitWidth, fitHeight;
    int denominator;
  };
  // The expected denominator is the largest of 8, 4 and 2 whose scaled size still reaches the box
  // in width or in height, else 1, with scaled sizes rounded up. For 800 x 600 into 101 x 300, 1/8
  // gives 100 x 75, reaching neither side, and 1/4 gives 200 x 150, whose width reaches 101, so 4.
  // At 1/8, 7 x 7 rounds up to 1 x 1 and reaches a 1 x 1 box. A zero or negative box side means no
  // scaling.
  const Case cases[] = {
      {800, 600, 0, 0, 1},     {800, 600, 100, 75, 8},  {800, 600, 101, 75, 8},    {800, 600, 150, 150, 4},
      {800, 600, 101, 300, 4}, {800, 600, 300, 200, 2}, {800, 600, 500, 500, 1},   {800, 600, 2000, 2000, 1},
      {800, 600, 100, 0, 1},   {800, 600, -5, 100, 1},  {801, 601, 100, 75, 8},    {7, 7, 1, 1, 8},
      {200, 200, 207, 152, 1}, {200, 200, 192, 107, 1}, {1600, 1600, 192, 107, 8}, {1600, 1600, 250, 250, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JpegScaleDenominator(c.width, c.height, c.fitWidth, c.fitHeight), c.denominator)
        << c.width << "x" << c.height << " into " << c.fitWidth << "x" << c.fitHeight;
  }
  // 800 x 600 is decoded at 1/4 for a 150 x 150 box, giving 200 x 150, and the stride follows the
  // scaled width.
  const PicturePixels scaled = DecodePicture(EncodeJpeg(800, 600, JpegKind::kColour), 150, 150);
  ASSERT_EQ(scaled.outcome, PictureOutcome::kDecoded);
  EXPECT_EQ(scaled.width, 200);
  EXPECT_EQ(scaled.height, 150);
  EXPECT_EQ(scaled.stride, 200u * 4);
  // A PNG always comes out whole.
  const PicturePixels png = DecodePicture(EncodePng(80, 60, {PNG_COLOR_TYPE_RGB, 8, false}), 10, 10);
  EXPECT_EQ(png.width, 80);
}

}  // namespace
