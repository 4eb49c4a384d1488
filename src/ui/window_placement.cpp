#include "ui/window_placement.h"

#include <algorithm>

namespace {

// `at` moved so that [at, at + length) lies within [low, low + room) where
// it fits; a window longer than the room starts at `low`.
int KeepWithin(int at, int length, int low, int room) { return std::max(low, std::min(at, low + room - length)); }

}  // namespace

ScreenPoint PlaceBeside(const ScreenRect& owner, int width, int height, const ScreenRect& available) {
  ScreenPoint at{owner.x + owner.width, owner.y};
  const int right = available.x + available.width;
  if (at.x + width > right) {
    at.x = owner.x - width;
    if (at.x < available.x) at = {owner.x + (owner.width - width) / 2, owner.y + (owner.height - height) / 2};
  }
  return {KeepWithin(at.x, width, available.x, available.width),
          KeepWithin(at.y, height, available.y, available.height)};
}
