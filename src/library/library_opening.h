#pragma once
// Opening the library file for recording, and every way that can fail. A
// file that is not a database, is cut short, or comes from a newer program
// is renamed (never deleted) and a new library made beside it; the program
// then runs this session without recording and says why once. A library
// another program records into is waited for a bounded time, then left
// alone. A folder that cannot be written means no recording either.
#include <chrono>
#include <string>

#include "library/library_lock.h"
#include "library/sqlite_connection.h"
#include "text/text.h"

struct LibraryOpenOptions {
  std::string folder;
  // How long a second program waits for the one recording to finish.
  std::chrono::milliseconds lockWait{2000};
  // How long a statement waits for a reader's or checkpoint's lock.
  int busyTimeoutMs = 5000;
  // Tests: the most pages the file may grow to; beyond it SQLite reports a
  // full disk as it does for a real one. 0: no limit.
  int pageLimit = 0;
};

enum class LibraryFault {
  kNone,
  kNoFolder,           // no data folder could be named
  kFolderNotWritable,  // the folder, the lock or the database cannot be written
  kInUse,              // another program records into it
  kDamaged,            // not a database: kept under another name
  kTruncated,          // cut short: kept under another name
  kNewerSchema,        // from a newer program: kept under another name
  kDiskFull,           // writing ran out of room
  kWriteFailed,        // a write failed for another reason
  kOther,              // anything else SQLite reports
};

struct LibraryOpening {
  SqliteConnection db;  // open, in WAL mode and current, when recording
  LibraryLock lock;     // held while recording
  bool recording = false;
  LibraryFault fault = LibraryFault::kNone;
  Text reason;         // the status line's text when not recording (GBK)
  std::string keptAs;  // where a bad file was moved to
};

LibraryOpening OpenLibraryForRecording(const LibraryOpenOptions& options);

// The path a bad file is kept under: library.<what>-<YYYYMMDD-HHMMSS>.sqlite
// in the same folder, with -2, -3 … when that name is taken.
std::string KeptFilePath(const std::string& folder, const std::string& what);
