#pragma once
// Writes one batch of rows into an open library, in one transaction, with
// statements prepared once. Per row: the item is found by its id and list;
// a new item gets its first history entry, a known one gets its last-seen
// time, count, keyword and latest cells, and a history entry only when one
// of its figures changed. Texts are converted to UTF-8 and bound.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "library/library_rows.h"
#include "library/sqlite_connection.h"

struct LibraryItemKey {
  ListKind kind = ListKind::kUnion;
  int64_t itemId = 0;
};

struct LibraryWriteCounts {
  int64_t rowsRecorded = 0;
  int64_t rowsWithoutId = 0;
  int64_t newItems = 0;
  int64_t historyEntries = 0;
  // The items met for the first time, in the order written (one write's
  // worth: the recorder hands them on and does not keep them).
  std::vector<LibraryItemKey> newItemKeys;
};

// Empties the recorded history: every item that is not picked goes, with
// its cells and history; a picked item keeps its latest figures and cells
// and only its latest history entry. One transaction. Returns the result
// code, with SQLite's message in `error`.
int ClearLibraryHistory(SqliteConnection& db, std::string& error);

class LibraryWriter {
 public:
  // `db` must outlive the writer.
  explicit LibraryWriter(SqliteConnection& db) : db_(db) {}

  // Prepares the statements. Returns the result code.
  int Prepare(std::string& error);
  // Writes `batch` in one transaction; on failure it is rolled back whole
  // and the result code returned, with SQLite's message in `error`.
  int Write(const RecordBatch& batch, LibraryWriteCounts& counts, std::string& error);
  // Several batches in one transaction (all of them or none).
  int Write(std::span<const RecordBatch> batches, LibraryWriteCounts& counts, std::string& error);

 private:
  int WriteRow(ListKind kind, const std::string& keyword, int64_t seenAt, const std::vector<Text>& cells,
               LibraryWriteCounts& counts);

  SqliteConnection& db_;
  SqliteStatement find_, insertItem_, updateItem_, insertHistory_, setCells_;
};
