/*
 * Checks how LibraryRecorder behaves when its library cannot be used: a damaged, truncated or
 * newer file, a lock held by another recorder, a page limit the file cannot grow past, a folder
 * that cannot be written, and a process killed mid-batch. Each test builds a library in a
 * ScratchFolder and spoils or constrains it. It then compares the recorder's status, its onStatus
 * calls and its rows recorded with what a later LibraryRecorder or LibraryReader finds in the
 * folder. The privilege and kill cases fork a child process and pass results back through a pipe.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "library/library_folder.h"
#include "library/library_reader.h"
#include "library/library_recorder.h"
#include "library/library_schema.h"
#include "library_fixture.h"
#include "text/codepage.h"

namespace fs = std::filesystem;

namespace {

// Both helpers use binary mode so spoiled and kept files compare byte for byte; WriteFile replaces
// any earlier content.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Rows of items first .. first + count - 1.
std::vector<std::vector<Text>> Rows(int first, int count) {
  // Ids run consecutively, so a row's batch can be worked out from its id, as the last test does.
  std::vector<std::vector<Text>> rows;
  for (int id = first; id < first + count; ++id) rows.push_back(UnionRow(std::to_string(id), "title", "shop"));
  return rows;
}

// A library with a few hundred items, closed.
void MakeLibrary(const std::string& folder) {
  // Ten batches of 50 give items 1 to 500. Stop runs before the check, so all ten are committed
  // when the helper returns.
  LibraryRecorder recorder(RecorderIn(folder));
  for (int b = 0; b < 10; ++b) recorder.Record(Batch(ListKind::kUnion, "k", kDay1, Rows(1 + b * 50, 50)));
  recorder.Stop();
  ASSERT_EQ(recorder.CommittedBatches(), 10);
}

// Lists the files named library.*.sqlite other than the live library, which is where a bad file is
// put aside.
std::vector<std::string> KeptFiles(const std::string& folder) {
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("library.") && name.ends_with(".sqlite") && name != kLibraryFileName) kept.push_back(name);
  }
  return kept;
}

std::string Utf8(const Text& text) { return GbkToUtf8(text); }

// spoil damages the file in place. fault and reasonStart are what the status must report, and
// keptPrefix starts the name the bad file is kept under.
struct BadFileCase {
  const char* what;
  std::function<void(const std::string& path)> spoil;
  LibraryFault fault;
  const char* reasonStart;
  const char* keptPrefix;
};

// A bad file: the program records nothing this time, says why, keeps the
// file byte for byte under another name and makes a new library, which the
// next start records into.
TEST(LibraryFaultsTest, ABadFileIsKeptAsideAndTheSessionDoesNotRecord) {
  // In the half-size case the size is halved and rounded down to a multiple of 4096 bytes: a
  // 45,056-byte file becomes 22,528 and then 20,480.
  const BadFileCase cases[] = {
      {"garbage", [](const std::string& path) { WriteFile(path, std::string(8192, '\x5a') + "not a database"); },
       LibraryFault::kDamaged, "选品库文件已损坏", "library.damaged-"},
      {"a few bytes", [](const std::string& path) { WriteFile(path, "SQLite"); }, LibraryFault::kTruncated,
       "选品库文件不完整", "library.damaged-"},
      {"truncated to half",
       [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2 / 4096 * 4096); },
       LibraryFault::kTruncated, "选品库文件不完整", "library.damaged-"},
      {"newer schema",
       [](const std::string& path) {
         SqliteConnection db;
         std::string error;
         // Raising user_version past CurrentLibrarySchemaVersion() leaves the file a valid
         // database marked with a later schema.
         db.Open(path, SQLITE_OPEN_READWRITE, 1000, error);
         const std::string sql = "PRAGMA user_version = " + std::to_string(CurrentLibrarySchemaVersion() + 1);
         db.Execute(sql.c_str());
       },
       LibraryFault::kNewerSchema, "选品库文件来自更新版本的程序", "library.newer-"},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string path = LibraryFilePath(folder.path());
    MakeLibrary(folder.path());
    c.spoil(path);
    // The spoiled bytes are read before the recorder starts, so the kept copy can be shown
    // unchanged.
    const std::string badBytes = ReadFile(path);

    int statusCalls = 0;
    LibraryRecorderOptions options = RecorderIn(folder.path());
    // Counted to check that a fault gives exactly one status report, even though Record and Stop
    // follow.
    options.onStatus = [&](const RecorderStatus&) { ++statusCalls; };
    LibraryRecorder recorder(std::move(options));
    const RecorderStatus status = recorder.WaitUntilOpened();
    EXPECT_EQ(status.state, RecorderState::kNotRecording);
    EXPECT_EQ(status.fault, c.fault);
    EXPECT_TRUE(Utf8(status.message).starts_with(c.reasonStart)) << Utf8(status.message);
    // A batch recorded after a fault is accepted without error and writes nothing.
    recorder.Record(Batch(ListKind::kUnion, "k", kDay2, Rows(9000, 5)));
    recorder.Stop();
    EXPECT_EQ(recorder.Counts().rowsRecorded, 0);
    EXPECT_EQ(statusCalls, 1);

    const std::vector<std::string> kept = KeptFiles(folder.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].starts_with(c.keptPrefix)) << kept[0];
    // The message names the kept file.
    EXPECT_NE(Utf8(status.message).find(kept[0]), std::string::npos) << Utf8(status.message);
    EXPECT_EQ(ReadFile(folder.File(kept[0])), badBytes);

    // The next start records into the new library.
    LibraryRecorder next(RecorderIn(folder.path()));
    EXPECT_EQ(next.WaitUntilOpened().state, RecorderState::kRecording);
    next.Record(Batch(ListKind::kUnion, "k", kDay2, Rows(1, 3)));
    next.Stop();
    LibraryReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(folder.path(), error)) << error;
    // Only the new library is found, so the count is the 3 rows just recorded and none of the old
    // 500.
    EXPECT_EQ(reader.Connection().QueryInteger("SELECT count(*) FROM items"), 3);
  }
}

TEST(LibraryFaultsTest, ASecondRecorderWaitsABoundedTimeThenGoesOnWithoutRecording) {
  ScratchFolder folder;
  LibraryRecorder first(RecorderIn(folder.path()));
  ASSERT_EQ(first.WaitUntilOpened().state, RecorderState::kRecording);

  LibraryRecorderOptions options = RecorderIn(folder.path());
  // A short lock wait keeps the test quick. The time waited must be at least that wait and less
  // than three seconds more.
  options.open.lockWait = std::chrono::milliseconds(400);
  const auto start = std::chrono::steady_clock::now();
  LibraryRecorder second(std::move(options));
  const RecorderStatus status = second.WaitUntilOpened();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(status.state, RecorderState::kNotRecording);
  EXPECT_EQ(status.fault, LibraryFault::kInUse);
  EXPECT_EQ(Utf8(status.message), "选品库正被另一个程序使用，本次不记录采集的商品");
  EXPECT_GE(waited, std::chrono::milliseconds(400));
  EXPECT_LT(waited, std::chrono::milliseconds(400 + 3000));

  // The first goes on recording, and the second can still read.
  second.Record(Batch(ListKind::kUnion, "k", kDay1, Rows(500, 10)));
  first.Record(Batch(ListKind::kUnion, "k", kDay1, Rows(1, 10)));
  first.Flush();
  second.Stop();
  LibraryReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(folder.path(), error)) << error;
  // second's items 500 to 509 were dropped, while first's items 1 to 10 were flushed, so item 1 is
  // known before kDay2 and 500 is not. The reader opens while first still holds the library, and
  // integrity is checked after first stops.
  EXPECT_EQ(reader.KnownBefore(ListKind::kUnion, {1, 500}, ToLibrarySeconds(kDay2)), (std::vector<bool>{true, false}));
  first.Stop();
  EXPECT_EQ(reader.Connection().QueryText("PRAGMA integrity_check"), "ok");

  // Once the first has stopped, the library is free again.
  LibraryRecorder third(RecorderIn(folder.path()));
  EXPECT_EQ(third.WaitUntilOpened().state, RecorderState::kRecording);
}

TEST(LibraryFaultsTest, AFullDiskStopsRecordingWithOneMessageAndKeepsWhatWasCommitted) {
  ScratchFolder folder;
  MakeLibrary(folder.path());
  std::vector<RecorderStatus> statuses;
  std::mutex statusMutex;
  // The page limit is the file's current size in 4096-byte pages plus 64; a 40,960-byte file, for
  // example, gives 10 + 64 = 74 pages, so the file fills long before 200 batches.
  LibraryRecorderOptions options = RecorderIn(folder.path());
  // The file may grow by a few pages only, as on a disk with no room left.
  options.open.pageLimit = static_cast<int>(fs::file_size(LibraryFilePath(folder.path())) / 4096) + 64;
  // The mutex guards the list between the callback and the check below.
  options.onStatus = [&](const RecorderStatus& status) {
    std::lock_guard lock(statusMutex);
    statuses.push_back(status);
  };
  LibraryRecorder recorder(std::move(options));
  // A page at a time, as a search hands them over.
  for (int b = 0; b < 200; ++b) {
    EXPECT_NO_THROW(recorder.Record(Batch(ListKind::kUnion, "k", kDay2, Rows(10000 + b * 100, 100))));
    // Flushing after each Record commits every batch on its own, so the count below is a whole
    // number of batches.
    recorder.Flush();
  }
  const RecorderStatus status = recorder.Status();
  EXPECT_EQ(status.state, RecorderState::kNotRecording);
  EXPECT_EQ(status.fault, LibraryFault::kDiskFull);
  EXPECT_EQ(Utf8(status.message), "磁盘空间已满，选品库已停止记录，搜索照常进行");
  // Between 1 and 199 committed batches shows the limit was reached part way through.
  const int64_t committed = recorder.CommittedBatches();
  EXPECT_GT(committed, 0);
  EXPECT_LT(committed, 200);
  // Recorded after the fault; the item count below shows it was not written.
  recorder.Record(Batch(ListKind::kUnion, "k", kDay3, Rows(1, 10)));
  recorder.Stop();
  {
    std::lock_guard lock(statusMutex);
    // Exactly two reports: recording at open, then not recording at the fault, and none for the
    // batches after it.
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[0].state, RecorderState::kRecording);
    EXPECT_EQ(statuses[1].state, RecorderState::kNotRecording);
  }

  LibraryReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(folder.path(), error)) << error;
  EXPECT_EQ(reader.Connection().QueryText("PRAGMA integrity_check"), "ok");
  // The first 500 items and every committed batch, whole.
  EXPECT_EQ(reader.Connection().QueryInteger("SELECT count(*) FROM items"), 500 + committed * 100);
}

// Runs `check` in a child process, as an unprivileged user when the tests
// run as root (who may write anywhere), and returns what it wrote to `out`.
std::string InChildWithoutPrivileges(const std::function<std::string()>& check) {
  // The parent closes the write end so that read reaches end of file when the child exits. The
  // group is dropped before the user, because after setuid a non-root process can no longer change
  // its group. The child leaves through _exit, which skips atexit handlers and stdio flushing.
  // Exit code 2 marks a failed drop and 3 a short write, and any non-zero exit or death by signal
  // comes back as "child failed".
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const std::string answer = check();
    const ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 3);
  }
  close(pipeEnds[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + std::to_string(status);
  return answer;
}

TEST(LibraryFaultsTest, AFolderThatCannotBeWrittenMeansNoRecordingAndOneMessage) {
  ScratchFolder scratch;
  // The scratch folder stays writable for its owner and gains search rights for group and others,
  // so the dropped user can reach the folders inside.
  fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // A folder still to be made inside one that cannot be written, and a
  // library that exists in a folder that cannot be written.
  const std::string missing = scratch.File("locked") + "/marvane";
  const std::string existing = scratch.File("existing");
  fs::create_directory(scratch.File("locked"));
  MakeLibrary(existing);
  // Both folders lose write permission for everyone, owner included, so even a non-root test user
  // cannot write there.
  for (const std::string& folder : {scratch.File("locked"), existing}) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  const std::string before = ReadFile(LibraryFilePath(existing));
  for (const std::string& folder : {missing, existing}) {
    SCOPED_TRACE(folder);
    const std::string answer = InChildWithoutPrivileges([&] {
      int calls = 0;
      LibraryRecorderOptions options = RecorderIn(folder);
      options.onStatus = [&](const RecorderStatus&) { ++calls; };
      LibraryRecorder recorder(std::move(options));
      const RecorderStatus status = recorder.WaitUntilOpened();
      recorder.Record(Batch(ListKind::kUnion, "k", kDay2, Rows(1, 10)));
      recorder.Stop();
      // The fault number, callback count, rows recorded and message are packed into one string for
      // the parent to compare.
      return std::to_string(static_cast<int>(status.fault)) + " " + std::to_string(calls) + " " +
             std::to_string(recorder.Counts().rowsRecorded) + " " + Utf8(status.message);
    });
    EXPECT_EQ(answer, std::to_string(static_cast<int>(LibraryFault::kFolderNotWritable)) +
                          " 1 0 选品库文件夹无法写入（" + folder + "），本次不记录采集的商品");
  }
  // The failed attempt leaves the existing library unchanged.
  EXPECT_EQ(ReadFile(LibraryFilePath(existing)), before);
  // Restores full owner rights on both folders.
  for (const std::string& folder : {scratch.File("locked"), existing}) fs::permissions(folder, fs::perms::owner_all);
}

// The program killed in the middle of a recording search: the next start
// finds the file whole and every committed batch in it; at most the batch
// being written is missing, never a part of one.
TEST(LibraryFaultsTest, AKilledRecorderLosesAtMostTheBatchItWasWriting) {
  ScratchFolder folder;
  constexpr int kRowsPerBatch = 400;
  constexpr int kCommittedBatches = 15;
  // Long enough to be written still when the kill comes.
  constexpr int kLastBatchRows = 50000;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  // The child commits 15 batches, flushing after each. It then starts the 50,000-row batch without
  // a flush, reports its committed count and waits to be killed.
  if (child == 0) {
    close(pipeEnds[0]);
    alarm(60);  // never outlives a parent that failed before its kill
    LibraryRecorder recorder(RecorderIn(folder.path()));
    for (int b = 0; b < kCommittedBatches; ++b) {
      recorder.Record(Batch(ListKind::kUnion, "k", kDay1, Rows(1 + b * kRowsPerBatch, kRowsPerBatch)));
      recorder.Flush();
    }
    recorder.Record(Batch(ListKind::kUnion, "k", kDay1, Rows(1 + kCommittedBatches * kRowsPerBatch, kLastBatchRows)));
    // Read right after the last Record, the count must still be 15: the big batch is not yet
    // committed when the parent is told.
    const int64_t committed = recorder.CommittedBatches();
    if (write(pipeEnds[1], &committed, sizeof committed) != sizeof committed) _exit(1);
    for (;;) pause();
  }
  close(pipeEnds[1]);
  // KillOnExit kills the child if an assert returns early. It is set to 0 once the child is
  // reaped, so no kill goes to a pid that may have been reused.
  struct KillOnExit {
    pid_t child;
    ~KillOnExit() {
      if (child > 0) kill(child, SIGKILL);
    }
  } killOnExit{child};
  int64_t committed = 0;
  // The read blocks until the child writes, so the kill cannot come before the 15 batches are
  // committed.
  ASSERT_EQ(read(pipeEnds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
  close(pipeEnds[0]);
  ASSERT_EQ(committed, kCommittedBatches);
  // The short sleep lets the child get into writing the last batch before SIGKILL.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  killOnExit.child = 0;
  // Confirms the child died from this kill rather than from alarm or an early exit.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // A new recorder must open the library the killed process left and report recording.
  LibraryRecorder next(RecorderIn(folder.path()));
  ASSERT_EQ(next.WaitUntilOpened().state, RecorderState::kRecording);
  next.Stop();
  LibraryReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(folder.path(), error)) << error;
  EXPECT_EQ(reader.Connection().QueryText("PRAGMA integrity_check"), "ok");
  SqliteStatement perBatch;
  // Groups items by batch with (item_id - 1) / 400 capped at 15. Ids 1 to 400 fall in group 0, id
  // 6,000 in group 14, and every id of the big batch, 6,001 to 56,000, in group 15.
  ASSERT_EQ(perBatch.Prepare(reader.Connection().get(),
                             "SELECT min((item_id - 1) / ?1, ?2), count(*) FROM items GROUP BY 1 ORDER BY 1"),
            SQLITE_OK);
  perBatch.Bind(1, int64_t{kRowsPerBatch}).Bind(2, int64_t{kCommittedBatches});
  int batches = 0;
  while (perBatch.Step() == SQLITE_ROW) {
    EXPECT_EQ(perBatch.Integer(0), batches);
    // Whole or missing.
    EXPECT_EQ(perBatch.Integer(1), batches < kCommittedBatches ? kRowsPerBatch : kLastBatchRows) << batches;
    ++batches;
  }
  // Fifteen groups mean the big batch was lost whole; sixteen mean it was committed whole.
  EXPECT_GE(batches, kCommittedBatches);
  EXPECT_LE(batches, kCommittedBatches + 1);
}

}  // namespace
