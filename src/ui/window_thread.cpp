#include "ui/window_thread.h"

#include <QCoreApplication>
#include <QThread>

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
