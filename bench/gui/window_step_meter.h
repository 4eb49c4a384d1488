#pragma once
// What one step costs the window thread, measured from outside as a person
// would feel it: the step is started on the window thread, which then waits
// in its event loop (asleep, as the program's own loop waits) until the step
// says it is done.
//
//   wall_ms         start to done
//   window_cpu_ms   processor time the window thread spent meanwhile (the
//                   meter's own 1 ms ticks included, a few ms per second)
//   gap_ms          the longest time the window thread went without serving
//                   its events: a 1 ms timer ticks on it and the longest
//                   interval between two ticks counts, less the time the
//                   thread was ready to run but waiting for a processor
//                   (the kernel's run-queue wait), so a busy machine does
//                   not inflate it
//   wall_gap_ms     the same without that deduction
//   peak_rss_mb     the process's resident-memory high-water mark during the
//                   step, above its resident memory at the start
#include <malloc.h>
#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

// Bytes in use on the heap: small blocks and the large ones malloc maps apart
// (a million-entry array is one of those).
inline double HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

class WindowStepMeter {
 public:
  struct Result {
    bool done = false;  // false: the step did not finish within the time allowed
    double wallMs = 0, windowCpuMs = 0, gapMs = 0, wallGapMs = 0, peakRssMb = 0;
  };

  // Starts `step` on the window thread (it may do all its work right there
  // or hand it on), then serves events until `done()` holds or `timeoutMs`
  // passes. Call on the window thread.
  static Result Measure(const std::function<void()>& step, const std::function<bool()>& done, int timeoutMs) {
    WindowStepMeter meter;
    step();
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done() || meter.wall_.elapsed() > timeoutMs) loop.quit();
    });
    poll.start(1);
    if (!done()) loop.exec();
    poll.stop();
    // What the step left for the window's next turn (layout, scrolling,
    // painting) belongs to it too.
    QCoreApplication::processEvents();
    return meter.Finish(done());
  }

 private:
  WindowStepMeter() {
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (clear) {
      std::fputs("5", clear);  // resets the high-water mark to the resident size now
      std::fclose(clear);
    }
    rssAtStartKb_ = StatusKb("VmRSS:");
    cpuAtStartNs_ = ThreadCpuNs();
    lastWaitNs_ = RunQueueWaitNs();
    wall_.start();
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker_, &QTimer::timeout, [this] { Tick(); });
    ticker_.start(1);
  }

  Result Finish(bool done) {
    Tick();  // the time since the last tick is a gap too
    ticker_.stop();
    Result result;
    result.done = done;
    result.wallMs = wall_.nsecsElapsed() / 1e6;
    result.windowCpuMs = (ThreadCpuNs() - cpuAtStartNs_) / 1e6;
    result.gapMs = longestNs_ / 1e6;
    result.wallGapMs = longestWallNs_ / 1e6;
    result.peakRssMb = std::max(0.0, (StatusKb("VmHWM:") - rssAtStartKb_) / 1024.0);
    return result;
  }

  void Tick() {
    const long long now = wall_.nsecsElapsed();
    const long long waitNs = RunQueueWaitNs();
    const long long wall = now - lastNs_;
    const long long own = wall - std::clamp(waitNs - lastWaitNs_, 0LL, wall);
    longestWallNs_ = std::max(longestWallNs_, wall);
    longestNs_ = std::max(longestNs_, own);
    lastNs_ = now;
    lastWaitNs_ = waitNs;
  }

  static long long ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
  }

  // Nanoseconds this thread has been runnable but waiting for a processor
  // (0 where the kernel does not say).
  static long long RunQueueWaitNs() {
    long long running = 0, waiting = 0;
    std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file) return 0;
    const int read = std::fscanf(file, "%lld %lld", &running, &waiting);
    std::fclose(file);
    return read == 2 ? waiting : 0;
  }

  // A "Vm...:" line of /proc/self/status, in kB.
  static double StatusKb(const char* field) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, file)) {
      if (std::strncmp(line, field, std::strlen(field)) == 0) {
        kb = std::atof(line + std::strlen(field));
        break;
      }
    }
    std::fclose(file);
    return kb;
  }

  QElapsedTimer wall_;
  QTimer ticker_;
  long long lastNs_ = 0, lastWaitNs_ = 0, longestNs_ = 0, longestWallNs_ = 0;
  long long cpuAtStartNs_ = 0;
  double rssAtStartKb_ = 0;
};
