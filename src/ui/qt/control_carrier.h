#pragma once
// Carries a worker's control operation to the window thread and waits for
// it there. The worker puts the call in a queue under a plain mutex and
// wakes the window thread through an eventfd watched by a socket notifier;
// the window thread takes the calls out under the same mutex, a few
// milliseconds' worth at a time, then serves its own events (timers, input,
// paint) before it takes more, however fast the workers queue. No Qt event
// or Qt lock stands between the two sides, so ThreadSanitizer sees the
// order of every access the call makes.
#include <functional>

class WorkerToken;

enum class CarryOutcome { Applied, Paused, Ended };

// Runs `operation` on the window thread unless `token` (read there, at the
// moment the operation would take effect) is paused or ended. Ended also
// when there is no application, or when it goes away before the call ran.
// An exception thrown by `operation` reaches the caller.
CarryOutcome CarryToWindowThread(const std::function<void()>& operation, WorkerToken* token);

// Window thread: ends every call still waiting, as if the application had
// gone. The application's end does this itself; tests call it directly.
void DropCarriedOperations();

// Window thread: while held, the window thread runs no carried call (they
// wait in the queue, the notifier is off so nothing spins); released, it
// serves them in order. Holds nest.
void HoldCarriedOperations();
void ReleaseCarriedOperations();
