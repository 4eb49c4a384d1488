#include "ui/window_thread.h"

#include <qpa/qwindowsysteminterface.h>

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "net/worker_token.h"
#include "ui/qt/control_carrier.h"

bool OnWindowThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void RunControlOperation(const std::function<void()>& operation) {
  if (OnWindowThread()) {
    operation();
    return;
  }
  std::shared_ptr<WorkerToken> token = WorkerToken::Current();
  if (!token && !QCoreApplication::instance()) {
    // Set-up before the application exists (handlers bound in main): no
    // window thread yet, and no widget either, so nothing to carry to.
    operation();
    return;
  }
  for (;;) {
    switch (CarryToWindowThread(operation, token.get())) {
      case CarryOutcome::Applied:
        return;
      case CarryOutcome::Ended:
        throw WorkerEnded{};
      case CarryOutcome::Paused:
        // Sleeps here, off the window thread; the operation is tried again
        // once resumed, so a paused worker loses nothing it was about to do.
        if (!token->WaitWhilePaused()) throw WorkerEnded{};
        break;
    }
  }
}

void PumpMessages() {
  if (OnWindowThread()) {
    QCoreApplication::processEvents();
    return;
  }
  if (WorkerToken::Current()) RunControlOperation([] {});
}

void RunOffWindowThread(const std::function<void()>& work, const std::function<void()>& meanwhile,
                        std::chrono::milliseconds period) {
  if (!OnWindowThread() || !QCoreApplication::instance()) {
    work();
    return;
  }
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr failure;
  QCoreApplication* app = QCoreApplication::instance();
  std::thread thread([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(mutex);
    done = true;
    finished.notify_one();
  });
  // Workers' control operations wait in the carrier's queue, the user's
  // input in the window system's, until the work is done.
  // The window thread looks at its events every couple of milliseconds
  // (paint, timers) and is woken at once when the work is done; nothing of
  // Qt's passes between the two threads.
  HoldCarriedOperations();
  auto nextMeanwhile = std::chrono::steady_clock::now() + period;
  for (;;) {
    if (meanwhile && std::chrono::steady_clock::now() >= nextMeanwhile) {
      meanwhile();
      nextMeanwhile = std::chrono::steady_clock::now() + period;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::unique_lock lock(mutex);
    if (finished.wait_for(lock, std::chrono::milliseconds(2), [&] { return done; })) break;
  }
  thread.join();
  ReleaseCarriedOperations();
  // The input that came meanwhile stays in the window system's queue, and
  // Qt does not look at that queue again until something new arrives: it is
  // handed on once the caller has returned to the event loop, in the order
  // it came, as a busy window would take it. (Qt counts a window manager's
  // close request as input too: closing the main window cannot end the
  // program in the middle of an export.)
  QMetaObject::invokeMethod(
      app, [] { QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents); }, Qt::QueuedConnection);
  if (failure) std::rethrow_exception(failure);
}
