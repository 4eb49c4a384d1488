#include "ui/qt/control_carrier.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

#include "net/worker_token.h"

namespace {

// One carried call. The worker waits on `done`; the window thread finishes
// it once it has run the operation, or drops it.
struct CarriedCall {
  const std::function<void()>* operation = nullptr;
  WorkerToken* token = nullptr;

  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  CarryOutcome outcome = CarryOutcome::Ended;
  std::exception_ptr failure;

  void Finish(CarryOutcome result, std::exception_ptr error = nullptr) {
    {
      std::lock_guard lock(mutex);
      done = true;
      outcome = result;
      failure = std::move(error);
    }
    changed.notify_all();
  }

  // Window thread.
  void Run() {
    if (token) {
      WorkerToken::State state = token->state();
      if (state != WorkerToken::State::Running) {
        Finish(state == WorkerToken::State::Paused ? CarryOutcome::Paused : CarryOutcome::Ended);
        return;
      }
    }
    try {
      (*operation)();
      Finish(CarryOutcome::Applied);
    } catch (...) {
      Finish(CarryOutcome::Applied, std::current_exception());
    }
  }
};

enum class Phase { Waiting, Open, Closed };

// Lives as long as the process, so a worker never finds it gone.
struct Carrier {
  std::mutex mutex;
  std::deque<std::shared_ptr<CarriedCall>> queue;
  Phase phase = Phase::Waiting;  // Waiting: calls queue up until the notifier exists
  int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

  // The first waiting call, or nullptr. The wake-up counter is reset only
  // here, when the queue is found empty: while calls wait, the notifier
  // stays ready, so they are served after a time slice ends and from inside
  // a nested event loop opened by the call ahead of them (a message box),
  // even when no worker writes to the eventfd again.
  std::shared_ptr<CarriedCall> Next() {
    std::lock_guard lock(mutex);
    if (queue.empty()) {
      uint64_t count = 0;
      [[maybe_unused]] ssize_t n = read(wakeFd, &count, sizeof count);
      return nullptr;
    }
    std::shared_ptr<CarriedCall> call = std::move(queue.front());
    queue.pop_front();
    return call;
  }

  // Worker, after queueing a call.
  void Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd, &one, sizeof one);
  }
};

Carrier& TheCarrier() {
  static Carrier* carrier = new Carrier();
  return *carrier;
}

// Window thread only.
QSocketNotifier* theNotifier = nullptr;
int holds = 0;

// How long the window thread runs carried calls in one go. Workers that
// queue their next call at once would otherwise keep it here for good; after
// a slice it goes back to its event loop, which serves timers, input and
// paint before the notifier brings it back for the rest.
constexpr std::chrono::milliseconds kSlice{4};

// Window thread. One call at a time: an operation may open a nested event
// loop (a message box), which serves the next calls from inside it. Calls
// left when the slice ends keep the notifier ready (see Next).
void Drain() {
  if (holds > 0) return;
  Carrier& carrier = TheCarrier();
  const auto sliceEnd = std::chrono::steady_clock::now() + kSlice;
  while (std::shared_ptr<CarriedCall> call = carrier.Next()) {
    call->Run();
    if (std::chrono::steady_clock::now() >= sliceEnd) return;
  }
}

// Window thread, once the event loop can watch the eventfd.
void Open() {
  Carrier& carrier = TheCarrier();
  auto* notifier = new QSocketNotifier(carrier.wakeFd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { Drain(); });
  theNotifier = notifier;
  notifier->setEnabled(holds == 0);
  {
    std::lock_guard lock(carrier.mutex);
    if (carrier.phase == Phase::Waiting) carrier.phase = Phase::Open;
  }
  if (holds == 0) Drain();  // what workers queued before now
}

// Runs in the application's constructor, on the window thread; the notifier
// is made once its event loop runs.
// Once the application is gone nothing can run a call: the waiting ones and
// any later ones end.
void ScheduleOpen() {
  QCoreApplication* app = QCoreApplication::instance();
  QMetaObject::invokeMethod(app, Open, Qt::QueuedConnection);
  QObject::connect(app, &QObject::destroyed, [] {
    {
      std::lock_guard lock(TheCarrier().mutex);
      TheCarrier().phase = Phase::Closed;
    }
    theNotifier = nullptr;
    DropCarriedOperations();
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ScheduleOpen)

CarryOutcome CarryToWindowThread(const std::function<void()>& operation, WorkerToken* token) {
  if (!QCoreApplication::instance()) return CarryOutcome::Ended;
  Carrier& carrier = TheCarrier();
  auto call = std::make_shared<CarriedCall>();
  call->operation = &operation;
  call->token = token;
  {
    std::lock_guard lock(carrier.mutex);
    if (carrier.phase == Phase::Closed) return CarryOutcome::Ended;
    carrier.queue.push_back(call);
  }
  carrier.Wake();

  std::unique_lock lock(call->mutex);
  call->changed.wait(lock, [&] { return call->done; });
  if (call->failure) std::rethrow_exception(call->failure);
  return call->outcome;
}

void DropCarriedOperations() {
  Carrier& carrier = TheCarrier();
  std::deque<std::shared_ptr<CarriedCall>> dropped;
  {
    std::lock_guard lock(carrier.mutex);
    dropped.swap(carrier.queue);
  }
  for (const auto& call : dropped) call->Finish(CarryOutcome::Ended);
}

void HoldCarriedOperations() {
  if (holds++ == 0 && theNotifier) theNotifier->setEnabled(false);
}

void ReleaseCarriedOperations() {
  if (holds > 0 && --holds == 0 && theNotifier) {
    // Calls that came meanwhile left the eventfd readable: the notifier
    // fires again once enabled.
    theNotifier->setEnabled(true);
  }
}
