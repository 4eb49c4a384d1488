#include "highcommission/output_log.h"

#include <mutex>

#include "text/clock.h"
#include "ui/edit_control.h"

namespace {

// Bound on the window thread at start-up, read by workers: under a lock.
std::mutex logMutex;
EditControl logBox;

EditControl BoundLog() {
  std::lock_guard lock(logMutex);
  return logBox;
}

// Runs on the window thread after every change of the log's text, also one
// made by a worker's append. Emptying the box changes the text again, and so
// does the line that reports the clearing; both leave the box far below the
// limit, so the rule does not fire a second time.
void ClearWhenFull() {
  EditControl log = BoundLog();
  if (log.GetText().size() <= kOutputLogLimit) return;
  log.SetText(Text());
  static const Text cleared = Gbk("内部定时清除记录完毕！");
  AppendLogLine(cleared);
}

}  // namespace

void BindOutputLog(const Window& mainWindow) {
  EditControl log(mainWindow, "编辑框_输出");
  {
    std::lock_guard lock(logMutex);
    logBox = log;
  }
  log.OnTextChanged(ClearWhenFull);
}

Text LogLine(const Text& timestamp, const Text& message) {
  static const Text opening = Gbk("：★");
  static const Text closing = Gbk("★\r\n");
  return timestamp + opening + message + closing;
}

void AppendLogLine(const Text& message) {
  EditControl log = BoundLog();
  if (!log.ref()) return;
  log.AppendText(LogLine(LogTimestamp(), message));
}
