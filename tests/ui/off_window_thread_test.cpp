// Work done away from the window thread while it waits: the window keeps
// serving its timers, workers' control operations wait until the work is
// done, and a failure reaches the caller.
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ui/qt_application.h"
#include "ui/window_gap_meter.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

TEST(RunOffWindowThread, TheWindowServesItsTimersWhileOperationsWait) {
  EnsureQtApplication();
  std::vector<std::string> order;  // window thread only
  std::atomic<bool> working{false};
  std::atomic<bool> queued{false};
  WorkerHandle worker = StartWorker([&](int64_t) {
    while (!working.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    queued.store(true);
    RunControlOperation([&] { order.push_back("operation"); });
  });
  WindowGapMeter meter;
  bool ranAway = false;
  RunOffWindowThread([&] {
    ranAway = !OnWindowThread();
    working.store(true);
    while (!queued.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The operation is queued now; it must not run before this work ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    order.push_back("work");
  });
  meter.Stop();
  EXPECT_TRUE(ranAway);
  while (!worker.Finished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(order, (std::vector<std::string>{"work", "operation"}));
  EXPECT_LT(meter.longestGap(), kWindowGapBoundMs);
}

// A progress line: `meanwhile` runs on the window thread every period while
// the work runs, sees the work's progress, and not once after it ended.
TEST(RunOffWindowThread, MeanwhileRunsOnTheWindowThreadWhileTheWorkRuns) {
  EnsureQtApplication();
  std::atomic<int> steps{0};
  std::atomic<bool> over{false};
  std::vector<int> seen;  // window thread only
  bool allOnWindowThread = true;
  RunOffWindowThread(
      [&] {
        for (int step = 1; step <= 10; ++step) {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          steps.store(step);
        }
        over.store(true);
      },
      [&] {
        allOnWindowThread = allOnWindowThread && OnWindowThread();
        seen.push_back(steps.load());
      },
      std::chrono::milliseconds(50));
  const size_t calls = seen.size();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(allOnWindowThread);
  EXPECT_GE(calls, 3u);  // about 300 ms of work at 50 ms
  EXPECT_LE(calls, 7u);
  EXPECT_EQ(seen.size(), calls);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), seen.front());
}

TEST(RunOffWindowThread, AFailureReachesTheCallerAndAWorkerRunsTheWorkItself) {
  EnsureQtApplication();
  EXPECT_THROW(RunOffWindowThread([] { throw std::runtime_error("disk full"); }), std::runtime_error);
  std::atomic<bool> onWorker{false};
  WorkerHandle worker = StartWorker([&](int64_t) {
    const QThread* self = QThread::currentThread();
    RunOffWindowThread([&] { onWorker.store(QThread::currentThread() == self); });
  });
  while (!worker.Finished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(onWorker.load());
}

TEST(RunOffWindowThread, KeysTypedMeanwhileWaitAndAreNotLost) {
  EnsureQtApplication();
  QWidget window;
  auto* box = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(box);
  window.show();
  window.activateWindow();
  box->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.windowHandle());

  // Keys come from the window system while the work runs, as a person types.
  QString seenWhileWaiting = QStringLiteral("(no key sent)");
  QTimer::singleShot(20, [&] {
    for (const char* key : {"o", "k"}) {
      const int code = Qt::Key_A + (key[0] - 'a');
      QWindowSystemInterface::handleKeyEvent(window.windowHandle(), QEvent::KeyPress, code, Qt::NoModifier,
                                             QString::fromLatin1(key));
      QWindowSystemInterface::handleKeyEvent(window.windowHandle(), QEvent::KeyRelease, code, Qt::NoModifier,
                                             QString::fromLatin1(key));
    }
    QTimer::singleShot(20, [&] { seenWhileWaiting = box->text(); });
  });
  RunOffWindowThread([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
  EXPECT_EQ(seenWhileWaiting, QString());
  EXPECT_EQ(box->text(), QString());
  QCoreApplication::processEvents();
  EXPECT_EQ(box->text(), QStringLiteral("ok"));
}

TEST(RunOffWindowThread, AWindowClosedMeanwhileClosesOnlyAfterTheWork) {
  EnsureQtApplication();
  QWidget window;
  window.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.windowHandle());
  bool visibleWhenDone = false;
  QTimer::singleShot(20, [&] { QWindowSystemInterface::handleCloseEvent(window.windowHandle()); });
  RunOffWindowThread([&] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
  visibleWhenDone = window.isVisible();
  EXPECT_TRUE(visibleWhenDone);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
