// The picture preview with large pictures: decoding and fitting happen on
// the preview's worker, so the window keeps serving its events (a 10 ms
// timer here) while a picture of tens of megapixels is prepared, and what
// arrives in the box is already fitted to it.
#include <gtest/gtest.h>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
// clang-format on

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "e2e/program_fixture.h"
#include "net/remote_hosts.h"
#include "sample_platform/picture_maker.h"
#include "text/codepage.h"
#include "ui/list_control.h"
#include "ui/qt/decoded_picture.h"
#include "ui/qt/image_decoding.h"
#include "ui/qt/list_view.h"
#include "ui/qt/picture_box.h"
#include "ui/qt_application.h"
#include "ui/window_gap_meter.h"

namespace {

const char kUnionList[] = "超级列表框_采集信息";
const char kUnionBox[] = "图片框1";

// A `width` x `height` JPEG with a photo-like amount of detail (gradients
// and fine stripes), made with libjpeg.
std::string MakeJpeg(int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<unsigned char>(x * 255 / width);
      row[3 * x + 1] = static_cast<unsigned char>(y * 255 / height);
      row[3 * x + 2] = static_cast<unsigned char>(((x / 3 + y / 5) % 2) * 200 + (x ^ y) % 40);
    }
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  std::free(out);
  return bytes;
}

// `jpeg` with the frame header claiming `width` x `height`; its scan data
// stays that of the small picture.
std::string ClaimSize(std::string jpeg, int width, int height) {
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xC0) {
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xFF);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xFF);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// The mean difference of the colour components of two pictures of one size
// (255 for pictures of different sizes).
double MeanDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 255;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  double total = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return total / (3.0 * x.width() * x.height());
}

std::string PicturePath(const std::string& name) { return "/bao/uploaded/" + name + ".jpg"; }
std::string PictureAddress(const std::string& name) {
  return std::string("http://") + kPictureHost + PicturePath(name);
}

class PictureTimingTest : public ProgramTest {
 protected:
  // Rows of the union list whose picture column (11) holds `addresses`.
  void AddRows(const std::vector<std::string>& addresses) {
    ListControl list(mainWindow(), kUnionList);
    for (const std::string& address : addresses) {
      std::vector<Text> cells(11);
      cells[10] = Utf8ToGbk(address);
      list.AppendNumberedRow(cells);
    }
  }
  // A click on the row as the user makes it, through the window.
  void ClickRow(int row) {
    auto* view = FindAs<ListView>(kUnionList);
    ASSERT_NE(view, nullptr);
    QWidget* window = view->window();
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    ASSERT_TRUE(cell.isValid());
    const QPoint at = view->viewport()->mapTo(window, cell.center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  }
  PictureBox* Box() { return FindAs<PictureBox>(kUnionBox); }
  bool Requested(const std::string& name) {
    for (const auto& r : platform().Requests())
      if (r.request.target == PicturePath(name)) return true;
    return false;
  }

  // Serves events with a 10 ms timer ticking until `done` holds (or
  // `timeoutMs` passes), then for `afterMs` more; returns the longest gap
  // between two ticks.
  long long LongestGapUntil(const std::function<bool()>& done, int timeoutMs, int afterMs) {
    WindowGapMeter meter;
    WaitUntil(done, timeoutMs);
    ServeEvents(afterMs);
    meter.Stop();
    std::printf("longest timer gap %lld ms (%lld ms by the wall clock)\n", meter.longestGap(), meter.longestWallGap());
    return meter.longestGap();
  }
};

TEST_F(PictureTimingTest, ALargePictureIsPreparedOffTheWindowThreadAndFittedToTheBox) {
  const std::string large = MakeJpeg(6000, 6000);
  platform().SetFault(PicturePath("large"), {.kind = SampleFaultKind::Given, .body = large});
  AddRows({PictureAddress("large"), PictureAddress("small")});
  PictureBox* box = Box();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->image().isNull());

  QElapsedTimer clock;
  clock.start();
  ClickRow(0);
  const long long gap = LongestGapUntil([&] { return !box->image().isNull(); }, 20000, 200);
  std::printf("6000x6000 JPEG (%zu bytes) shown after %lld ms\n", large.size(),
              static_cast<long long>(clock.elapsed()));
  EXPECT_LT(gap, kWindowGapBoundMs);
  ASSERT_FALSE(box->image().isNull());

  // Fitted to the box: a square picture as high as the box's inside, and
  // (up to rounding) the pixels of the whole picture scaled down.
  const QSize area = box->PictureArea();
  const int side = std::min(area.width(), area.height());
  EXPECT_EQ(box->image().size(), QSize(side, side));
  EXPECT_LT(MeanDifference(box->image(), FitPictureToArea(DecodeImage(large), area)), 6.0);
}

TEST_F(PictureTimingTest, TheNewestClickWinsOverALargePictureStillDecoding) {
  // Wide, so that it cannot be taken for the square sample picture.
  platform().SetFault(PicturePath("large"), {.kind = SampleFaultKind::Given, .body = MakeJpeg(6000, 4000)});
  AddRows({PictureAddress("large"), PictureAddress("small")});
  PictureBox* box = Box();
  ASSERT_NE(box, nullptr);
  const QSize smallShown =
      QSize(kSamplePictureSide, kSamplePictureSide).scaled(box->PictureArea(), Qt::KeepAspectRatio);
  ClickRow(0);
  // The first worker has read its row and asked for the large picture.
  ASSERT_TRUE(WaitUntil([&] { return Requested("large"); }));
  ClickRow(1);
  // The small picture arrives first; the large one, done later, is dropped.
  ASSERT_TRUE(WaitUntil([&] { return !box->image().isNull(); }, 10000));
  EXPECT_EQ(box->image().size(), smallShown);
  const QImage small = box->image();
  const long long gap = LongestGapUntil([] { return false; }, 2500, 0);
  EXPECT_LT(gap, kWindowGapBoundMs);
  EXPECT_TRUE(box->image() == small);
}

TEST_F(PictureTimingTest, RepliesThatAreNoPictureOrTooLargeClearTheBox) {
  const std::string small = MakeJpeg(300, 200);
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"an empty reply", ""},
      {"bytes that are no picture", "<html>no picture</html>"},
      // Refused from its header: decoding it would allocate 160 megabytes
      // and fill them from too little data.
      {"a picture over 40 megapixels", ClaimSize(small, 8000, 5001)},
  };
  AddRows({PictureAddress("good"), PictureAddress("bad")});
  PictureBox* box = Box();
  ASSERT_NE(box, nullptr);
  for (const Case& c : cases) {
    platform().SetFault(PicturePath("good"), {.kind = SampleFaultKind::Given, .body = small});
    platform().SetFault(PicturePath("bad"), {.kind = SampleFaultKind::Given, .body = c.body});
    ClickRow(0);
    ASSERT_TRUE(WaitUntil([&] { return !box->image().isNull(); })) << c.what;
    // 300 x 200 scaled down into the box, keeping its proportions.
    EXPECT_EQ(box->image().size(), QSize(300, 200).scaled(box->PictureArea(), Qt::KeepAspectRatio)) << c.what;
    ClickRow(1);
    EXPECT_TRUE(WaitUntil([&] { return box->image().isNull(); })) << c.what;
  }
  // Just inside the limit, the picture is decoded (and its missing data
  // filled in), so the refusal above came from the size alone.
  platform().SetFault(PicturePath("bad"), {.kind = SampleFaultKind::Given, .body = ClaimSize(small, 8000, 5000)});
  ClickRow(0);
  ASSERT_TRUE(WaitUntil([&] { return !box->image().isNull(); }));
  ClickRow(1);
  const QSize claimedShown = QSize(8000, 5000).scaled(box->PictureArea(), Qt::KeepAspectRatio);
  ASSERT_NE(claimedShown, QSize(300, 200).scaled(box->PictureArea(), Qt::KeepAspectRatio));
  EXPECT_TRUE(WaitUntil([&] { return box->image().size() == claimedShown; }, 20000));
}

}  // namespace
