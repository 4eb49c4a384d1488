/*
 * Binds one status bar of the main window and writes each status line into its part 1. The mutex
 * guards only storing or copying the control, never the write itself.
 */
#include "union/main_status.h"

#include <mutex>

#include "text/clock.h"
#include "ui/status_bar_control.h"

namespace {

// Bound on the window thread, read by workers: under a lock.
std::mutex statusMutex;
StatusBarControl statusBar;

}  // namespace

void BindMainStatus(const Window& mainWindow) {
  std::lock_guard lock(statusMutex);
  statusBar = StatusBarControl(mainWindow, "状态条1");
}

Text MainStatusLine(const Text& clock, const Text& message) {
  static const Text opening = Gbk("【");
  static const Text closing = Gbk("】");
  return clock + opening + message + closing;
}

void ShowMainStatus(const Text& message) {
  StatusBarControl bar;
  {
    std::lock_guard lock(statusMutex);
    // A copy, so the text is set with the lock released.
    bar = statusBar;
  }
  bar.SetPartText(1, MainStatusLine(ClockText(), message));
}
