/*
 * Turns batches of result rows into library rows. Prepare must succeed once before Write is
 * called. Write opens one transaction, converts each batch's keyword and time, and hands every row
 * to WriteRow. WriteRow finds the item, inserts or updates it, replaces its packed cells, and adds
 * a history entry when its figures differ. Counts are kept apart and merged into the caller's only
 * after COMMIT.
 */
#include "library/library_writer.h"

#include "library/library_time.h"
#include "library/packed_cells.h"
#include "text/codepage.h"

namespace {

// Reads the stored figures as well, so WriteRow can tell whether this sighting changes any of
// them.
constexpr char kFind[] =
    "SELECT id, price, commission, rate, monthly_sales, monthly_promotions, paid_out, days_left "
    "FROM items WHERE item_id = ?1 AND kind = ?2";
constexpr char kInsertItem[] =
    "INSERT INTO items (kind, item_id, first_seen, last_seen, times_seen, keyword, title, shop, price, commission, "
    "rate, monthly_sales, monthly_promotions, paid_out, days_left) "
    "VALUES (?1, ?2, ?3, ?3, 1, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
// max() keeps last_seen from moving back when a batch with an older time is written after a newer
// one. Here ?1 is the items row id, not the item id.
constexpr char kUpdateItem[] =
    "UPDATE items SET last_seen = max(last_seen, ?2), times_seen = times_seen + 1, keyword = ?3, title = ?4, "
    "shop = ?5, price = ?6, commission = ?7, rate = ?8, monthly_sales = ?9, monthly_promotions = ?10, "
    "paid_out = ?11, days_left = ?12 WHERE id = ?1";
// One row per item: each sighting replaces the cells left by the one before.
constexpr char kSetCells[] = "INSERT OR REPLACE INTO item_cells (item, cells) VALUES (?1, ?2)";
// Two changes within one second keep the later one.
constexpr char kInsertHistory[] =
    "INSERT OR REPLACE INTO history (item, seen_at, price, commission, rate, monthly_sales, monthly_promotions, "
    "paid_out, days_left) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

// Binds the figures to consecutive parameters starting at `first`, in ItemFigures order.
void BindFigures(SqliteStatement& statement, int first, const ItemFigures& figures) {
  for (int f = 0; f < kFigureCount; ++f) statement.Bind(first + f, figures[f]);
}

// Resets and clears the bindings whatever the outcome, so each prepared statement can be reused
// for the next row. SQLITE_DONE, the normal end of an INSERT or UPDATE, is reported as SQLITE_OK.
int Finish(SqliteStatement& statement) {
  const int code = statement.Step();
  statement.Reset();
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

int LibraryWriter::Prepare(std::string& error) {
  for (auto [statement, sql] :
       {std::pair{&find_, kFind}, std::pair{&insertItem_, kInsertItem}, std::pair{&updateItem_, kUpdateItem},
        std::pair{&insertHistory_, kInsertHistory}, std::pair{&setCells_, kSetCells}}) {
    const int code = statement->Prepare(db_.get(), sql);
    if (code != SQLITE_OK) {
      error = db_.ErrorText();
      return code;
    }
  }
  return SQLITE_OK;
}

int LibraryWriter::Write(const RecordBatch& batch, LibraryWriteCounts& counts, std::string& error) {
  return Write(std::span<const RecordBatch>(&batch, 1), counts, error);
}

int LibraryWriter::Write(std::span<const RecordBatch> batches, LibraryWriteCounts& counts, std::string& error) {
  // Counts of this call only. If the transaction fails they are dropped, so the caller's totals
  // never include rows that were rolled back.
  LibraryWriteCounts added;
  // IMMEDIATE takes the write lock before the first read. Waiting for another writer therefore
  // happens here, under the busy timeout, rather than when the first row's find turns into a
  // write.
  int code = db_.Execute("BEGIN IMMEDIATE", &error);
  if (code != SQLITE_OK) return code;
  for (const RecordBatch& batch : batches) {
    const std::string keyword = GbkToUtf8(batch.keyword);
    const int64_t seenAt = ToLibrarySeconds(batch.seenAt);
    for (const std::vector<Text>& cells : batch.rows) {
      code = WriteRow(batch.kind, keyword, seenAt, cells, added);
      if (code != SQLITE_OK) break;
    }
    if (code != SQLITE_OK) break;
  }
  if (code == SQLITE_OK) code = db_.Execute("COMMIT", &error);
  // The message is taken from the connection, which also covers a failing row step that set no
  // error text.
  if (code != SQLITE_OK) {
    error = db_.ErrorText();
    // SQLite may have rolled back by itself (a full disk does); a second
    // rollback then only reports that no transaction is open.
    if (!sqlite3_get_autocommit(db_.get())) db_.Execute("ROLLBACK");
    return code;
  }
  counts.rowsRecorded += added.rowsRecorded;
  counts.rowsWithoutId += added.rowsWithoutId;
  counts.newItems += added.newItems;
  counts.historyEntries += added.historyEntries;
  counts.newItemKeys.insert(counts.newItemKeys.end(), added.newItemKeys.begin(), added.newItemKeys.end());
  return SQLITE_OK;
}

int ClearLibraryHistory(SqliteConnection& db, std::string& error) {
  int code = db.Execute("BEGIN IMMEDIATE", &error);
  if (code != SQLITE_OK) return code;
  // sqlite3_exec runs these in order and stops at the first failure, before COMMIT, which is why
  // the rollback below is needed. The second DELETE keeps, per item, only the entry with the
  // greatest seen_at: history at 100, 200 and 300 leaves 300.
  code = db.Execute(R"sql(
DELETE FROM history WHERE item NOT IN (SELECT item FROM picks);
DELETE FROM history AS h WHERE seen_at < (SELECT MAX(seen_at) FROM history WHERE item = h.item);
DELETE FROM item_cells WHERE item NOT IN (SELECT item FROM picks);
DELETE FROM items WHERE id NOT IN (SELECT item FROM picks);
COMMIT;
)sql",
                    &error);
  if (code != SQLITE_OK && !sqlite3_get_autocommit(db.get())) db.Execute("ROLLBACK");
  return code;
}

int LibraryWriter::WriteRow(ListKind kind, const std::string& keyword, int64_t seenAt, const std::vector<Text>& cells,
                            LibraryWriteCounts& counts) {
  // A row whose id cannot be read is counted and skipped; it does not fail the write.
  const std::optional<int64_t> itemId = ItemIdOf(kind, cells);
  if (!itemId) {
    ++counts.rowsWithoutId;
    return SQLITE_OK;
  }
  const ListCellPositions& positions = CellPositionsOf(kind);
  const ItemFigures figures = FiguresOf(kind, cells);
  // A row shorter than the list's positions gives an empty title or shop instead of reading past
  // the cells.
  auto cellUtf8 = [&](size_t index) { return index < cells.size() ? GbkToUtf8(cells[index]) : std::string(); };
  const std::string title = cellUtf8(positions.title);
  const std::string shop = cellUtf8(positions.shop);
  const std::string packed = PackCells(cells);

  find_.Bind(1, *itemId).Bind(2, int64_t{static_cast<int>(kind)});
  int code = find_.Step();
  int64_t item = 0;
  bool changed = true;
  if (code == SQLITE_ROW) {
    item = find_.Integer(0);
    changed = false;
    // A known item counts as changed when any stored figure differs from the new one, with NULL
    // read as no value. A new item keeps changed true, so its first sighting enters history.
    for (int f = 0; f < kFigureCount; ++f) changed = changed || find_.OptionalInteger(1 + f) != figures[f];
  }
  // Reset before the insert or update runs, so the read through find_ is finished before the same
  // item's row is written.
  find_.Reset();
  if (code == SQLITE_ROW) {
    updateItem_.Bind(1, item).Bind(2, seenAt).BindText(3, keyword).BindText(4, title).BindText(5, shop);
    BindFigures(updateItem_, 6, figures);
    code = Finish(updateItem_);
  } else if (code == SQLITE_DONE) {
    insertItem_.Bind(1, int64_t{static_cast<int>(kind)}).Bind(2, *itemId).Bind(3, seenAt);
    insertItem_.BindText(4, keyword).BindText(5, title).BindText(6, shop);
    BindFigures(insertItem_, 7, figures);
    code = Finish(insertItem_);
    // Read right after the insert. If the insert failed, the value is stale, but the code is
    // returned below before it is used. The newItems counted here is then dropped along with the
    // rolled-back transaction.
    item = sqlite3_last_insert_rowid(db_.get());
    ++counts.newItems;
    counts.newItemKeys.push_back({kind, *itemId});
  }
  // Also carries a failed find, which took neither branch above.
  if (code != SQLITE_OK) return code;
  setCells_.Bind(1, item).BindBlob(2, packed);
  code = Finish(setCells_);
  if (code != SQLITE_OK) return code;
  // Unchanged figures write no history, while cells and last-seen time are updated on every
  // sighting.
  if (changed) {
    insertHistory_.Bind(1, item).Bind(2, seenAt);
    BindFigures(insertHistory_, 3, figures);
    code = Finish(insertHistory_);
    if (code != SQLITE_OK) return code;
    ++counts.historyEntries;
  }
  ++counts.rowsRecorded;
  return SQLITE_OK;
}
