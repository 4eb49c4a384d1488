/*
 * Holds the library's schema as ordered steps, each taking user_version from one number to the
 * next, and applies them to a connection. The current version is one past the last step's starting
 * number. Each step commits together with its user_version update in one immediate write
 * transaction, so a file is always at some whole version. A file newer than this program knows is
 * left as it is and reported through newerVersion.
 */
#include "library/library_schema.h"

#include <array>

namespace {

// MigrateLibraryTo indexes this array by the file's version, so step k must start from version k
// and the steps stay in order.
constexpr std::array<LibraryMigrationStep, 2> kSteps = {{
    {0, R"sql(
CREATE TABLE items (
  id INTEGER PRIMARY KEY,
  kind INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  first_seen INTEGER NOT NULL,
  last_seen INTEGER NOT NULL,
  times_seen INTEGER NOT NULL,
  keyword TEXT NOT NULL,
  title TEXT NOT NULL,
  shop TEXT NOT NULL,
  price INTEGER, commission INTEGER, rate INTEGER, monthly_sales INTEGER,
  monthly_promotions INTEGER, paid_out INTEGER, days_left INTEGER,
  UNIQUE (item_id, kind)
);
CREATE INDEX items_by_price ON items (price);
CREATE INDEX items_by_rate ON items (rate);
CREATE INDEX items_by_first_seen ON items (first_seen);
CREATE INDEX items_by_last_seen ON items (last_seen);
CREATE TABLE item_cells (
  item INTEGER PRIMARY KEY,
  cells BLOB NOT NULL
);
CREATE TABLE history (
  item INTEGER NOT NULL,
  seen_at INTEGER NOT NULL,
  price INTEGER, commission INTEGER, rate INTEGER, monthly_sales INTEGER,
  monthly_promotions INTEGER, paid_out INTEGER, days_left INTEGER,
  PRIMARY KEY (item, seen_at)
) WITHOUT ROWID;
CREATE TABLE picks (
  item INTEGER PRIMARY KEY,
  picked_at INTEGER NOT NULL,
  price INTEGER, commission INTEGER, rate INTEGER, monthly_sales INTEGER,
  monthly_promotions INTEGER, paid_out INTEGER, days_left INTEGER
);
)sql"},
    // Finding text in titles and shops without reading every item: a
    // trigram index over the items' own columns, kept by triggers.
    {1, R"sql(
CREATE VIRTUAL TABLE items_text USING fts5 (
  title, shop, content = 'items', content_rowid = 'id', tokenize = 'trigram'
);
INSERT INTO items_text (items_text) VALUES ('rebuild');
CREATE TRIGGER items_text_insert AFTER INSERT ON items BEGIN
  INSERT INTO items_text (rowid, title, shop) VALUES (new.id, new.title, new.shop);
END;
CREATE TRIGGER items_text_update AFTER UPDATE OF title, shop ON items
WHEN old.title IS NOT new.title OR old.shop IS NOT new.shop BEGIN
  INSERT INTO items_text (items_text, rowid, title, shop) VALUES ('delete', old.id, old.title, old.shop);
  INSERT INTO items_text (rowid, title, shop) VALUES (new.id, new.title, new.shop);
END;
CREATE TRIGGER items_text_delete AFTER DELETE ON items BEGIN
  INSERT INTO items_text (items_text, rowid, title, shop) VALUES ('delete', old.id, old.title, old.shop);
END;
)sql"},
}};

}  // namespace

std::span<const LibraryMigrationStep> LibraryMigrationSteps() { return kSteps; }

// With steps starting at 0 and 1 this is 2.
int CurrentLibrarySchemaVersion() { return kSteps.back().from + 1; }

int MigrateLibrary(SqliteConnection& db, std::string& error, int* newerVersion) {
  return MigrateLibraryTo(db, CurrentLibrarySchemaVersion(), error, newerVersion);
}

// One step per transaction until the version reaches target: a new file at 0 with target 2 runs
// step 0 and commits 1, runs step 1 and commits 2, then sees 2 and commits an empty transaction. A
// failed step rolls back only itself; earlier steps stay committed.
int MigrateLibraryTo(SqliteConnection& db, int target, std::string& error, int* newerVersion) {
  int code = SQLITE_OK;
  // The version is read inside the write transaction, so two programs that
  // open a new file at once do not both run a step.
  for (;;) {
    // IMMEDIATE takes the write lock before the version is read; when another writer holds it past
    // the busy timeout, that code comes straight back.
    code = db.Execute("BEGIN IMMEDIATE", &error);
    if (code != SQLITE_OK) return code;
    const std::optional<int64_t> version = db.QueryInteger("PRAGMA user_version", &code);
    if (code != SQLITE_OK || !version) {
      // A query that succeeds yet yields no value still counts as a failure.
      if (code == SQLITE_OK) code = SQLITE_ERROR;
      error = db.ErrorText();
      db.Execute("ROLLBACK");
      return code;
    }
    // A newer file returns SQLITE_OK, so callers learn of it only through *newerVersion, which is
    // left as it was otherwise.
    if (*version > CurrentLibrarySchemaVersion()) {
      if (newerVersion) *newerVersion = static_cast<int>(*version);
      db.Execute("ROLLBACK");
      return SQLITE_OK;
    }
    // Also ends the loop when the file is already at or past target.
    if (*version >= target) return db.Execute("COMMIT", &error);
    const LibraryMigrationStep& step = kSteps[static_cast<size_t>(*version)];
    code = db.Execute(step.sql, &error);
    if (code == SQLITE_OK) {
      const std::string setVersion = "PRAGMA user_version = " + std::to_string(step.from + 1);
      // The version is raised in the same transaction as the step's tables, so both commit or
      // neither does.
      code = db.Execute(setVersion.c_str(), &error);
    }
    if (code == SQLITE_OK) code = db.Execute("COMMIT", &error);
    if (code != SQLITE_OK) {
      // Rolling back drops the step's partial changes together with the version bump.
      db.Execute("ROLLBACK");
      return code;
    }
  }
}
