/*
 * Detects a stalled window thread: a QTimer on the constructing thread stamps lastBeatMs_ every
 * 100 ms, and a separate thread wakes every 250 ms, compares that stamp with the steady clock, and
 * aborts with the current action and seed once the silence exceeds limitMs_.
 */
#include "soak/soak_watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

SoakWatchdog::SoakWatchdog(int limitMs, unsigned long long seed)
    : limitMs_(limitMs), seed_(seed), lastBeatMs_(NowMs()) {
  QObject::connect(&beat_, &QTimer::timeout, [this] { lastBeatMs_.store(NowMs()); });
  beat_.start(100);
  thread_ = std::thread([this] { Watch(); });
}

SoakWatchdog::~SoakWatchdog() {
  {
    // stop_ is set under the mutex so Watch's predicate sees it, and the join then waits for at
    // most one wake.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

long long SoakWatchdog::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SoakWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop_; })) {
    const long long silent = NowMs() - lastBeatMs_.load();
    if (silent <= limitMs_) continue;
    std::fprintf(stderr, "soak: the window thread has served no event for %lld ms during %s (seed %llu): deadlock\n",
                 silent, action_.load(), seed_);
    std::fprintf(stdout, "soak: seed=%llu result=deadlock action=%s\n", seed_, action_.load());
    std::fflush(stdout);
    std::abort();
  }
}
