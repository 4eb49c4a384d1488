#pragma once
// Writes one batch of rows into an open library, in one transaction, with
// statements prepared once. Per row: the item is found by its id and list;
// a new item gets its first history entry, a known one gets its last-seen
// time, count, keyword and latest cells, and a history entry only when one
// of its figures changed. Texts are converted to UTF-8 and bound.
#include <cstdint>
#include <span>
#include <string>

#include "library/library_rows.h"
#include "library/sqlite_connection.h"

struct LibraryWriteCounts {
  int64_t rowsRecorded = 0;
  int64_t rowsWithoutId = 0;
  int64_t newItems = 0;
  int64_t historyEntries = 0;
};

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
