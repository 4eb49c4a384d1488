#pragma once
// Where a window opens beside the window it belongs to. Pure: rectangles in
// screen pixels, frames included.

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;

  bool operator==(const ScreenPoint&) const = default;
};

// The top-left corner for a window of `width` x `height` beside `owner` on a
// screen whose free area is `available`: to the owner's right when that fits
// the free area, else to its left, else centred over it; top edges level
// (centres, when centred). The window is then kept inside the free area as
// far as it fits, its top-left corner first.
ScreenPoint PlaceBeside(const ScreenRect& owner, int width, int height, const ScreenRect& available);
