// The "高佣金【单板】" tab at size, on the real MainWindow (offscreen).
//
//   BM_FilterSnapshot   FilterHighCommissionList over a 100,000-item snapshot,
//                       the list rebuilt; argument: 0 commission, 1 days
//                       left, 2 promotions, 3 spending, 4 keywords
//   BM_Restore          按钮_数据复位a's restore of 100,000 items
//   BM_LogFlood         10,000 log lines from a worker while a 10 ms timer
//                       ticks on the window thread; reports the longest gap
//   BM_DecodeJpeg800    an 800 x 800 JPEG through the picture box's decoder,
//                       beside `djpeg` of the same file when it is installed
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "bench_program.h"
#include "highcommission/high_commission_filtering.h"
#include "highcommission/high_commission_list.h"
#include "highcommission/high_commission_state.h"
#include "highcommission/output_log.h"
#include "sample_platform/picture_maker.h"
#include "text/text_ops.h"
#include "ui/qt/image_decoding.h"
#include "ui/qt/widget_ref.h"
#include "ui/worker.h"

namespace {

// Builds count rows of 14 texts each and stores them as the current state's snapshot, so the
// program state must already exist (Program's constructor makes it). Rows differ through i modulo
// 60, 45, 5000, 9000, 700 and 3. Only rows with i % 3 == 0 get the second title, so the keyword
// "耳机" matches one row in three (rows 0, 3, 6 …). The id 520000000000 + i is distinct per row and
// is repeated in the link and the last column.
void FillSnapshot(size_t count) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Text id = IntToText(520000000000 + static_cast<int64_t>(i));
    rows.push_back({IntToText(static_cast<int64_t>(i + 1)), Gbk("小店铺旗舰店"), "129.00", IntToText(i % 60) + ".95",
                    "45.5", IntToText(i % 45), "30.5", IntToText(i % 5000), IntToText(i % 9000) + ".5",
                    IntToText(i % 700), Gbk(i % 3 ? "2016夏季新款韩版修身显瘦连衣裙" : "蓝牙耳机无线运动"),
                    "http://item.taobao.com/item.htm?id=" + id, "http://img.alicdn.com/bao/uploaded/i1/TB1x.jpg", id});
  }
  TakeHighCommissionSnapshot(CurrentHighCommissionState().snapshot, rows);
}

// One mode is ticked per run; the bounds 10 to 40 and the keyword are set every time, so whichever
// mode is ticked finds its inputs. The processEvents call keeps the events the rebuilt list posts
// inside the timed iteration. rows_kept is read after the last iteration.
void BM_FilterSnapshot(benchmark::State& state) {
  Program program;
  FillSnapshot(100000);
  HighCommissionTab tab(program.main);
  ButtonControl modes[] = {tab.commissionMode, tab.daysMode, tab.promotionsMode, tab.spendingMode, tab.keywordMode};
  // The argument indexes the five modes; DenseRange(0, 4) keeps it in range.
  modes[state.range(0)].SetTicked(true);
  tab.lowerBound.SetText(Text("10"));
  tab.upperBound.SetText(Text("40"));
  tab.keywords.SetText(Gbk("耳机"));
  for (auto _ : state) {
    FilterHighCommissionList(tab);
    QCoreApplication::processEvents();
  }
  state.counters["rows_kept"] = tab.list.RowCount();
}
BENCHMARK(BM_FilterSnapshot)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// Times the restore of all 100,000 snapshot rows into the list; the rows counter shows how many
// came back.
void BM_Restore(benchmark::State& state) {
  Program program;
  FillSnapshot(100000);
  HighCommissionTab tab(program.main);
  for (auto _ : state) {
    SyncHighCommissionSnapshot(tab, true);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = tab.list.RowCount();
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tick handler can only run when the window thread is back in its event loop. The largest time
// since the previous tick is therefore the longest stretch that the worker's 10,000 log lines held
// that thread. longest is not reset between iterations; there is one.
void BM_LogFlood(benchmark::State& state) {
  Program program;
  qint64 longest = 0;
  for (auto _ : state) {
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest = std::max(longest, sinceTick.elapsed());
      sinceTick.restart();
    });
    ticker.start(10);
    WorkerHandle worker = StartWorker([](int64_t) {
      for (int i = 0; i < 10000; ++i) AppendLogLine(Gbk("开始处理商品标题") + IntToText(i));
    });
    while (!worker.Finished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The ticker is stopped before it goes out of scope with the iteration.
    ticker.stop();
  }
  state.counters["longest_window_gap_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_LogFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same JPEG bytes are written to a fixed path so that djpeg decodes exactly what DecodeImage
// decodes. Only DecodeImage is timed; DoNotOptimize on the pixels keeps the decode from being
// dropped.
void BM_DecodeJpeg800(benchmark::State& state) {
  const std::string jpeg = MakeSampleJpeg(7, 800);
  const char* path = "/tmp/marvane_bench_800.jpg";
  std::ofstream(path, std::ios::binary) << jpeg;
  for (auto _ : state) {
    QImage image = DecodeImage(jpeg);
    benchmark::DoNotOptimize(image.bits());
  }
  // djpeg on the same file, 20 runs, in this same process's run.
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  // Every run's exit status is OR-ed in. One failed run, or a missing djpeg, makes status nonzero,
  // and the counter then reads -1 instead of a time.
  for (int i = 0; i < 20; ++i) status |= std::system("djpeg -outfile /dev/null /tmp/marvane_bench_800.jpg 2>/dev/null");
  // The mean over 20 runs includes starting each process.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 20;
  state.counters["djpeg_ms_per_run_incl_process_start"] = status == 0 ? ms : -1;
  state.counters["bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_DecodeJpeg800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
