/*
 * One function-local static holds the state, and every access through CurrentHighCommissionState
 * asserts that the caller is on the window thread.
 */
#include "highcommission/high_commission_state.h"

#include <cassert>

#include "ui/window_thread.h"

namespace {

HighCommissionState& Instance() {
  static HighCommissionState state;
  return state;
}

}  // namespace

HighCommissionState& CurrentHighCommissionState() {
  assert(OnWindowThread());
  return Instance();
}

void ResetHighCommissionState() { CurrentHighCommissionState() = HighCommissionState(); }
