// The item library at scale, side by side in one run:
//
//   Recording/...        a search of 1,000,000 union rows in pages of 40,
//                        with recording off and on. The time shown is the
//                        search thread's own CPU time; "extract" pages are
//                        decoded and extracted from a reply as the union run
//                        does, "bare" pages only copy a row (the harshest
//                        comparison: the search does nothing else).
//                        writer_rows/s is the recorder's throughput for new
//                        items, again_rows/s for the same items seen again.
//   Find/..., History,   on a generated library of 1,000,000 items and
//   KnownBefore, Facts   10,000,000 history entries (goals: a find or range
//                        filter under 200 ms, an item's history under 20 ms)
//   LibrarySize          bytes per item and per history entry
//
// Options (after Google Benchmark's own):
//   --recording-rows=N      rows of the recording search (1000000)
//   --library-items=N       items of the generated library (1000000)
//   --library-history=N     history entries (10 per item)
//   --library-folder=PATH   where the generated library is kept and reused
//                           (./library-bench-data)
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "affiliate_reply_maker.h"
#include "library/library_folder.h"
#include "library/library_opening.h"
#include "library/library_reader.h"
#include "library/library_recorder.h"
#include "library/library_time.h"
#include "library/packed_cells.h"
#include "library_generator.h"
#include "text/codepage.h"
#include "text/regex_matcher.h"
#include "union/union_page.h"

namespace fs = std::filesystem;

namespace {

// Recording turns this into recordingRows / kPageRows whole pages, so any remainder is dropped:
// 1,000,010 gives 25,000 pages and 1,000,000 rows.
int64_t recordingRows = 1000000;
int64_t libraryItems = 1000000;
// A negative value means "not given"; HistoryCount then uses ten entries per item.
int64_t libraryHistory = -1;  // 10 per item unless given
std::string libraryFolder = "library-bench-data";

// Rows per page. It is shared by PageMaker, Recording and KnownBefore.
constexpr int kPageRows = 40;
// A fixed clock for both recording and the generated library. Queries relative to "now", such as
// firstSeenWithinDays, then match the generated data whatever the real date.
constexpr LocalTime kGeneratedNow{2024, 6, 30, 12, 0, 0};

// Counts only the calling thread's processor time, so work on any other thread is left out of
// Recording's manual time.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall seconds on the steady clock, used for the writer's throughput rather than the search
// thread's cost.
double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The search thread's caller-side results, for the summary line.
double callerCpuOff[2] = {0, 0}, callerCpuOn[2] = {0, 0};

// ---- Recording ----

// A page's rows as a union search makes them: from a reply (extract) or a
// copy of one row (bare); each row gets an item id of its own.
class PageMaker {
 public:
  // Builds the reply once and extracts it once; row 0 of that extraction becomes the template that
  // bare pages copy.
  explicit PageMaker(bool extract) : extract_(extract) {
    reply_ = MakeAffiliateReply({.items = kPageRows});
    const UnionPageFields fields = ExtractUnionPage(DecodeUnionReply(reply_));
    template_ = UnionRowCells(fields, 0, false);
  }

  // Extract mode decodes and extracts the same reply again on each call, reusing matcher_ and
  // fields_. Bare mode copies the template kPageRows times.
  std::vector<std::vector<Text>> Page(int64_t firstId) {
    std::vector<std::vector<Text>> rows;
    rows.reserve(kPageRows);
    if (extract_) {
      ExtractUnionPage(matcher_, DecodeUnionReply(reply_), fields_);
      for (size_t j = 0; j < fields_.RowCount(); ++j) rows.push_back(UnionRowCells(fields_, j, false));
    } else {
      for (int j = 0; j < kPageRows; ++j) rows.push_back(template_);
    }
    // Cell 2 is overwritten so that each row is a distinct item. For example, firstId 81 gives ids
    // 81 to 120.
    for (size_t j = 0; j < rows.size(); ++j) rows[j][2] = std::to_string(firstId + static_cast<int64_t>(j));
    return rows;
  }

 private:
  bool extract_;
  // Kept so that every extracted page works on the same bytes.
  std::string reply_;
  std::vector<Text> template_;
  // matcher_ and fields_ persist between pages and are refilled on each call.
  RegexMatcher matcher_;
  UnionPageFields fields_;
};

// The arguments are (recording, extract), each 0 or 1, as set in RegisterAll.
void Recording(benchmark::State& state) {
  const bool recording = state.range(0) != 0;
  const bool extract = state.range(1) != 0;
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer. Each
  // run gets a fresh, empty library folder.
  std::string pattern = (fs::temp_directory_path() / "marvane-library-bench-XXXXXX").string();
  const std::string folder = mkdtemp(pattern.data());
  PageMaker maker(extract);
  const int64_t pages = recordingRows / kPageRows;
  double writerRowsPerSecond = 0, againRowsPerSecond = 0, cpu = 0;
  for (auto _ : state) {
    std::unique_ptr<LibraryRecorder> recorder;
    if (recording) {
      LibraryRecorderOptions options;
      options.open.folder = folder;
      recorder = std::make_unique<LibraryRecorder>(std::move(options));
      // If the recorder opens in any state other than kRecording, the run is skipped and no times
      // are reported.
      if (recorder->WaitUntilOpened().state != RecorderState::kRecording) {
        state.SkipWithError("the library did not open");
        break;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (int64_t p = 0; p < pages; ++p) {
      std::vector<std::vector<Text>> rows = maker.Page(1 + p * kPageRows);
      // The rows are moved into the record. DoNotOptimize still touches them so that building the
      // page counts the same with recording off.
      if (recorder) recorder->Record({ListKind::kUnion, Gbk("连衣裙"), kGeneratedNow, std::move(rows)});
      benchmark::DoNotOptimize(rows);
    }
    cpu = ThreadCpuSeconds() - cpuStart;
    // The benchmark uses UseManualTime, so the reported time is this thread's CPU seconds, not
    // wall time.
    state.SetIterationTime(cpu);
    if (recorder) {
      // The flush comes before the rate is taken, so writer_rows/s covers everything from the
      // first page until all rows are written.
      recorder->Flush();
      writerRowsPerSecond = static_cast<double>(recorder->Counts().rowsRecorded) / Since(start);
      // The same search the next day: every item known, most figures the same.
      const auto again = std::chrono::steady_clock::now();
      // The next day is kGeneratedNow with only its day field raised by one.
      LocalTime nextDay = kGeneratedNow;
      ++nextDay.day;
      for (int64_t p = 0; p < pages; ++p) {
        // The same first ids as the first pass, so every item is already known and only its
        // figures for the new day are recorded.
        recorder->Record({ListKind::kUnion, Gbk("连衣裙"), nextDay, maker.Page(1 + p * kPageRows)});
      }
      recorder->Flush();
      // This rate is computed from the rows sent, not from the recorder's counts.
      againRowsPerSecond = static_cast<double>(pages * kPageRows) / Since(again);
      recorder->Stop();
      // The file size is read after Stop.
      state.counters["file_MB"] = static_cast<double>(fs::file_size(LibraryFilePath(folder))) / 1e6;
    }
  }
  (recording ? callerCpuOn : callerCpuOff)[extract] = cpu;
  state.counters["rows"] = static_cast<double>(pages * kPageRows);
  if (recording) {
    state.counters["writer_rows/s"] = writerRowsPerSecond;
    state.counters["again_rows/s"] = againRowsPerSecond;
  }
  // The error_code overload keeps a failed removal from throwing at the end of the run.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// ---- The generated library ----

int64_t HistoryCount() { return libraryHistory >= 0 ? libraryHistory : libraryItems * 10; }

// A non-empty error makes every reader benchmark skip with that text.
struct Generated {
  std::unique_ptr<LibraryReader> reader;
  LibrarySeconds now = 0;
  std::vector<int64_t> sampleIds;
  std::string error;
};

// Fills an empty library with `libraryItems` items and `HistoryCount()`
// history entries straight through SQL (the recorder's schema and triggers,
// without its per-row look-ups), or reuses one made before with the same
// counts.
Generated& GeneratedLibrary() {
  // Built once per process, on the first call. Each reader benchmark calls Reader before its timed
  // loop, so generating the library is never timed.
  static Generated generated = [] {
    Generated g;
    g.now = ToLibrarySeconds(kGeneratedNow);
    fs::create_directories(libraryFolder);
    const std::string folder = fs::absolute(libraryFolder).string();
    // Ids are 520000000000 plus 13 times an item index; the index steps by 7919 modulo
    // libraryItems. For example, k=1 gives index 7919 and id 520000102947.
    for (int64_t k = 0; k < 1000; ++k) g.sampleIds.push_back(520000000000 + (k * 7919 % libraryItems) * 13);
    {
      g.reader = std::make_unique<LibraryReader>();
      std::string error;
      // The library is reused only when both the item count and the history count equal what is
      // asked for. Any difference, or a failed open, regenerates it.
      if (g.reader->Open(folder, error) &&
          g.reader->Connection().QueryInteger("SELECT count(*) FROM items") == libraryItems &&
          g.reader->Connection().QueryInteger("SELECT count(*) FROM history") == HistoryCount()) {
        std::fprintf(stderr, "library_bench: reusing the library in %s\n", folder.c_str());
        return g;
      }
      // The reader is closed before MakeGeneratedLibrary writes into the same folder.
      g.reader.reset();
    }
    // An empty string means success; any other text is the error that Reader reports.
    if (std::string made = bench_library::MakeGeneratedLibrary(folder, libraryItems, HistoryCount(), g.now);
        !made.empty()) {
      g.error = made;
      return g;
    }
    g.reader = std::make_unique<LibraryReader>();
    std::string error;
    if (!g.reader->Open(folder, error)) g.error = "cannot open the made library: " + error;
    return g;
  }();
  return generated;
}

// Returns null after marking the benchmark skipped, and callers return at once.
LibraryReader* Reader(benchmark::State& state) {
  Generated& g = GeneratedLibrary();
  if (!g.error.empty()) {
    state.SkipWithError(g.error.c_str());
    return nullptr;
  }
  return g.reader.get();
}

// Starts from the generated clock and a limit of 100 rows; each named query then changes only its
// own fields.
FindQuery Query(std::function<void(FindQuery&)> set) {
  FindQuery query;
  query.now = GeneratedLibrary().now;
  query.limit = 100;
  set(query);
  return query;
}

// The label reports the row count from the last iteration.
void Find(benchmark::State& state, const FindQuery& query) {
  LibraryReader* reader = Reader(state);
  if (!reader) return;
  size_t found = 0;
  for (auto _ : state) {
    found = reader->Find(query).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(std::to_string(found) + " rows");
}

void History(benchmark::State& state) {
  LibraryReader* reader = Reader(state);
  if (!reader) return;
  size_t k = 0, entries = 0;
  for (auto _ : state) {
    // Cycles through the 1000 sample ids.
    const int64_t id = GeneratedLibrary().sampleIds[k++ % GeneratedLibrary().sampleIds.size()];
    // Recovers the index from the id. Index 7919 leaves remainder 4 when divided by 5, so it is
    // looked up as kHighCommission; other remainders use kUnion.
    const ListKind kind = (id - 520000000000) / 13 % 5 == 4 ? ListKind::kHighCommission : ListKind::kUnion;
    entries += reader->History(kind, id).size();
  }
  // The average number of entries per item; the max keeps zero iterations from dividing by zero.
  state.SetLabel(std::to_string(entries / std::max<size_t>(k, 1)) + " entries per item");
}

void KnownBefore(benchmark::State& state) {
  LibraryReader* reader = Reader(state);
  if (!reader) return;
  // One page made of the first 40 sample ids.
  std::vector<int64_t> page(GeneratedLibrary().sampleIds.begin(), GeneratedLibrary().sampleIds.begin() + kPageRows);
  for (auto _ : state) benchmark::DoNotOptimize(reader->KnownBefore(ListKind::kUnion, page, GeneratedLibrary().now));
  state.SetLabel("a page of 40 ids");
}

void Facts(benchmark::State& state) {
  LibraryReader* reader = Reader(state);
  if (!reader) return;
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        reader->Facts(ListKind::kUnion, GeneratedLibrary().sampleIds[k++ % GeneratedLibrary().sampleIds.size()]));
  }
}

void LibrarySize(benchmark::State& state) {
  LibraryReader* reader = Reader(state);
  if (!reader) return;
  double itemBytes = 0, historyBytes = 0, items = 0, entries = 0;
  for (auto _ : state) {
    SqliteConnection& db = reader->Connection();
    SqliteStatement sizes;
    // dbstat lists page sizes per table or index name. Only the name "history" counts as history;
    // every other name, including indexes, counts toward items.
    sizes.Prepare(db.get(), "SELECT name, sum(pgsize) FROM dbstat GROUP BY name");
    itemBytes = historyBytes = 0;
    while (sizes.Step() == SQLITE_ROW) {
      const std::string name = sizes.TextAt(0);
      (name == "history" ? historyBytes : itemBytes) += static_cast<double>(sizes.Integer(1));
    }
    // value_or(1) keeps the divisions below finite if a count query returns nothing.
    items = static_cast<double>(db.QueryInteger("SELECT count(*) FROM items").value_or(1));
    entries = static_cast<double>(db.QueryInteger("SELECT count(*) FROM history").value_or(1));
  }
  const std::string file = LibraryFilePath(fs::absolute(libraryFolder).string());
  state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
  state.counters["bytes/item"] = itemBytes / items;
  state.counters["bytes/history_entry"] = historyBytes / entries;
}

void RegisterAll() {
  // Registration order puts extract before bare, and off before on, so each pair prints side by
  // side.
  for (int extract : {1, 0}) {
    for (int recording : {0, 1}) {
      benchmark::RegisterBenchmark(
          (std::string("Recording/") + (extract ? "extract" : "bare") + (recording ? "/on" : "/off")).c_str(),
          Recording)
          ->Args({recording, extract})
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  struct NamedQuery {
    const char* name;
    std::function<void(FindQuery&)> set;
  };
  const NamedQuery queries[] = {
      {"Find/everything_by_last_seen", [](FindQuery&) {}},
      {"Find/text_common_by_last_seen", [](FindQuery& q) { q.text = Gbk("连衣裙"); }},
      {"Find/text_common_by_price", [](FindQuery& q) { q.text = Gbk("蓝牙耳机"), q.sort = FindSort::kPrice; }},
      {"Find/text_rare", [](FindQuery& q) { q.text = Gbk("口红面膜洗面奶"); }},
      {"Find/text_two_characters", [](FindQuery& q) { q.text = Gbk("女装"); }},
      {"Find/shop", [](FindQuery& q) { q.text = Gbk("茶叶绿茶旗舰店"), q.sort = FindSort::kShop; }},
      {"Find/price_range_by_price",
       [](FindQuery& q) { q.priceMin = 5000, q.priceMax = 8000, q.sort = FindSort::kPrice, q.descending = false; }},
      {"Find/price_range_by_last_seen", [](FindQuery& q) { q.priceMin = 5000, q.priceMax = 8000; }},
      {"Find/rate_range_by_rate", [](FindQuery& q) { q.rateMin = 2000, q.rateMax = 3000, q.sort = FindSort::kRate; }},
      {"Find/rate_range_by_sales",
       [](FindQuery& q) { q.rateMin = 2000, q.rateMax = 3000, q.sort = FindSort::kMonthlySales; }},
      {"Find/first_seen_7_days", [](FindQuery& q) { q.firstSeenWithinDays = 7, q.sort = FindSort::kFirstSeen; }},
      {"Find/text_price_rate_7_days",
       [](FindQuery& q) {
         q.text = Gbk("保温杯"), q.priceMin = 1000, q.priceMax = 20000, q.rateMin = 1000, q.rateMax = 5000;
         q.firstSeenWithinDays = 30;
       }},
      {"Find/page_at_offset_500000",
       [](FindQuery& q) { q.sort = FindSort::kPrice, q.offset = 500000, q.descending = false; }},
  };
  for (const NamedQuery& q : queries) {
    // The lambda copies set, so it outlives the queries array.
    benchmark::RegisterBenchmark(q.name, [set = q.set](benchmark::State& state) {
      Find(state, Query(set));
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("History", History)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("KnownBefore", KnownBefore)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Facts", Facts)->Unit(benchmark::kMillisecond);
  // A single iteration is enough; the sizes do not change between runs.
  benchmark::RegisterBenchmark("LibrarySize", LibrarySize)->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Accepts only "name=value" with exactly that name. "--library-items" with no '=', or
// "--library-itemsX=5", returns false.
bool Option(const char* argument, const char* name, std::string& value) {
  const size_t length = std::strlen(name);
  if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') return false;
  value = argument + length + 1;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Runs first and removes Google Benchmark's own flags from argv, so the loop below sees only
  // this program's options.
  benchmark::Initialize(&argc, argv);
  for (int k = 1; k < argc; ++k) {
    std::string value;
    if (Option(argv[k], "--recording-rows", value)) {
      recordingRows = std::stoll(value);
    } else if (Option(argv[k], "--library-items", value)) {
      // Held at no fewer than 1000 items.
      libraryItems = std::max<int64_t>(1000, std::stoll(value));
    } else if (Option(argv[k], "--library-history", value)) {
      libraryHistory = std::stoll(value);
    } else if (Option(argv[k], "--library-folder", value)) {
      libraryFolder = value;
    } else {
      std::fprintf(stderr, "library_bench: unknown option %s\n", argv[k]);
      // Any argument not recognised stops the program before any benchmark runs.
      return 2;
    }
  }
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The summary is printed only when both the off and on runs produced a CPU time, for example not
  // when a filter ran just one. Times of 1.2 s against 1.0 s print +20.0%.
  for (int extract : {1, 0}) {
    if (callerCpuOff[extract] > 0 && callerCpuOn[extract] > 0) {
      std::printf("search thread CPU with recording on (%s pages): %+.1f%% (%.3f s against %.3f s)\n",
                  extract ? "extracted" : "bare", (callerCpuOn[extract] / callerCpuOff[extract] - 1) * 100,
                  callerCpuOn[extract], callerCpuOff[extract]);
    }
  }
  return 0;
}
