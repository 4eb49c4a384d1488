#pragma once
// What the lists and the 选品库 window ask of the library, on a connection
// of their own beside the recorder's (WAL lets them read while it writes).
// Every answer is plain data; texts come back as GBK. Picks are written
// here too, one small transaction each.
#include <optional>
#include <string>
#include <vector>

#include "library/library_find.h"
#include "library/library_rows.h"
#include "library/library_time.h"
#include "library/sqlite_connection.h"

// What the tooltip of a list row tells: when the item was first seen, how
// often, its price range, and its commission rate then and now.
struct ItemFacts {
  LibrarySeconds firstSeen = 0;
  LibrarySeconds lastSeen = 0;
  int64_t timesSeen = 0;
  std::optional<int64_t> lowestPrice, highestPrice;
  std::optional<int64_t> firstRate;  // at the first sighting
  ItemFigures latest;                // the latest figures (latest[kFigureRate] is the rate now)
};

struct HistoryEntry {
  LibrarySeconds seenAt = 0;
  ItemFigures figures;
};

class LibraryReader {
 public:
  // Opens the library file in `folder` (made by the recorder; nothing is
  // created or moved here). False, with the reason in `error`, for a
  // missing file or one of another version.
  bool Open(const std::string& folder, std::string& error, int busyTimeoutMs = 2000);
  bool IsOpen() const { return static_cast<bool>(db_); }

  // For each id, whether the library had seen the item in that list before
  // `before` (a row first seen by the current search is new).
  std::vector<bool> KnownBefore(ListKind kind, const std::vector<int64_t>& itemIds, LibrarySeconds before);
  std::optional<ItemFacts> Facts(ListKind kind, int64_t itemId);
  // The item's history, oldest first.
  std::vector<HistoryEntry> History(ListKind kind, int64_t itemId);

  // Adds the item to the picks with its figures now (picking it again
  // keeps the first pick). False when the library does not know it.
  bool Pick(ListKind kind, int64_t itemId, LibrarySeconds at);
  // False when it was not picked.
  bool Unpick(ListKind kind, int64_t itemId);

  // One page of a find; see library_find.h.
  std::vector<FoundItem> Find(const FindQuery& query);

  SqliteConnection& Connection() { return db_; }
  // The plan Find takes for `query` (tests).
  FindPlan ChoosePlan(const FindQuery& query);

 private:
  SqliteStatement firstSeen_, facts_, priceRange_, firstRate_, history_, pick_, unpick_, cells_;
  SqliteConnection db_;  // last: closed after the statements are finalized
};
