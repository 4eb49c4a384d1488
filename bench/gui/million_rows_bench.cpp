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
//   BM_AddressExport       "导出" / "导出全部s" from the list's menu (0 union,
//                          1 high-commission), the folder chooser answered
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
#include "result_list_bench.h"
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

using namespace result_list_bench;

// Fifty keywords, the one that matches last, so every title that is kept
// has been tried against all fifty.
Text FiftyKeywords(const char* matching) {
  Text keywords;
  for (int k = 0; k < 49; ++k) keywords += Gbk("羽绒服") + IntToText(k) + "|";
  return keywords + Gbk(matching);
}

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

// "导出" / "导出全部s" from a list's menu, the folder chooser answered; done
// when the program says how it went. (The whole-table export has a benchmark
// of its own: table_export_bench.cpp.)
void BM_AddressExport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool union_ = state.range(1) == 0;
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), union_ ? "超级列表框_采集信息" : "超级列表框1");
    bench.Fill(list, rows, union_);
    bench.dialogs().QueueFolder(bench.folder().string());
    const auto step = WindowStepMeter::Measure(
        [&] { bench.ChooseMenuEntry(union_ ? "右键1" : "右键a", union_ ? "导出" : "导出全部s"); },
        [&] { return NoWorkerLeft() && !bench.LastMessage().empty(); }, kStepTimeoutMs);
    Report(state, step);
    if (bench.LastMessage() != Gbk("保存成功！")) state.SkipWithError("the export did not report success");
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bench.folder())) bytes += entry.file_size();
    state.counters["file_MB"] = bytes / 1e6;
  }
}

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
