// Control operations carried from workers to the window thread: how many
// get through per second while several workers flood the window thread, how
// long the window thread goes without serving a 10 ms timer meanwhile, and
// how soon a pause, resume or end posted to the window thread (as a click
// is) takes effect under that load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

using Clock = std::chrono::steady_clock;

QApplication& App() {
  static int argc = 1;
  static char name[] = "marvane-bench";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

void ServeUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Workers that carry operations costing `costUs` each until ended, or for
// 10 s at most (a window thread that never gets back to its event loop
// cannot end them).
struct Flood {
  std::vector<WorkerHandle> workers;
  std::atomic<long long> calls{0};
  Flood(int count, int costUs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < count; ++i) {
      workers.push_back(StartWorker([this, costUs, deadline](int64_t) {
        while (Clock::now() < deadline) {
          RunControlOperation([costUs] {
            const Clock::time_point until = Clock::now() + std::chrono::microseconds(costUs);
            while (Clock::now() < until) {
            }
          });
          ++calls;
        }
      }));
    }
  }
  ~Flood() {
    for (WorkerHandle& w : workers) w.End();
    ServeUntil([&] { return std::all_of(workers.begin(), workers.end(), [](auto& w) { return w.Finished(); }); });
  }
};

// Arguments: workers, cost of one operation in microseconds.
void BM_CarriedCallsUnderFlood(benchmark::State& state) {
  App();
  Flood flood(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  qint64 longest = 0;
  double seconds = 0;
  long long calls = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    ticker.start(10);
    const long long before = flood.calls.load();
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    calls += flood.calls.load() - before;
    seconds += static_cast<double>(clock.elapsed()) / 1000.0;
    longest = std::max(longest, clock.elapsed() - last);
  }
  state.counters["calls_per_second"] = static_cast<double>(calls) / seconds;
  state.counters["longest_timer_gap_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_CarriedCallsUnderFlood)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({4, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Pause, resume and end of a working worker, each posted to the window
// thread as a click is, under a flood of 1 ms operations from 3 workers.
// Reports how long each took until the window thread was back from it.
void BM_PauseResumeEndUnderFlood(benchmark::State& state) {
  App();
  Flood flood(3, 1000);
  double totalMs = 0;
  double longestMs = 0;
  int actions = 0;
  for (auto _ : state) {
    WorkerHandle worker = StartWorker([](int64_t) {
      for (;;) RunControlOperation([] {});
    });
    for (int step = 0; step < 3; ++step) {
      bool done = false;
      const Clock::time_point posted = Clock::now();
      QMetaObject::invokeMethod(
          &App(),
          [&] {
            if (step == 0) worker.Suspend();
            if (step == 1) worker.Resume();
            if (step == 2) worker.End();
            done = true;
          },
          Qt::QueuedConnection);
      ServeUntil([&] { return done; });
      // Until the window thread is back in its own loop, ready for what the
      // user does next.
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - posted).count();
      totalMs += ms;
      longestMs = std::max(longestMs, ms);
      ++actions;
    }
    ServeUntil([&] { return worker.Finished(); });
  }
  state.counters["mean_wait_ms"] = totalMs / actions;
  state.counters["longest_wait_ms"] = longestMs;
  state.counters["actions_per_second"] = benchmark::Counter(actions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PauseResumeEndUnderFlood)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
