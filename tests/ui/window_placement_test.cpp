// Where a window opens beside its owner: right, left or centred, and kept on
// the screen's free area.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaceBeside, RightThenLeftThenCentredAndKeptOnTheFreeArea) {
  // A 1000 x 700 free area below a 40-pixel panel; a 400 x 300 window.
  const ScreenRect free{0, 40, 1000, 700};
  const struct {
    const char* what;
    ScreenRect owner;
    ScreenPoint expected;
  } cases[] = {
      {"room on the right", {100, 100, 300, 200}, {400, 100}},
      {"the right edge exactly", {0, 100, 600, 200}, {600, 100}},
      {"one pixel short on the right: left", {500, 100, 101, 200}, {100, 100}},
      {"room on the left only", {500, 100, 450, 200}, {100, 100}},
      {"the left edge exactly", {400, 100, 500, 200}, {0, 100}},
      {"no room either side: centred", {200, 200, 700, 400}, {350, 250}},
      {"centred, kept below the panel", {200, 0, 700, 100}, {350, 40}},
      {"beside, kept above the bottom", {0, 600, 500, 100}, {500, 440}},
      {"centred over an owner off the left edge", {-500, 100, 1200, 300}, {0, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenPoint at = PlaceBeside(c.owner, 400, 300, free);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }
}

TEST(PlaceBeside, AWindowLargerThanTheFreeAreaStartsAtItsCorner) {
  EXPECT_EQ(PlaceBeside({100, 100, 200, 200}, 900, 900, {10, 20, 800, 600}), (ScreenPoint{10, 20}));
}

TEST(PlaceBeside, TheFreeAreaOfASecondScreen) {
  // Owner on a screen that starts at x = 1920.
  const ScreenRect free{1920, 0, 1280, 1024};
  EXPECT_EQ(PlaceBeside({1920, 50, 800, 500}, 400, 300, free), (ScreenPoint{2720, 50}));
  EXPECT_EQ(PlaceBeside({2400, 50, 800, 500}, 400, 300, free), (ScreenPoint{2000, 50}));
}

}  // namespace
