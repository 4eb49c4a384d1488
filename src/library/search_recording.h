#pragma once
// The searches' side of recording: a search hands the rows it has just
// added to a result list here, on its own thread, and they go on to the
// program's recorder when there is one and recording is switched on. The
// rows are copied into the batch; the call never waits for the library.
#include <functional>
#include <memory>
#include <vector>

#include "library/library_recorder.h"
#include "library/library_rows.h"
#include "text/text.h"

// Any thread. `keyword` is the search's keyword or the channel's name.
void RecordSearchRows(ListKind kind, const Text& keyword, const std::vector<std::vector<Text>>& rows);
// The same, taking the rows instead of copying them.
void RecordSearchRows(ListKind kind, const Text& keyword, std::vector<std::vector<Text>>&& rows);

// The recorder the searches' rows go to (nullptr: none). Set at start-up
// and cleared before the program ends.
void SetSearchRecorder(std::shared_ptr<LibraryRecorder> recorder);
std::shared_ptr<LibraryRecorder> SearchRecorder();

// A search into the list of `kind` begins (its thread): rows it records are
// compared with what the library held before it.
void NoteSearchStarted(ListKind kind);
// Who is told of it (the lists' bold rows); any thread calls it.
void SetSearchStartedHandler(std::function<void(ListKind)> handler);

// The user's switch; on unless turned off.
void SetSearchRecordingOn(bool on);
bool SearchRecordingOn();
