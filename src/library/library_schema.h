#pragma once
// The library's tables and the steps that bring a file of any earlier
// version up to the current one. PRAGMA user_version holds the version: 0 is
// an empty (new) file, each step takes version N to N + 1 inside one
// transaction, so a step that fails leaves the file as it was.
//
// items    one row per item and list: first and last seen, times seen, the
//          latest keyword, title, shop and figures
// item_cells  its latest cells, apart, so that a find that reads many items
//          does not read their cells
// history  the figures each time any of them changed (the first sighting
//          too), clustered by item so that one item's history is one range
// picks    the user's 选品库, with the figures at the time of picking
// items_text  a trigram index of titles and shops for finding text
#include <span>
#include <string>

#include "library/sqlite_connection.h"

struct LibraryMigrationStep {
  int from;         // the version this step starts from
  const char* sql;  // run as one script
};

std::span<const LibraryMigrationStep> LibraryMigrationSteps();
// The version the steps end at: what this program writes.
int CurrentLibrarySchemaVersion();

// Brings `db` from its version up to the current one. A file newer than
// this program is left alone and reported by `newerVersion`. Returns the
// result code of the step that failed, or SQLITE_OK.
int MigrateLibrary(SqliteConnection& db, std::string& error, int* newerVersion = nullptr);
// The same, stopping at `target` (tests of the steps between).
int MigrateLibraryTo(SqliteConnection& db, int target, std::string& error, int* newerVersion = nullptr);
