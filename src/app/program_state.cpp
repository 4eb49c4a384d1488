/*
 * Keeps the program-wide state in one file-local pointer; creating it also builds the union
 * search's share and forgets export folders, and releasing it frees that share first.
 */
#include "app/program_state.h"

#include <cassert>
#include <memory>

#include "ui/dialogs.h"
#include "union/union_state.h"

namespace {
std::unique_ptr<ProgramState> state;
}

void CreateProgramState() {
  state = std::make_unique<ProgramState>();
  CreateUnionState();
  ForgetExportFolders();
}

void ReleaseProgramState() {
  ReleaseUnionState();
  state.reset();
}

ProgramState& CurrentProgramState() {
  assert(state);
  return *state;
}

bool ProgramStateExists() { return state != nullptr; }
