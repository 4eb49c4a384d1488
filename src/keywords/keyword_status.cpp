#include "keywords/keyword_status.h"

#include <mutex>

#include "text/clock.h"
#include "ui/status_bar_control.h"
#include "union/main_status.h"

namespace {

// Bound on the window thread, read by workers: under a lock.
std::mutex statusMutex;
StatusBarControl statusBar;

}  // namespace

void BindKeywordStatus(const Window& toolWindow) {
  std::lock_guard lock(statusMutex);
  statusBar = StatusBarControl(toolWindow, "状态条1");
}

void ShowKeywordStatus(const Text& message) {
  StatusBarControl bar;
  {
    std::lock_guard lock(statusMutex);
    bar = statusBar;
  }
  // Same shape as the main window's line.
  bar.SetPartText(1, MainStatusLine(ClockText(), message));
}
