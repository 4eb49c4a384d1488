// The union result list at size, and the window thread during a search.
//
//   BM_AppendRowsAtOnce      rows inserted in one operation (a restore)
//   BM_AppendPagesFromWorker rows arriving as a search writes them: 40 per
//                            page, carried from a worker; second argument 1
//                            when the window is shown (then every page is
//                            painted before the next arrives)
//   BM_WindowThreadDuringSearch  a 25-page search against the sample
//                            platform while a 10 ms timer ticks on the window
//                            thread; reports the longest gap between ticks.
//                            Argument 1: recorded into an item library (a
//                            new one each time, in a temporary folder), with
//                            its rows of new items drawn in bold
//
// Memory counters are the growth of the heap in use over one append.
// QT_QPA_PLATFORM=offscreen is set when no platform is given.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "app/item_library.h"
#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "bench_program.h"
#include "sample_platform/item_catalog.h"
#include "sample_platform/program_connection.h"
#include "sample_platform/sample_platform.h"
#include "text/text_ops.h"
#include "ui/button_control.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/widget_ref.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

// Bytes the program holds on the heap, in MB.
double HeapMb() { return mallinfo2().uordblks / (1024.0 * 1024.0); }

void WaitFor(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Rows shaped like a search's: 12 cells of typical lengths.
std::vector<std::vector<Text>> SampleRows(int count) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    const Text id = IntToText(520000000000 + i);
    rows.push_back({Gbk("小店铺旗舰店"), Gbk("2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙"), id, "1234", "5678.90",
                    "4321", "129.00", "12.90", "10.00", "https://detail.tmall.com/item.htm?id=" + id,
                    "http://img.alicdn.com/bao/uploaded/i1/TB1x.jpg", Gbk("当前主题没有天数")});
  }
  return rows;
}

void BM_AppendRowsAtOnce(benchmark::State& state) {
  const auto rows = SampleRows(static_cast<int>(state.range(0)));
  double grown = 0;
  for (auto _ : state) {
    Program program;
    ListControl list(program.main, "超级列表框_采集信息");
    const double before = HeapMb();
    list.AppendNumberedRows(rows);
    QCoreApplication::processEvents();
    grown = HeapMb() - before;
    benchmark::DoNotOptimize(list.RowCount());
  }
  state.counters["heap_growth_MB"] = grown;
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_AppendRowsAtOnce)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AppendPagesFromWorker(benchmark::State& state) {
  const auto rows = SampleRows(static_cast<int>(state.range(0)));
  double grown = 0;
  for (auto _ : state) {
    Program program(state.range(1) != 0);
    ListControl list(program.main, "超级列表框_采集信息");
    const double before = HeapMb();
    WorkerHandle worker = StartWorker([&](int64_t) {
      for (size_t at = 0; at < rows.size(); at += 40) {
        std::vector<std::vector<Text>> page(rows.begin() + at, rows.begin() + std::min(rows.size(), at + 40));
        RunControlOperation([&] {
          list.AppendNumberedRows(page);
          list.ScrollIntoView(list.RowCount() - 1);
        });
      }
    });
    WaitFor([&] { return worker.Finished(); });
    grown = HeapMb() - before;
  }
  state.counters["heap_growth_MB"] = grown;
}
BENCHMARK(BM_AppendPagesFromWorker)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_WindowThreadDuringSearch(benchmark::State& state) {
  SamplePlatform platform;
  if (!platform.Start()) {
    state.SkipWithError("the sample platform did not start");
    return;
  }
  ConnectProgramToSamplePlatform(platform);
  // A keyword for which the platform has all 25 pages.
  std::string keyword;
  for (const char* candidate : {"连衣裙", "衬衫", "女鞋", "手机壳", "面膜", "零食", "背包", "耳机"}) {
    if (BuildSampleCatalog(nullptr, candidate).size() >= 25 * 40) {
      keyword = candidate;
      break;
    }
  }
  if (keyword.empty()) {
    state.SkipWithError("no keyword with 25 pages");
    return;
  }
  const bool recording = state.range(0) != 0;
  double longestGapMs = 0;
  double rows = 0;
  for (auto _ : state) {
    QTemporaryDir libraryFolder;
    if (recording) StartItemLibrary(libraryFolder.path().toStdString());
    Program program;
    EditControl(program.main, "编辑框_搜索内容").SetText(Gbk(keyword.c_str()));
    EditControl(program.main, "编辑框_搜索页数").SetText("25");
    ButtonControl start(program.main, "按钮_开始搜索");
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest = std::max(longest, now - last);
      last = now;
    });
    ticker.start(10);
    program.widget->findChild<QAbstractButton*>(QStringLiteral("按钮_开始搜索"))->click();
    WaitFor([&] { return SearchWorkerHandle().Finished(); });
    if (recording) {
      FlushItemLibrary();
      QCoreApplication::processEvents();
    }
    ticker.stop();
    StopItemLibrary();
    longestGapMs = static_cast<double>(longest);
    rows = ListControl(program.main, "超级列表框_采集信息").RowCount();
  }
  DisconnectProgramFromSamplePlatform();
  platform.Stop();
  state.counters["longest_tick_gap_ms"] = longestGapMs;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_WindowThreadDuringSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
