#pragma once
// Measures how long the window thread goes without serving its events: a
// 10 ms timer ticks on it, and the meter keeps the longest time between two
// ticks. The tests run on a shared machine whose other work can keep the
// thread waiting for a processor however well the program behaves, so the
// gap that counts leaves out the time the thread was ready to run but not
// given a processor (the kernel's run-queue wait in
// /proc/thread-self/schedstat); time the thread spent running or blocked
// counts in full. The wall-clock gap is kept too, for the record.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstdio>

// The longest gap a test allows. A ThreadSanitizer build runs the window
// thread's own work (layout, list insertion) many times slower, so the bound
// there is wider; a fetch or a decode on the window thread still breaks it
// by far.
#if defined(__SANITIZE_THREAD__)
constexpr long long kWindowGapBoundMs = 500;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr long long kWindowGapBoundMs = 500;
#else
constexpr long long kWindowGapBoundMs = 50;
#endif
#else
constexpr long long kWindowGapBoundMs = 50;
#endif

class WindowGapMeter {
 public:
  // Starts ticking; call on the window thread.
  WindowGapMeter() {
    clock_.start();
    lastWaitNs_ = RunQueueWaitNs();
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker_, &QTimer::timeout, [this] { Tick(); });
    ticker_.start(10);
  }

  // Ends the measurement; the time since the last tick counts as a gap.
  void Stop() {
    if (!ticker_.isActive()) return;
    Tick();
    ticker_.stop();
  }

  // Milliseconds.
  long long longestGap() const { return longest_; }
  long long longestWallGap() const { return longestWall_; }

 private:
  // Nanoseconds this thread has spent runnable but waiting for a processor,
  // or 0 where the kernel does not say.
  static long long RunQueueWaitNs() {
    long long running = 0;
    long long waiting = 0;
    FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file) return 0;
    const int read = std::fscanf(file, "%lld %lld", &running, &waiting);
    std::fclose(file);
    return read == 2 ? waiting : 0;
  }

  void Tick() {
    const long long now = clock_.nsecsElapsed();
    const long long waitNs = RunQueueWaitNs();
    const long long wall = now - lastNs_;
    const long long own = wall - std::min(wall, waitNs - lastWaitNs_);
    longestWall_ = std::max(longestWall_, wall / 1000000);
    longest_ = std::max(longest_, own / 1000000);
    lastNs_ = now;
    lastWaitNs_ = waitNs;
  }

  QElapsedTimer clock_;
  QTimer ticker_;
  long long lastNs_ = 0;
  long long lastWaitNs_ = 0;
  long long longest_ = 0;
  long long longestWall_ = 0;
};
