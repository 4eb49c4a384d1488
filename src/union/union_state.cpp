/*
 * Keeps the single UnionState behind a pointer, so its lifetime follows the create and release
 * calls.
 */
#include "union/union_state.h"

#include <cassert>
#include <memory>

namespace {
std::unique_ptr<UnionState> state;
}

void CreateUnionState() { state = std::make_unique<UnionState>(); }

void ReleaseUnionState() { state.reset(); }

UnionState& CurrentUnionState() {
  assert(state);
  return *state;
}
