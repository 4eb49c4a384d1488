/*
 * Records batches through LibraryRecorder and checks what lands in the library: counts, history
 * entries added only when a figure changes, the latest cells kept, and rows without a usable id
 * left out. Texts holding SQL or odd bytes must come back unchanged. Further tests cover Stop and
 * Flush, batches from several threads, the new-item callback and ClearHistory, whose place among
 * queued batches decides what it removes. The fixture's reader opens on first use, after the
 * recording it reads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "library/library_reader.h"
#include "library/library_recorder.h"
#include "library/library_time.h"
#include "library_fixture.h"

namespace {

class LibraryRecordingTest : public ::testing::Test {
 protected:
  // Records `batches` in order and waits until they are committed.
  void RecordAll(std::vector<RecordBatch> batches) {
    LibraryRecorder recorder(RecorderIn(folder.path()));
    // A failed open returns from the helper before any batch is handed over.
    ASSERT_EQ(recorder.WaitUntilOpened().state, RecorderState::kRecording);
    for (RecordBatch& batch : batches) recorder.Record(std::move(batch));
    recorder.Stop();
    counts = recorder.Counts();
  }

  // Opening on first use lets each test record before the reader connects; a failed open is
  // reported and the reader comes back unopened.
  LibraryReader& Reader() {
    if (!reader.IsOpen()) {
      std::string error;
      EXPECT_TRUE(reader.Open(folder.path(), error)) << error;
    }
    return reader;
  }

  int64_t Count(const char* sql) { return Reader().Connection().QueryInteger(sql).value_or(-1); }

  ScratchFolder folder;
  LibraryReader reader;
  LibraryWriteCounts counts;
};

TEST_F(LibraryRecordingTest, AnUnchangedItemAddsNoHistoryAndAChangedFigureAddsOneEntry) {
  RowFigures cheaper;
  cheaper.price = "17.50";
  RowFigures higherRate = cheaper;
  higherRate.rate = "21.5";
  // Item 101 is first seen on day 1; day 2 repeats the same figures and adds nothing; day 3 lowers
  // the price to 17.50 with a new title; the last batch raises only the rate to 21.5. That is
  // three history entries for 101 and one for 102.
  RecordAll({
      Batch(ListKind::kUnion, "手机壳", kDay1,
            {UnionRow("101", "硅胶手机壳", "壳铺"), UnionRow("102", "钢化膜", "膜店")}),
      Batch(ListKind::kUnion, "手机壳", kDay2,
            {UnionRow("101", "硅胶手机壳", "壳铺"), UnionRow("102", "钢化膜", "膜店")}),
      Batch(ListKind::kUnion, "手机", kDay3, {UnionRow("101", "硅胶手机壳 新款", "壳铺", cheaper)}),
      Batch(ListKind::kUnion, "手机", {2024, 3, 4, 8, 0, 0}, {UnionRow("101", "硅胶手机壳 新款", "壳铺", higherRate)}),
  });
  // rowsRecorded counts every row with an id, changed or not: 2 + 2 + 1 + 1.
  EXPECT_EQ(counts.rowsRecorded, 6);
  EXPECT_EQ(counts.newItems, 2);
  EXPECT_EQ(counts.historyEntries, 4);  // two first sightings, two changes

  const std::vector<HistoryEntry> history = Reader().History(ListKind::kUnion, 101);
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].seenAt, ToLibrarySeconds(kDay1));
  EXPECT_EQ(history[0].figures[kFigurePrice], 1990);
  EXPECT_EQ(history[1].seenAt, ToLibrarySeconds(kDay3));
  EXPECT_EQ(history[1].figures[kFigurePrice], 1750);
  EXPECT_EQ(history[2].figures[kFigureRate], 2150);
  EXPECT_EQ(Reader().History(ListKind::kUnion, 102).size(), 1u);

  const std::optional<ItemFacts> facts = Reader().Facts(ListKind::kUnion, 101);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->firstSeen, ToLibrarySeconds(kDay1));
  EXPECT_EQ(facts->lastSeen, ToLibrarySeconds({2024, 3, 4, 8, 0, 0}));
  // timesSeen counts all four sightings, the unchanged one included, while the history holds three
  // entries.
  EXPECT_EQ(facts->timesSeen, 4);
  EXPECT_EQ(facts->lowestPrice, 1750);
  EXPECT_EQ(facts->highestPrice, 1990);
  EXPECT_EQ(facts->firstRate, 1500);
  EXPECT_EQ(facts->latest[kFigureRate], 2150);

  // The latest cells, title and keyword are kept.
  FindQuery query;
  query.kind = ListKind::kUnion;
  query.sort = FindSort::kTitle;
  query.descending = false;
  const std::vector<FoundItem> found = Reader().Find(query);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].itemId, 101);
  EXPECT_EQ(found[0].title, Gbk("硅胶手机壳 新款"));
  EXPECT_EQ(found[0].keyword, Gbk("手机"));
  // The stored cells are those of the last row seen, and keyword is that batch's search text.
  EXPECT_EQ(found[0].cells, UnionRow("101", "硅胶手机壳 新款", "壳铺", higherRate));
}

TEST_F(LibraryRecordingTest, RowsWithoutANumericIdAreLeftOutAndTheListsAreKeptApart) {
  RecordAll({
      Batch(ListKind::kUnion, "k", kDay1, {UnionRow("", "a", "s"), UnionRow("abc", "b", "s"), UnionRow("7", "c", "s")}),
      Batch(ListKind::kHighCommission, "k", kDay2,
            {HighCommissionRow("7", "c", "s"), HighCommissionRow("x", "d", "s")}),
  });
  // Only the union row and the high-commission row with id "7" count; the empty, "abc" and "x" ids
  // are the three rows left out. The same id in both lists makes two items.
  EXPECT_EQ(counts.rowsRecorded, 2);
  EXPECT_EQ(counts.rowsWithoutId, 3);
  EXPECT_EQ(Count("SELECT count(*) FROM items"), 2);
  // Item 7 in each list has a history of its own.
  EXPECT_EQ(Reader().Facts(ListKind::kUnion, 7)->firstSeen, ToLibrarySeconds(kDay1));
  EXPECT_EQ(Reader().Facts(ListKind::kHighCommission, 7)->firstSeen, ToLibrarySeconds(kDay2));
}

// Texts from replies reach SQL only as parameters: whatever they hold comes
// back as it went in (after the GBK round trip), and the tables stay whole.
TEST_F(LibraryRecordingTest, TextsFromRepliesAreBoundNeverSpliced) {
  const std::vector<std::string> titles = {
      "'); DROP TABLE items; --",
      "\"quoted\" and 'single' and `back`",
      "controls \x01\x02\x1b[31m\t\r\n end",
      std::string(100000, 'L') + "ong",
      "% _ \\ LIKE wildcards",
      "NEAR(a b) OR c* AND \"x\"",
  };
  std::vector<std::vector<Text>> rows;
  for (size_t k = 0; k < titles.size(); ++k) rows.push_back(UnionRow(std::to_string(k + 1), "", "shop"));
  // Cell 1 of a union row is the title, so each row gets one of the texts above.
  for (size_t k = 0; k < titles.size(); ++k) rows[k][1] = titles[k];
  // Bytes that are no GBK (a lone lead byte, a bare 0x80) become "?".
  std::vector<Text> odd = UnionRow("99", "", std::string("\xffx\xff"));
  odd[1] = std::string("ab\x81");
  rows.push_back(odd);
  RecordAll({Batch(ListKind::kUnion, "'; --", kDay1, rows)});

  EXPECT_EQ(Reader().Connection().QueryText("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(counts.rowsRecorded, static_cast<int64_t>(titles.size()) + 1);
  for (size_t k = 0; k < titles.size(); ++k) {
    FindQuery query;
    // The first 30 bytes find each title alone; for the long one they are 30 'L's in a row, which
    // no other title holds.
    query.text = titles[k].substr(0, 30);
    const std::vector<FoundItem> found = Reader().Find(query);
    ASSERT_EQ(found.size(), 1u) << k;
    EXPECT_EQ(found[0].title, titles[k]);
    EXPECT_EQ(found[0].keyword, "'; --");
  }
  FindQuery query;
  query.text = "shop";
  EXPECT_EQ(Reader().Find(query).size(), titles.size());
  // "?" is what the stored title and shop now hold, so searching "ab?" finds the odd row.
  query.text = "ab?";
  const std::vector<FoundItem> found = Reader().Find(query);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].shop, "?x?");
}

TEST_F(LibraryRecordingTest, StopCommitsEverythingQueuedAndLaterBatchesAreDropped) {
  LibraryRecorder recorder(RecorderIn(folder.path()));
  for (int b = 0; b < 50; ++b) {
    std::vector<std::vector<Text>> rows;
    for (int r = 0; r < 20; ++r) rows.push_back(UnionRow(std::to_string(1 + b * 20 + r), "t", "s"));
    recorder.Record(Batch(ListKind::kUnion, "k", kDay1, std::move(rows)));
  }
  // Stop returns only after all 50 queued batches are committed, and the state becomes kStopped.
  recorder.Stop();
  EXPECT_EQ(recorder.CommittedBatches(), 50);
  EXPECT_EQ(recorder.Status().state, RecorderState::kStopped);
  // A batch handed over after Stop is not written: item 5000 stays out and the count stays 1000.
  recorder.Record(Batch(ListKind::kUnion, "k", kDay2, {UnionRow("5000", "t", "s")}));
  recorder.Flush();  // returns: nothing is waited for after a stop
  EXPECT_EQ(Count("SELECT count(*) FROM items"), 1000);
}

// Several searches hand rows over at once; every row arrives, and (under the
// thread checker) nothing is shared unguarded.
TEST_F(LibraryRecordingTest, BatchesFromSeveralThreadsAllArrive) {
  std::atomic<int> statusCalls{0};
  LibraryRecorderOptions options = RecorderIn(folder.path());
  options.onStatus = [&](const RecorderStatus& status) {
    EXPECT_EQ(status.state, RecorderState::kRecording);
    ++statusCalls;
  };
  {
    LibraryRecorder recorder(std::move(options));
    std::vector<std::thread> searches;
    for (int t = 0; t < 4; ++t) {
      searches.emplace_back([&recorder, t] {
        for (int b = 0; b < 25; ++b) {
          std::vector<std::vector<Text>> rows;
          // Thread t uses ids t*1000 + 1 to t*1000 + 250, so no two threads share an id: 1000
          // distinct items with one history entry each.
          for (int r = 0; r < 10; ++r) rows.push_back(UnionRow(std::to_string(1 + t * 1000 + b * 10 + r), "t", "s"));
          recorder.Record(Batch(ListKind::kUnion, "k", kDay1, std::move(rows)));
        }
      });
    }
    for (std::thread& search : searches) search.join();
    recorder.Flush();
    EXPECT_EQ(recorder.Counts().rowsRecorded, 1000);
  }
  // onStatus was called once over the recorder's whole life, with kRecording.
  EXPECT_EQ(statusCalls.load(), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM items"), 1000);
  EXPECT_EQ(Count("SELECT count(*) FROM history"), 1000);
}

}  // namespace

namespace {

TEST_F(LibraryRecordingTest, NewItemsAreReportedOnceAndClearingKeepsOnlyThePicks) {
  std::mutex mutex;
  std::vector<int64_t> reported;
  LibraryRecorderOptions options = RecorderIn(folder.path());
  options.onNewItems = [&](std::vector<LibraryItemKey>&& keys) {
    // The callback and the check below share reported under one mutex.
    std::lock_guard lock(mutex);
    // Encoded as id*10 + kind; the expectation reads 11 as item 1 in the union list and 12 as item
    // 1 in the high-commission list.
    for (const LibraryItemKey& key : keys) reported.push_back(key.itemId * 10 + static_cast<int>(key.kind));
  };
  LibraryRecorder recorder(options);
  ASSERT_EQ(recorder.WaitUntilOpened().state, RecorderState::kRecording);
  RowFigures cheaper;
  cheaper.price = "9.90";
  recorder.Record(Batch(ListKind::kUnion, "a", kDay1, {UnionRow("1", "t1", "s"), UnionRow("2", "t2", "s")}));
  recorder.Record(Batch(ListKind::kUnion, "a", kDay2, {UnionRow("1", "t1", "s", cheaper), UnionRow("3", "t3", "s")}));
  recorder.Record(Batch(ListKind::kHighCommission, "a", kDay2, {HighCommissionRow("1", "t1", "s")}));
  recorder.Flush();
  {
    std::lock_guard lock(mutex);
    // Item 1 seen again on day 2 at a lower price is not reported again, while its first
    // high-commission sighting is; reports follow the order of the batches.
    EXPECT_EQ(reported, (std::vector<int64_t>{11, 21, 31, 12}));
  }
  ASSERT_TRUE(Reader().Pick(ListKind::kUnion, 1, ToLibrarySeconds(kDay2)));

  // Cleared after the batch handed over before it, and before the next.
  std::atomic<int> cleared{-1};
  // ClearHistory takes its place in the queue: item 4, handed over before it, is cleared, and item
  // 5, handed over after it, is kept. The picked item survives with its latest figures.
  recorder.Record(Batch(ListKind::kUnion, "a", kDay3, {UnionRow("4", "t4", "s")}));
  recorder.ClearHistory([&](bool ok) { cleared = ok ? 1 : 0; });
  recorder.Record(Batch(ListKind::kUnion, "a", kDay3, {UnionRow("5", "t5", "s")}));
  recorder.Flush();
  EXPECT_EQ(cleared, 1);
  std::vector<FoundItem> left = Reader().Find(FindQuery{.sort = FindSort::kTitle, .descending = false});
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].itemId, 1);  // the pick, with its latest figures
  EXPECT_EQ(left[0].figures[kFigurePrice], 990);
  EXPECT_EQ(left[1].itemId, 5);  // recorded after the clearing
  const std::vector<HistoryEntry> history = Reader().History(ListKind::kUnion, 1);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].seenAt, ToLibrarySeconds(kDay2));
  // One cells row each for items 1 and 5, and item 1's pick remains; its history keeps only its
  // latest entry, from day 2.
  EXPECT_EQ(Count("SELECT count(*) FROM item_cells"), 2);
  EXPECT_EQ(Count("SELECT count(*) FROM picks"), 1);

  recorder.Stop();
  // After Stop the callback has already run with false by the time ClearHistory returns.
  recorder.ClearHistory([&](bool ok) { cleared = ok ? 1 : 0; });
  EXPECT_EQ(cleared, 0) << "nothing is cleared once recording has stopped";
}

}  // namespace
