#pragma once
// Ends the process with a message when the window thread stops serving its
// events (a deadlock, or a wait that never ends): a timer on the window
// thread beats every 100 ms, and a thread of the watchdog's own checks the
// beat. A crash ends the process by itself; a hang would not.
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class SoakWatchdog {
 public:
  // Starts on the window thread; `seed` goes into the message.
  SoakWatchdog(int limitMs, unsigned long long seed);
  ~SoakWatchdog();

  // The action under way, for the message (a string that lives for the run).
  void SetAction(const char* action) { action_.store(action); }

 private:
  static long long NowMs();
  void Watch();

  const int limitMs_;
  const unsigned long long seed_;
  QTimer beat_;
  std::atomic<long long> lastBeatMs_;
  std::atomic<const char*> action_{"start"};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};
