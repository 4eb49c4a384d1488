// The window thread under a flood of carried operations: however fast the
// workers queue their calls, it keeps serving its own events (timers, input,
// paint), the workers keep a useful rate, and pause and end still take
// effect at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "net/worker_token.h"
#include "ui/qt_application.h"
#include "ui/window_gap_meter.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

using Clock = std::chrono::steady_clock;

// Slower builds (sanitizers) get a lower floor for the rate of carried calls;
// the window thread's own latency bound is the same everywhere.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double kMinCallsPerSecond = 500;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
constexpr double kMinCallsPerSecond = 500;
#else
constexpr double kMinCallsPerSecond = 5000;
#endif
#else
constexpr double kMinCallsPerSecond = 5000;
#endif

void BusyFor(std::chrono::microseconds cost) {
  const Clock::time_point until = Clock::now() + cost;
  while (Clock::now() < until) {
  }
}

// Runs the window thread's event loop for `ms`, then stops `meter`.
void RunEventLoop(int ms, WindowGapMeter& meter) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  meter.Stop();
}

struct Flood {
  std::vector<WorkerHandle> workers;
  std::atomic<long long> calls{0};

  // `count` workers that each queue one operation after another, each
  // costing `cost` on the window thread, until `seconds` have passed (their
  // own deadline, so they stop even when the window thread never gets back
  // to the test).
  void Start(int count, std::chrono::microseconds cost, std::chrono::milliseconds length) {
    const Clock::time_point deadline = Clock::now() + length;
    for (int i = 0; i < count; ++i) {
      workers.push_back(StartWorker([this, cost, deadline](int64_t) {
        while (Clock::now() < deadline) {
          RunControlOperation([cost] {
            if (cost.count() > 0) BusyFor(cost);
          });
          ++calls;
        }
      }));
    }
  }
  bool WaitFinished() {
    return WaitUntil([&] { return std::all_of(workers.begin(), workers.end(), [](auto& w) { return w.Finished(); }); },
                     10000);
  }
  ~Flood() {
    for (WorkerHandle& w : workers) w.End();
    WaitFinished();
  }
};

TEST(WindowThreadLoadTest, TimerKeepsTickingWhileWorkersFloodTheWindowThread) {
  EnsureQtApplication();
  struct Case {
    const char* what;
    int workers;
    std::chrono::microseconds cost;
  };
  const Case cases[] = {
      {"4 workers, empty operations", 4, std::chrono::microseconds(0)},
      {"4 workers, 1 ms operations", 4, std::chrono::microseconds(1000)},
      {"1 worker, empty operations", 1, std::chrono::microseconds(0)},
  };
  for (const Case& c : cases) {
    Flood flood;
    QElapsedTimer clock;
    clock.start();
    flood.Start(c.workers, c.cost, std::chrono::milliseconds(1000));
    WindowGapMeter meter;
    RunEventLoop(1000, meter);
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    const double rate = static_cast<double>(flood.calls.load()) / seconds;
    std::printf("%s: longest timer gap %lld ms (%lld ms by the wall clock), %.0f carried calls per second\n", c.what,
                meter.longestGap(), meter.longestWallGap(), rate);
    EXPECT_LT(meter.longestGap(), kWindowGapBoundMs) << c.what;
    ASSERT_TRUE(flood.WaitFinished()) << c.what;
    if (c.cost.count() == 0) {
      EXPECT_GT(rate, kMinCallsPerSecond) << c.what;
    } else {
      // At most 1000 a second fit; far fewer would mean the window thread
      // sat idle while calls waited.
      EXPECT_GT(rate, 100) << c.what;
    }
  }
}

TEST(WindowThreadLoadTest, PauseAndEndTakeEffectAtOnceUnderLoad) {
  EnsureQtApplication();
  // Background flood, and one worker the timer pauses, resumes and ends.
  Flood flood;
  flood.Start(3, std::chrono::microseconds(1000), std::chrono::milliseconds(1500));
  std::atomic<long long> watched{0};
  WorkerHandle worker = StartWorker([&](int64_t) {
    for (;;) {
      RunControlOperation([] {});
      ++watched;
    }
  });
  QElapsedTimer clock;
  clock.start();
  int cycles = 0;
  long long countAtPause = -1;
  bool addedWhilePaused = false;
  QTimer toggler;
  QObject::connect(&toggler, &QTimer::timeout, [&] {
    if (countAtPause < 0) {
      worker.Suspend();
      // The call the worker may be in the middle of can still count once.
      countAtPause = watched.load() + 1;
    } else {
      addedWhilePaused = addedWhilePaused || watched.load() > countAtPause;
      worker.Resume();
      countAtPause = -1;
      ++cycles;
    }
  });
  toggler.start(10);
  WindowGapMeter meter;
  RunEventLoop(1000, meter);
  toggler.stop();
  const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  std::printf("pause/resume under load: %d cycles in %.2f s, longest timer gap %lld ms (%lld ms by the wall clock)\n",
              cycles, seconds, meter.longestGap(), meter.longestWallGap());
  EXPECT_LT(meter.longestGap(), kWindowGapBoundMs);
  EXPECT_FALSE(addedWhilePaused);
  // A 10 ms toggle gives one cycle per 20 ms when the window thread keeps up
  // (50 a second); a starved one manages none.
  EXPECT_GT(cycles, 15);

  worker.End();
  const long long atEnd = watched.load();
  ASSERT_TRUE(WaitUntil([&] { return worker.Finished(); }));
  EXPECT_LE(watched.load(), atEnd + 1) << "operations were applied after the end";
}

// An operation that opens a nested event loop (as a message box does) gets
// the other workers' calls served from inside it, and the timer still ticks;
// also when those calls were already waiting behind it, with no wake-up of
// their own still to come.
TEST(WindowThreadLoadTest, CallsAreServedInsideANestedEventLoop) {
  EnsureQtApplication();
  long long duringNested = -1;
  Flood flood;
  WorkerHandle opener = StartWorker([&](int64_t) {
    RunControlOperation([&] {
      const long long before = flood.calls.load();
      QEventLoop nested;
      QTimer::singleShot(300, &nested, &QEventLoop::quit);
      nested.exec();
      duringNested = flood.calls.load() - before;
    });
  });
  // The window thread serves nothing while the opener's call and then the
  // others queue up behind it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  flood.Start(2, std::chrono::microseconds(200), std::chrono::milliseconds(1500));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  WindowGapMeter meter;
  ASSERT_TRUE(WaitUntil([&] { return opener.Finished(); }));
  meter.Stop();
  std::printf("nested loop: %lld calls served inside it, longest timer gap %lld ms\n", duringNested,
              meter.longestGap());
  EXPECT_GT(duringNested, 50);
  EXPECT_LT(meter.longestGap(), kWindowGapBoundMs);
}

}  // namespace
