/*
 * Answers the lists' and the find window's questions from a read-write connection on an existing
 * library, through eight statements prepared once in Open and reused by rebinding and resetting.
 * Open must succeed first; until then Find, Facts, History, KnownBefore, Pick and Unpick return
 * empty, nullopt or false. Reads that take several statements run between BEGIN and COMMIT so they
 * see one snapshot. Find first counts matches to choose a plan, then reads one page and fetches
 * each row's packed cells.
 */
#include "library/library_reader.h"

#include "library/library_folder.h"
#include "library/library_schema.h"
#include "library/packed_cells.h"
#include "text/codepage.h"

namespace {

// A row means the library knows the item in that list; KnownBefore compares first_seen, while Pick
// uses only whether a row exists.
constexpr char kFirstSeen[] = "SELECT first_seen FROM items WHERE item_id = ?1 AND kind = ?2";
// Columns 4 to 10 are the seven figures in ItemFigure order, as FiguresAt needs; column 0 is the
// internal id that history and item_cells are keyed by.
constexpr char kFacts[] =
    "SELECT id, first_seen, last_seen, times_seen, price, commission, rate, monthly_sales, monthly_promotions, "
    "paid_out, days_left FROM items WHERE item_id = ?1 AND kind = ?2";
// An aggregate returns one row even for an item with no history, its two values then NULL.
constexpr char kPriceRange[] = "SELECT min(price), max(price) FROM history WHERE item = ?1";
constexpr char kFirstRate[] = "SELECT rate FROM history WHERE item = ?1 ORDER BY seen_at LIMIT 1";
constexpr char kHistory[] =
    "SELECT h.seen_at, h.price, h.commission, h.rate, h.monthly_sales, h.monthly_promotions, h.paid_out, "
    "h.days_left FROM history AS h JOIN items AS i ON h.item = i.id WHERE i.item_id = ?1 AND i.kind = ?2 "
    "ORDER BY h.seen_at";
// Copies the item's figures as they are now; picks.item is the primary key, so OR IGNORE makes a
// second pick insert nothing, and an unknown item selects no row, so both cases change zero rows.
constexpr char kPick[] =
    "INSERT OR IGNORE INTO picks (item, picked_at, price, commission, rate, monthly_sales, monthly_promotions, "
    "paid_out, days_left) SELECT id, ?3, price, commission, rate, monthly_sales, monthly_promotions, paid_out, "
    "days_left FROM items WHERE item_id = ?1 AND kind = ?2";
constexpr char kCells[] = "SELECT cells FROM item_cells WHERE item = ?1";
// An unknown item makes the subquery NULL, which matches no pick.
constexpr char kUnpick[] = "DELETE FROM picks WHERE item = (SELECT id FROM items WHERE item_id = ?1 AND kind = ?2)";

// Reads kFigureCount columns in a row from `first`, so every query's figure columns must follow
// the ItemFigure order.
ItemFigures FiguresAt(const SqliteStatement& statement, int first) {
  ItemFigures figures;
  for (int f = 0; f < kFigureCount; ++f) figures[f] = statement.OptionalInteger(first + f);
  return figures;
}

// The stored kind number: 1 for the union list, 2 for high commission.
int64_t KindNumber(ListKind kind) { return static_cast<int>(kind); }

// Runs a statement that changes rows; the number changed, or -1 on failure.
int ChangedRows(SqliteConnection& db, SqliteStatement& statement) {
  const int code = statement.Step();
  statement.Reset();
  // sqlite3_changes counts the connection's last finished change, so it is read only after
  // SQLITE_DONE.
  return code == SQLITE_DONE ? sqlite3_changes(db.get()) : -1;
}

}  // namespace

bool LibraryReader::Open(const std::string& folder, std::string& error, int busyTimeoutMs) {
  db_.Close();
  SqliteConnection db;
  if (db.Open(LibraryFilePath(folder), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, busyTimeoutMs, error) !=
      SQLITE_OK) {
    return false;
  }
  int code = SQLITE_OK;
  const std::optional<int64_t> version = db.QueryInteger("PRAGMA user_version", &code);
  // The reader never migrates: a missing version or any version other than the current one is
  // refused.
  if (code != SQLITE_OK || version != CurrentLibrarySchemaVersion()) {
    // A file at version 1 while the current is 2 reports "schema version 1"; a missing value
    // reports 0.
    error = code != SQLITE_OK ? db.ErrorText() : "schema version " + std::to_string(version.value_or(0));
    return false;
  }
  // Moved in only after the version check, so db_ stays closed when that check fails.
  db_ = std::move(db);
  for (auto [statement, sql] :
       {std::pair{&firstSeen_, kFirstSeen}, std::pair{&facts_, kFacts}, std::pair{&priceRange_, kPriceRange},
        std::pair{&firstRate_, kFirstRate}, std::pair{&history_, kHistory}, std::pair{&pick_, kPick},
        std::pair{&unpick_, kUnpick}, std::pair{&cells_, kCells}}) {
    // The first statement that fails to prepare is reset and its error returned; those prepared
    // before it stay prepared.
    if (statement->Prepare(db_.get(), sql) != SQLITE_OK) {
      error = db_.ErrorText();
      *statement = SqliteStatement();
      return false;
    }
  }
  return true;
}

std::vector<bool> LibraryReader::KnownBefore(ListKind kind, const std::vector<int64_t>& itemIds,
                                             LibrarySeconds before) {
  std::vector<bool> known(itemIds.size(), false);
  if (!db_) return known;
  // One read transaction for the lot: one snapshot, one lock.
  db_.Execute("BEGIN");
  for (size_t k = 0; k < itemIds.size(); ++k) {
    firstSeen_.Bind(1, itemIds[k]).Bind(2, KindNumber(kind));
    // Ids the library has never seen stay false, as do items first seen at or after `before`.
    if (firstSeen_.Step() == SQLITE_ROW) known[k] = firstSeen_.Integer(0) < before;
    firstSeen_.Reset();
  }
  db_.Execute("COMMIT");
  return known;
}

std::optional<ItemFacts> LibraryReader::Facts(ListKind kind, int64_t itemId) {
  if (!db_) return std::nullopt;
  db_.Execute("BEGIN");
  std::optional<ItemFacts> facts;
  facts_.Bind(1, itemId).Bind(2, KindNumber(kind));
  if (facts_.Step() == SQLITE_ROW) {
    // The internal id keys the two history queries below.
    const int64_t item = facts_.Integer(0);
    facts.emplace();
    facts->firstSeen = facts_.Integer(1);
    facts->lastSeen = facts_.Integer(2);
    facts->timesSeen = facts_.Integer(3);
    facts->latest = FiguresAt(facts_, 4);
    priceRange_.Bind(1, item);
    if (priceRange_.Step() == SQLITE_ROW) {
      facts->lowestPrice = priceRange_.OptionalInteger(0);
      facts->highestPrice = priceRange_.OptionalInteger(1);
    }
    priceRange_.Reset();
    firstRate_.Bind(1, item);
    // With no history there is no row, and firstRate stays empty.
    if (firstRate_.Step() == SQLITE_ROW) facts->firstRate = firstRate_.OptionalInteger(0);
    firstRate_.Reset();
  }
  facts_.Reset();
  db_.Execute("COMMIT");
  return facts;
}

std::vector<HistoryEntry> LibraryReader::History(ListKind kind, int64_t itemId) {
  std::vector<HistoryEntry> entries;
  if (!db_) return entries;
  // One statement joins items to history, so it reads one snapshot without a transaction.
  history_.Bind(1, itemId).Bind(2, KindNumber(kind));
  while (history_.Step() == SQLITE_ROW) entries.push_back({history_.Integer(0), FiguresAt(history_, 1)});
  history_.Reset();
  return entries;
}

bool LibraryReader::Pick(ListKind kind, int64_t itemId, LibrarySeconds at) {
  if (!db_) return false;
  pick_.Bind(1, itemId).Bind(2, KindNumber(kind)).Bind(3, at);
  // Zero means already picked or unknown and -1 a failed step; the lookup below tells the known
  // case apart.
  if (ChangedRows(db_, pick_) > 0) return true;
  // Already picked: still true when the library knows the item.
  firstSeen_.Bind(1, itemId).Bind(2, KindNumber(kind));
  const bool known = firstSeen_.Step() == SQLITE_ROW;
  firstSeen_.Reset();
  return known;
}

bool LibraryReader::Unpick(ListKind kind, int64_t itemId) {
  if (!db_) return false;
  unpick_.Bind(1, itemId).Bind(2, KindNumber(kind));
  // Zero when the item was not picked or is unknown, -1 when the delete fails.
  return ChangedRows(db_, unpick_) > 0;
}

namespace {

// Items read in sort order until the page is full: at most about this many
// for each page, or the filters' own indexes answer instead.
constexpr int64_t kMostItemsWalked = 50000;

void BindFindParameters(SqliteStatement& statement, const FindQuery& query, const FindSql& findSql) {
  // Parameter numbers are the same for both plans and the count: 1 kind, 2 text, 3 to 6 price and
  // rate bounds, 7 the earliest first_seen, 8 and 9 limit and offset; kind and text are bound only
  // when present.
  if (query.kind) statement.Bind(1, KindNumber(*query.kind));
  if (findSql.textParameter) statement.BindText(2, *findSql.textParameter);
  statement.Bind(3, query.priceMin).Bind(4, query.priceMax).Bind(5, query.rateMin).Bind(6, query.rateMax);
  statement.Bind(7, query.now - int64_t{query.firstSeenWithinDays} * kSecondsPerDay);
  statement.Bind(8, int64_t{query.limit}).Bind(9, query.offset);
}

}  // namespace

FindPlan LibraryReader::ChoosePlan(const FindQuery& query) {
  if (!FindPlanMatters(query)) return FindPlan::kByFilters;
  // Reading in sort order finds a page of (offset + limit) matches after
  // about (offset + limit) * items / matches items: worth it when that stays
  // under the bound, that is when at least `enough` items match. Counting up
  // to `enough` through the filters' index costs little either way.
  const int64_t items = db_.QueryInteger("SELECT max(id) FROM items").value_or(0);
  const int64_t page = query.offset + query.limit;
  // Offset 0, limit 100 and 1000000 items give page 100 and enough 2000, so walking reads about
  // 100 * 1000000 / 2000 = 50000 items; with 10000 items enough is just the page, 100.
  const int64_t enough = std::max<int64_t>(page, page * items / kMostItemsWalked);
  SqliteStatement count;
  FindSql unused;
  // A count that cannot be prepared falls back to the filters' plan.
  if (count.Prepare(db_.get(), BuildFindCountSql(query)) != SQLITE_OK) return FindPlan::kByFilters;
  BindFindParameters(count, query, unused);
  // Parameter 10 carries `enough` into the count; any count of at least that chooses sort order.
  count.Bind(10, enough);
  const bool many = count.Step() == SQLITE_ROW && count.Integer(0) >= enough;
  return many ? FindPlan::kBySortOrder : FindPlan::kByFilters;
}

std::vector<FoundItem> LibraryReader::Find(const FindQuery& query) {
  std::vector<FoundItem> found;
  if (!db_) return found;
  // One snapshot for the plan, the page and its cells.
  db_.Execute("BEGIN");
  // EndRead commits on every return, a failed prepare included; `statement` is declared after it
  // and so is finalized before that COMMIT.
  struct EndRead {
    SqliteConnection& db;
    ~EndRead() { db.Execute("COMMIT"); }
  } endRead{db_};
  // ChoosePlan's count runs in the same read transaction as the page.
  const FindSql findSql = BuildFindSql(query, ChoosePlan(query));
  SqliteStatement statement;
  if (statement.Prepare(db_.get(), findSql.sql) != SQLITE_OK) return found;
  BindFindParameters(statement, query, findSql);
  while (statement.Step() == SQLITE_ROW) {
    FoundItem item;
    // Columns: 0 kind, 1 item id, 2 to 4 texts stored as UTF-8 and turned to GBK, 5 to 7
    // sightings, 8 to 14 latest figures, 15 internal id, 16 picked_at, 17 to 23 the pick's
    // figures.
    item.kind = static_cast<ListKind>(statement.Integer(0));
    item.itemId = statement.Integer(1);
    item.title = Utf8ToGbk(statement.TextAt(2));
    item.shop = Utf8ToGbk(statement.TextAt(3));
    item.keyword = Utf8ToGbk(statement.TextAt(4));
    item.firstSeen = statement.Integer(5);
    item.lastSeen = statement.Integer(6);
    item.timesSeen = statement.Integer(7);
    item.figures = FiguresAt(statement, 8);
    // The cells of the page's rows only, after the sort.
    cells_.Bind(1, statement.Integer(15));
    if (cells_.Step() == SQLITE_ROW) item.cells = UnpackCells(cells_.BlobAt(0));
    cells_.Reset();
    // A NULL picked_at marks an item not picked.
    item.pickedAt = statement.OptionalInteger(16);
    item.pickedFigures = FiguresAt(statement, 17);
    found.push_back(std::move(item));
  }
  return found;
}
