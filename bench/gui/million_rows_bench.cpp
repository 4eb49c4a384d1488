// The result lists at 100,000 and 1,000,000 rows: each heavy step as a person
// starts it (the button, the menu entry, the header click, or the end of a
// search run), timed until the list or the file is complete, with what it
// costs the window thread and the memory the rows take.
//
//   BM_PagesArriving       rows arriving as a search writes them, 40 per page
//                          (appended and scrolled into view in one operation;
//                          second argument 0: without the scroll), the window
//                          shown and painted after every 25 pages: the
//                          operation's time per page over the first and the
//                          last 100 pages, the longest one, the longest paint
//   BM_UnionSnapshot       the end of a union search run (FinishUnionRun from
//                          the run's worker): the list kept as the snapshot
//   BM_HighCommissionBackup  按钮_结束搜索a: the list kept as the snapshot
//   BM_UnionRestore        按钮_还原数据 on an emptied list
//   BM_HighCommissionRestore 按钮_数据复位a on an emptied list
//   BM_UnionKeywordFilter  50 keywords in 编辑框_过滤关键词, 按钮_一键过滤
//   BM_HighCommissionKeywordFilter  50 keywords, keyword mode, 按钮_开始过滤a
//   BM_UnionRangeFilter    按钮_一键去重复数据 (commission range)
//   BM_TableExport         "导出表格..." from the list's menu (0 union,
//                          1 high-commission), the save dialog answered
//   BM_AddressExport       "导出" / "导出全部s", the folder chooser answered
//   BM_MeterIdle           the meter alone for one second (its own cost)
//   BM_Sort                a header click on the union list: column 6 (a
//                          number column) or column 2 (titles, pinyin order);
//                          third argument 1: every title different (they
//                          differ only in their ends), 2: every title
//                          different from its first characters on, as a
//                          search's are, 0: 97 titles repeated
//
// The step counters come from WindowStepMeter (window_step_meter.h): wall_ms,
// window_cpu_ms, gap_ms (the longest time the window thread did not serve its
// events, run-queue waiting left out), wall_gap_ms, peak_rss_MB. The Time
// column is the step's wall time. Memory: heap bytes per row and per byte of
// the rows' texts. load1 is the machine's load average when the step ended.
//
// QT_QPA_PLATFORM=offscreen is set when no platform is given.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>

#include "app/program_state.h"
#include "bench_program.h"
#include "highcommission/high_commission_state.h"
#include "highcommission/high_commission_tab.h"
#include "text/codepage.h"
#include "text/text_ops.h"
#include "ui/dialogs.h"
#include "ui/list_control.h"
#include "ui/recorded_dialogs.h"
#include "ui/worker.h"
#include "union/union_search_pages.h"
#include "union/union_state.h"
#include "union/union_tab.h"
#include "window_step_meter.h"

namespace {

constexpr int kStepTimeoutMs = 300000;
constexpr int kFillChunk = 10000;

// How the union rows' titles differ.
enum class Titles {
  kRepeated,        // title i ends in i % 97
  kDifferentEnds,   // title i ends in i
  kDifferentStarts  // title i starts with five words chosen by i (DifferentStartsTitle)
};

// Twenty words whose first characters all read differently, so that titles
// made of them sort as their words do, word by word.
const std::vector<Text>& TitleWords() {
  static const std::vector<Text> words = [] {
    std::vector<Text> gbk;
    for (const char* word : {"网红", "阿胶", "皮衣", "白色", "长款", "日系", "大码", "儿童", "蕾丝", "防晒",
                             "高腰", "韩版", "欧美", "加绒", "开衫", "棉麻", "亲子", "男士", "丝绸", "透气"})
      gbk.push_back(Gbk(word));
    return gbk;
  }();
  return words;
}
constexpr int kTitleWords = 5;
constexpr int64_t kTitleWordChoices = 20LL * 20 * 20 * 20 * 20;

// The words of title i: the digits of i * 7919 (a prime, so no two titles
// below kTitleWordChoices share them) in base 20, the first word first.
std::array<int, kTitleWords> DifferentStartsWords(int i) {
  int64_t choice = i * int64_t{7919} % kTitleWordChoices;
  std::array<int, kTitleWords> words{};
  for (int w = kTitleWords - 1; w >= 0; --w, choice /= 20) words[w] = static_cast<int>(choice % 20);
  return words;
}

Text DifferentStartsTitle(int i) {
  Text title;
  for (int word : DifferentStartsWords(i)) title += TitleWords()[word];
  return title + Gbk("连衣裙中长款雪纺裙");
}

// Union rows shaped like a search's: 12 cells of typical lengths, all
// different but for the titles, as `titles` says. With `distinctIds` above 0
// the item ids repeat, scattered over the list: only that many differ.
std::vector<std::vector<Text>> SamplePage(int first, int count, int distinctIds = 0,
                                          Titles titles = Titles::kRepeated) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(count);
  for (int i = first; i < first + count; ++i) {
    const Text id = IntToText(520000000000 + (distinctIds > 0 ? (i * int64_t{7919}) % distinctIds : i));
    const Text title = titles == Titles::kDifferentStarts
                           ? DifferentStartsTitle(i)
                           : Gbk("2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙") +
                                 IntToText(titles == Titles::kDifferentEnds ? i : i % 97);
    rows.push_back({Gbk("小店铺旗舰店"), title, id, IntToText(i % 5000), IntToText(i % 9000) + ".90",
                    IntToText(i % 4321), "129.00", IntToText(i % 60) + ".90", "10.00",
                    "https://detail.tmall.com/item.htm?id=" + id,
                    "http://img.alicdn.com/bao/uploaded/i1/TB1x" + id + ".jpg", Gbk("当前主题没有天数")});
  }
  return rows;
}

// High-commission rows, columns 1 to 13. Every third title (i % 3 == 0) is
// an earphone's.
std::vector<std::vector<Text>> HighCommissionPage(int first, int count) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(count);
  for (int i = first; i < first + count; ++i) {
    const Text id = IntToText(520000000000 + i);
    rows.push_back({Gbk("小店铺旗舰店"), "129.00", IntToText(i % 60) + ".95", "45.5", IntToText(i % 45), "30.5",
                    IntToText(i % 5000), IntToText(i % 9000) + ".5", IntToText(i % 700),
                    Gbk(i % 3 ? "2016夏季新款韩版修身显瘦连衣裙" : "蓝牙耳机无线运动") + IntToText(i % 97),
                    "http://item.taobao.com/item.htm?id=" + id,
                    "http://img.alicdn.com/bao/uploaded/i1/TB1x" + id + ".jpg", id});
  }
  return rows;
}

size_t TextBytes(const std::vector<std::vector<Text>>& rows) {
  size_t bytes = 0;
  for (const auto& row : rows)
    for (const Text& cell : row) bytes += cell.size();
  return bytes;
}

// Fifty keywords, the one that matches last, so every title that is kept
// has been tried against all fifty.
Text FiftyKeywords(const char* matching) {
  Text keywords;
  for (int k = 0; k < 49; ++k) keywords += Gbk("羽绒服") + IntToText(k) + "|";
  return keywords + Gbk(matching);
}

void WaitFor(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A fresh program for one benchmark: empty program-wide records, recorded
// dialogs, MainWindow shown. Taken down with every worker ended and the
// records released, so a million rows do not stay behind for the next one.
class Bench {
 public:
  Bench() : dialogs_(std::make_shared<RecordedDialogs>()) {
    BenchApplication();
    InstallDialogs(dialogs_);
    if (ProgramStateExists()) ReleaseProgramState();
    CreateProgramState();
    program_.emplace();
    folder_ = std::filesystem::temp_directory_path() / ("marvane_million_rows_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  ~Bench() {
    EndEveryWorker();
    WaitFor([] { return LiveWorkerCount() == 0; });
    program_.reset();
    ResetHighCommissionState();
    ReleaseProgramState();
    std::filesystem::remove_all(folder_);
  }

  const Window& main() const { return program_->main; }
  RecordedDialogs& dialogs() { return *dialogs_; }
  const std::filesystem::path& folder() const { return folder_; }
  template <class W>
  W* Find(const char* name) const {
    return program_->widget->findChild<W*>(QString::fromUtf8(name));
  }
  void Click(const char* name) const { Find<QAbstractButton>(name)->click(); }
  void ChooseMenuEntry(const char* menu, const char* entry) const {
    for (QAction* action : Find<QMenu>(menu)->actions())
      if (action->objectName() == QString::fromUtf8(entry)) action->trigger();
  }
  // The number of text bytes filled in.
  size_t Fill(ListControl list, int total, bool union_, int distinctIds = 0, Titles titles = Titles::kRepeated) const {
    size_t bytes = 0;
    for (int at = 0; at < total; at += kFillChunk) {
      const auto page = union_ ? SamplePage(at, std::min(kFillChunk, total - at), distinctIds, titles)
                               : HighCommissionPage(at, std::min(kFillChunk, total - at));
      bytes += TextBytes(page);
      list.AppendNumberedRows(page);
    }
    QCoreApplication::processEvents();
    return bytes;
  }
  // The union snapshot as the end of a run takes it.
  void EndUnionRun() const {
    UnionTab tab(main());
    WorkerHandle worker = StartWorker([tab](int64_t) mutable { FinishUnionRun(tab, Gbk("处理完毕...")); });
    WaitFor([&] { return worker.Finished(); });
  }
  // A finished step's message, or "".
  Text LastMessage() const {
    const auto calls = dialogs_->CallsOf(RecordedDialogs::Kind::Message);
    return calls.empty() ? Text() : calls.back().text;
  }

 private:
  std::shared_ptr<RecordedDialogs> dialogs_;
  std::optional<Program> program_;
  std::filesystem::path folder_;
};

void Report(benchmark::State& state, const WindowStepMeter::Result& step) {
  if (!step.done) state.SkipWithError("the step did not finish in time");
  state.SetIterationTime(step.wallMs / 1000);
  state.counters["wall_ms"] = step.wallMs;
  state.counters["window_cpu_ms"] = step.windowCpuMs;
  state.counters["gap_ms"] = step.gapMs;
  state.counters["wall_gap_ms"] = step.wallGapMs;
  state.counters["peak_rss_MB"] = step.peakRssMb;
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load1"] = load[0];
}

bool NoWorkerLeft() { return LiveWorkerCount() == 0; }

void BM_PagesArriving(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  constexpr int kPage = 40;
  constexpr int kEdgePages = 100;
  const int pages = total / kPage;
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), "超级列表框_采集信息");
    const double heapBefore = HeapBytesInUse();
    size_t textBytes = 0;
    double firstMs = 0, lastMs = 0, longestMs = 0, longestPaintMs = 0;
    QElapsedTimer clock;
    for (int p = 0; p < pages; ++p) {
      const auto page = SamplePage(p * kPage, kPage);
      textBytes += TextBytes(page);
      clock.start();
      list.AppendNumberedRows(page);
      if (state.range(1)) list.ScrollIntoView(list.RowCount() - 1);
      const double ms = clock.nsecsElapsed() / 1e6;
      if (p < kEdgePages) firstMs += ms;
      if (p >= pages - kEdgePages) lastMs += ms;
      longestMs = std::max(longestMs, ms);
      if (p % 25 == 24 || p >= pages - kEdgePages) {
        clock.start();
        QCoreApplication::processEvents();
        longestPaintMs = std::max(longestPaintMs, clock.nsecsElapsed() / 1e6);
      }
    }
    const double listBytes = HeapBytesInUse() - heapBefore;
    state.counters["longest_paint_ms"] = longestPaintMs;
    state.counters["first_pages_ms_per_page"] = firstMs / kEdgePages;
    state.counters["last_pages_ms_per_page"] = lastMs / kEdgePages;
    state.counters["longest_page_ms"] = longestMs;
    state.counters["list_B_per_row"] = listBytes / total;
    state.counters["list_bytes_per_text_byte"] = listBytes / static_cast<double>(textBytes);
  }
}
BENCHMARK(BM_PagesArriving)->ArgsProduct({{100000, 1000000}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(1);

// The end of a search: the snapshot beside the list. Counters for memory:
// the list's and the snapshot's heap bytes per row, the list's per text
// byte, and both together per text byte.
template <bool kUnion>
void Snapshot(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), kUnion ? "超级列表框_采集信息" : "超级列表框1");
    const double beforeFill = HeapBytesInUse();
    const size_t textBytes = bench.Fill(list, rows, kUnion);
    const double listBytes = HeapBytesInUse() - beforeFill;
    WorkerHandle run;
    const double beforeSnapshot = HeapBytesInUse();
    const auto step = WindowStepMeter::Measure(
        [&] {
          if (kUnion) {
            UnionTab tab(bench.main());
            run = StartWorker([tab](int64_t) mutable { FinishUnionRun(tab, Gbk("处理完毕...")); });
          } else {
            bench.Click("按钮_结束搜索a");
          }
        },
        [&] {
          const size_t kept = kUnion ? UnionSnapshotRowCount(CurrentUnionState().snapshot)
                                     : CurrentHighCommissionState().snapshot.ItemCount();
          return (!kUnion || run.Finished()) && NoWorkerLeft() && kept == static_cast<size_t>(rows);
        },
        kStepTimeoutMs);
    const double snapshotBytes = HeapBytesInUse() - beforeSnapshot;
    Report(state, step);
    state.counters["list_B_per_row"] = listBytes / rows;
    state.counters["snapshot_B_per_row"] = snapshotBytes / rows;
    state.counters["text_B_per_row"] = static_cast<double>(textBytes) / rows;
    state.counters["list_per_text_byte"] = listBytes / static_cast<double>(textBytes);
    state.counters["list_and_snapshot_per_text_byte"] = (listBytes + snapshotBytes) / static_cast<double>(textBytes);
  }
}
void BM_UnionSnapshot(benchmark::State& state) { Snapshot<true>(state); }
void BM_HighCommissionBackup(benchmark::State& state) { Snapshot<false>(state); }

// A rebuild of the list from the snapshot, started by `button`, done when
// the list holds `expected(rows)` rows.
template <bool kUnion>
void Rebuild(benchmark::State& state, const char* button, const std::function<void(Bench&)>& prepare,
             const std::function<int(int)>& expected) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), kUnion ? "超级列表框_采集信息" : "超级列表框1");
    bench.Fill(list, rows, kUnion);
    if (kUnion) {
      bench.EndUnionRun();
    } else {
      bench.Click("按钮_结束搜索a");
    }
    prepare(bench);
    QCoreApplication::processEvents();
    const int want = expected(rows);
    const auto step = WindowStepMeter::Measure(
        [&] { bench.Click(button); }, [&] { return NoWorkerLeft() && list.RowCount() == want; }, kStepTimeoutMs);
    Report(state, step);
    state.counters["rows_shown"] = list.RowCount();
  }
}

// How many of rows 0 .. rows - 1 have `keep(i)`.
int CountKept(int rows, const std::function<bool(int)>& keep) {
  int kept = 0;
  for (int i = 0; i < rows; ++i) kept += keep(i) ? 1 : 0;
  return kept;
}

void BM_UnionRestore(benchmark::State& state) {
  Rebuild<true>(
      state, "按钮_还原数据", [](Bench& b) { ListControl(b.main(), "超级列表框_采集信息").DeleteAllRows(); },
      [](int rows) { return rows; });
}

void BM_HighCommissionRestore(benchmark::State& state) {
  Rebuild<false>(
      state, "按钮_数据复位a", [](Bench& b) { ListControl(b.main(), "超级列表框1").DeleteAllRows(); },
      [](int rows) { return rows; });
}

void BM_UnionKeywordFilter(benchmark::State& state) {
  // "裙9" is in the titles ending in 9 and 90 to 96.
  Rebuild<true>(
      state, "按钮_一键过滤",
      [](Bench& b) { EditControl(b.main(), "编辑框_过滤关键词").SetText(FiftyKeywords("裙9")); },
      [](int rows) { return CountKept(rows, [](int i) { return i % 97 != 9 && i % 97 < 90; }); });
}

void BM_HighCommissionKeywordFilter(benchmark::State& state) {
  Rebuild<false>(
      state, "按钮_开始过滤a",
      [](Bench& b) {
        HighCommissionTab tab(b.main());
        tab.keywordMode.SetTicked(true);
        tab.keywords.SetText(FiftyKeywords("耳机"));
      },
      [](int rows) { return CountKept(rows, [](int i) { return i % 3 != 0; }); });
}

void BM_UnionRangeFilter(benchmark::State& state) {
  Rebuild<true>(
      state, "按钮_一键去重复数据",
      [](Bench& b) {
        UnionTab tab(b.main());
        tab.daysMode.SetTicked(false);
        tab.commissionMode.SetTicked(true);
        tab.commissionLow.SetText("0");
        tab.commissionHigh.SetText("29");
      },
      [](int rows) { return CountKept(rows, [](int i) { return i % 60 <= 29; }); });
}

// An export from a list's menu, done when the program says how it went.
void Export(benchmark::State& state, bool table) {
  const int rows = static_cast<int>(state.range(0));
  const bool union_ = state.range(1) == 0;
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), union_ ? "超级列表框_采集信息" : "超级列表框1");
    bench.Fill(list, rows, union_);
    const std::string file = (bench.folder() / "table.csv").string();
    if (table) {
      bench.dialogs().QueueSaveFile(file);
    } else {
      bench.dialogs().QueueFolder(bench.folder().string());
    }
    const char* menuEntry = table ? "导出表格..." : (union_ ? "导出" : "导出全部s");
    const auto step =
        WindowStepMeter::Measure([&] { bench.ChooseMenuEntry(union_ ? "右键1" : "右键a", menuEntry); },
                                 [&] { return NoWorkerLeft() && !bench.LastMessage().empty(); }, kStepTimeoutMs);
    Report(state, step);
    if (bench.LastMessage() != Gbk("保存成功！")) state.SkipWithError("the export did not report success");
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bench.folder())) bytes += entry.file_size();
    state.counters["file_MB"] = bytes / 1e6;
  }
}
void BM_TableExport(benchmark::State& state) { Export(state, true); }
void BM_AddressExport(benchmark::State& state) { Export(state, false); }

// The CPU time the whole process has used, every thread's.
double ProcessCpuMs() {
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6;
}

// The title of rows 0 .. rows - 1 that comes last in pinyin order, when
// they differ from their first words on: the one whose words come latest,
// word by word.
Text LastDifferentStartsTitle(int rows) {
  QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
  std::array<int, 20> rank{};  // of each word among the words, in pinyin order
  std::array<int, 20> byOrder{};
  std::iota(byOrder.begin(), byOrder.end(), 0);
  std::sort(byOrder.begin(), byOrder.end(), [&](int a, int b) {
    return collator.compare(QString::fromUtf8(GbkToUtf8(TitleWords()[a])),
                            QString::fromUtf8(GbkToUtf8(TitleWords()[b]))) < 0;
  });
  for (int r = 0; r < 20; ++r) rank[byOrder[r]] = r;
  int last = 0;
  int64_t lastKey = -1;
  for (int i = 0; i < rows; ++i) {
    int64_t key = 0;
    for (int word : DifferentStartsWords(i)) key = key * 20 + rank[word];
    if (key > lastKey) lastKey = key, last = i;
  }
  return DifferentStartsTitle(last);
}

// A header click on the union list, done when the header marks the column
// sorted and the last row holds the column's last value in order: 4320 for
// the number column 6 (i % 4321), the title ending in 96, in rows - 1, or
// the one LastDifferentStartsTitle finds for the titles. Then every row of
// the number column is checked to be in order. process_cpu_ms: the CPU time
// every thread of the process used during the step, which, unlike its wall
// time, hardly depends on what else the machine is doing.
void BM_Sort(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int column = static_cast<int>(state.range(1));
  const auto titles = static_cast<Titles>(state.range(2));
  const Text start = Gbk("2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙");
  const Text last = column == 6                        ? Text("4320")
                    : titles == Titles::kRepeated      ? start + "96"
                    : titles == Titles::kDifferentEnds ? start + IntToText(rows - 1)
                                                       : LastDifferentStartsTitle(rows);
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), "超级列表框_采集信息");
    bench.Fill(list, rows, true, 0, titles);
    QHeaderView* header = bench.Find<QTableView>("超级列表框_采集信息")->horizontalHeader();
    const double cpuBefore = ProcessCpuMs();
    const auto step = WindowStepMeter::Measure(
        [&] { emit header->sectionClicked(column); },
        [&] { return NoWorkerLeft() && list.SortedColumn() == column && list.Cell(rows - 1, column) == last; },
        kStepTimeoutMs);
    state.counters["process_cpu_ms"] = ProcessCpuMs() - cpuBefore;
    Report(state, step);
    bool ordered = list.RowCount() == rows;
    for (int r = 1; ordered && r < rows && column == 6; ++r)
      ordered = ToInt64(list.Cell(r - 1, column)) <= ToInt64(list.Cell(r, column));
    if (!ordered) state.SkipWithError("the rows are not in order");
  }
}

// "删除重复商品" on a union list where 15% of the rows repeat an item id
// above them, scattered; done when the program says how many went.
void BM_DeleteRepeatedItems(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int distinct = rows / 100 * 85;
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), "超级列表框_采集信息");
    bench.Fill(list, rows, true, distinct);
    const auto step = WindowStepMeter::Measure([&] { bench.ChooseMenuEntry("右键1", "删除重复商品"); },
                                               [&] { return !bench.LastMessage().empty(); }, kStepTimeoutMs);
    Report(state, step);
    if (list.RowCount() != distinct) state.SkipWithError("the wrong rows went");
  }
}

// The meter itself: one second of an idle window thread. Its window_cpu_ms
// is what the 1 ms ticks cost per second, to be read off the steps' figures.
void BM_MeterIdle(benchmark::State& state) {
  for (auto _ : state) {
    Bench bench;
    QElapsedTimer clock;
    clock.start();
    Report(state, WindowStepMeter::Measure([] {}, [&] { return clock.elapsed() >= 1000; }, kStepTimeoutMs));
  }
}

// Each step at both sizes, one after the other, once: a million-row fill
// takes seconds.
void RegisterSteps() {
  const auto step = [](const char* name, void (*function)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
  };
  const std::vector<int64_t> sizes = {100000, 1000000};
  step("BM_MeterIdle", BM_MeterIdle);
  step("BM_UnionSnapshot", BM_UnionSnapshot)->ArgsProduct({sizes});
  step("BM_HighCommissionBackup", BM_HighCommissionBackup)->ArgsProduct({sizes});
  step("BM_UnionRestore", BM_UnionRestore)->ArgsProduct({sizes});
  step("BM_HighCommissionRestore", BM_HighCommissionRestore)->ArgsProduct({sizes});
  step("BM_UnionKeywordFilter", BM_UnionKeywordFilter)->ArgsProduct({sizes});
  step("BM_HighCommissionKeywordFilter", BM_HighCommissionKeywordFilter)->ArgsProduct({sizes});
  step("BM_UnionRangeFilter", BM_UnionRangeFilter)->ArgsProduct({sizes});
  step("BM_TableExport", BM_TableExport)->ArgsProduct({sizes, {0, 1}});
  step("BM_AddressExport", BM_AddressExport)->ArgsProduct({sizes, {0, 1}});
  step("BM_Sort", BM_Sort)->ArgsProduct({sizes, {6, 2}, {0}});
  step("BM_Sort", BM_Sort)->ArgsProduct({sizes, {2}, {1, 2}});
  step("BM_DeleteRepeatedItems", BM_DeleteRepeatedItems)->ArgsProduct({sizes});
}

}  // namespace

int main(int argc, char** argv) {
  BenchApplication();
  RegisterSteps();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
