#include "library/library_schema.h"

#include <gtest/gtest.h>

#include "library/library_folder.h"
#include "library/library_reader.h"
#include "library/library_recorder.h"
#include "library_fixture.h"

namespace {

// Opens or creates the file for reading and writing. A failed open is only an EXPECT failure, so
// the test goes on with that connection rather than stopping here.
SqliteConnection OpenFile(const std::string& path) {
  SqliteConnection db;
  std::string error;
  EXPECT_EQ(db.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 1000, error), SQLITE_OK) << error;
  return db;
}

std::string TableNames(SqliteConnection& db) {
  SqliteStatement names;
  // Names of every schema object (tables, indexes and triggers alike), sorted and joined by single
  // spaces, so that two snapshots compare as one string. On a file with no objects the newer-file
  // test expects this to read as an empty string.
  names.Prepare(db.get(), "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema ORDER BY name)");
  names.Step();
  return names.TextAt(0);
}

TEST(LibrarySchemaTest, StepsAreNumberedFromAnEmptyFileToTheCurrentVersion) {
  const auto steps = LibraryMigrationSteps();
  ASSERT_FALSE(steps.empty());
  // Step k must start from version k, so the steps form an unbroken chain from the empty file. The
  // current version is then the step count: three steps would lead to version 3.
  for (size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(steps[k].from, static_cast<int>(k));
  EXPECT_EQ(CurrentLibrarySchemaVersion(), static_cast<int>(steps.size()));
}

TEST(LibrarySchemaTest, AnEmptyFileIsBroughtToTheCurrentVersionAndAgainChangesNothing) {
  ScratchFolder folder;
  SqliteConnection db = OpenFile(folder.File("x.sqlite"));
  std::string error;
  ASSERT_EQ(MigrateLibrary(db, error), SQLITE_OK) << error;
  EXPECT_EQ(db.QueryInteger("PRAGMA user_version"), CurrentLibrarySchemaVersion());
  const std::string tables = TableNames(db);
  // find is a substring search, so a name also passes when it only appears inside a longer one;
  // items_text is contained in items_text_insert, for instance.
  for (const char* name : {"items", "item_cells", "history", "picks", "items_text", "items_by_price", "items_by_rate",
                           "items_by_first_seen", "items_by_last_seen", "items_text_insert"}) {
    EXPECT_NE(tables.find(name), std::string::npos) << name << " in " << tables;
  }
  // A second migration of a current file must change nothing: the object list stays identical.
  ASSERT_EQ(MigrateLibrary(db, error), SQLITE_OK) << error;
  EXPECT_EQ(TableNames(db), tables);
}

// A file of every earlier version, with items in it, is brought up to the
// current version with its items intact and found by text.
TEST(LibrarySchemaTest, EveryEarlierVersionWithItemsMigratesToTheCurrentOne) {
  // Starts at 1 because the INSERT below needs an items table, which an empty file at version 0
  // lacks.
  for (int version = 1; version < CurrentLibrarySchemaVersion(); ++version) {
    ScratchFolder folder;
    {
      // The block ends this connection before the recorder opens the same file.
      SqliteConnection db = OpenFile(LibraryFilePath(folder.path()));
      std::string error;
      ASSERT_EQ(MigrateLibraryTo(db, version, error), SQLITE_OK) << error;
      ASSERT_EQ(db.QueryInteger("PRAGMA user_version"), version);
      ASSERT_EQ(db.Execute("INSERT INTO items (kind, item_id, first_seen, last_seen, times_seen, keyword, title, shop, "
                           "price) VALUES (1, 77, 0, 0, 1, 'k', '旧版本里的蓝牙耳机', '老店', 100)",
                           &error),
                SQLITE_OK)
          << error;
    }
    // The recorder opens the older file and must reach kRecording, so the migration of that
    // version succeeded.
    LibraryRecorder recorder(RecorderIn(folder.path()));
    ASSERT_EQ(recorder.WaitUntilOpened().state, RecorderState::kRecording) << "from version " << version;
    recorder.Record(Batch(ListKind::kUnion, "k", kDay1, {UnionRow("78", "新的蓝牙耳机", "新店")}));
    recorder.Stop();

    LibraryReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(folder.path(), error)) << error;
    FindQuery query;
    query.text = Gbk("蓝牙耳机");
    query.sort = FindSort::kTitle;
    const std::vector<FoundItem> found = reader.Find(query);
    // Both items match, so the text search also covers the row written before migration, not only
    // the one recorded after it.
    ASSERT_EQ(found.size(), 2u) << "from version " << version;
    EXPECT_EQ(found[0].itemId, 77);
    EXPECT_EQ(found[1].itemId, 78);
  }
}

TEST(LibrarySchemaTest, AFailingStepLeavesTheFileAtItsVersion) {
  ScratchFolder folder;
  SqliteConnection db = OpenFile(folder.File("x.sqlite"));
  std::string error;
  ASSERT_EQ(MigrateLibraryTo(db, 1, error), SQLITE_OK) << error;
  // Something already holds the name the next step makes.
  ASSERT_EQ(db.Execute("CREATE TABLE items_text (x)"), SQLITE_OK);
  const std::string before = TableNames(db);
  // The migration must fail and its error must name the clashing object. user_version must stay at
  // 1 and the object list must be unchanged, so nothing of the failed step remains.
  EXPECT_NE(MigrateLibrary(db, error), SQLITE_OK);
  EXPECT_NE(error.find("items_text"), std::string::npos) << error;
  EXPECT_EQ(db.QueryInteger("PRAGMA user_version"), 1);
  EXPECT_EQ(TableNames(db), before);
}

TEST(LibrarySchemaTest, ANewerFileIsReportedAndLeftAlone) {
  ScratchFolder folder;
  SqliteConnection db = OpenFile(folder.File("x.sqlite"));
  // Three versions above current, a version for which this build has no step.
  const std::string setVersion = "PRAGMA user_version = " + std::to_string(CurrentLibrarySchemaVersion() + 3);
  ASSERT_EQ(db.Execute(setVersion.c_str()), SQLITE_OK);
  std::string error;
  int newer = 0;
  // A newer file is not an error: the call returns SQLITE_OK, reports the file's version through
  // the out-parameter and creates no tables.
  EXPECT_EQ(MigrateLibrary(db, error, &newer), SQLITE_OK);
  EXPECT_EQ(newer, CurrentLibrarySchemaVersion() + 3);
  EXPECT_EQ(TableNames(db), "");
}

}  // namespace
