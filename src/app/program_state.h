#pragma once
// The program-wide records that the searches and the list tools share
// (snapshots, settings records, worker handles). CreateProgramState builds
// them, empty, before the first window opens; ReleaseProgramState frees them
// when the program ends. Each feature folder keeps its own share and says
// who writes and reads it (the union search's in union/union_state.h); the
// search worker handle that both searches share is in ui/worker.h. All of it
// is touched on the window thread only.
struct ProgramState {};

void CreateProgramState();
void ReleaseProgramState();
// The records; CreateProgramState must have run.
ProgramState& CurrentProgramState();
bool ProgramStateExists();
