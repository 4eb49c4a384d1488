// The result lists at 100,000 and 1,000,000 rows: what the window thread
// spends on each step, in one piece, and the memory each row costs.
//
//   BM_PagesArriving   rows arriving as a search writes them, 40 per page
//                      (appended and scrolled into view in one operation;
//                      second argument 0: without the scroll),
//                      the window shown and painted after every 25 pages:
//                      the operation's time per page over the first and the
//                      last 100 pages, the longest one, and the longest
//                      paint
//
// QT_QPA_PLATFORM=offscreen is set when no platform is given.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "bench_program.h"
#include "text/text_ops.h"
#include "ui/list_control.h"

namespace {

double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

// Rows shaped like a search's: 12 cells of typical lengths, all different.
std::vector<std::vector<Text>> SamplePage(int first, int count) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(count);
  for (int i = first; i < first + count; ++i) {
    const Text id = IntToText(520000000000 + i);
    rows.push_back({Gbk("小店铺旗舰店"), Gbk("2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙") + IntToText(i % 97), id,
                    IntToText(i % 5000), IntToText(i % 9000) + ".90", IntToText(i % 4321), "129.00",
                    IntToText(i % 60) + ".90", "10.00", "https://detail.tmall.com/item.htm?id=" + id,
                    "http://img.alicdn.com/bao/uploaded/i1/TB1x" + id + ".jpg", Gbk("当前主题没有天数")});
  }
  return rows;
}

size_t TextBytes(const std::vector<std::vector<Text>>& rows) {
  size_t bytes = 0;
  for (const auto& row : rows)
    for (const Text& cell : row) bytes += cell.size();
  return bytes;
}

void BM_PagesArriving(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  constexpr int kPage = 40;
  constexpr int kEdgePages = 100;
  const int pages = total / kPage;
  for (auto _ : state) {
    Program program;
    ListControl list(program.main, "超级列表框_采集信息");
    const double heapBefore = HeapBytes();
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
    state.counters["longest_paint_ms"] = longestPaintMs;
    state.counters["first_pages_ms_per_page"] = firstMs / kEdgePages;
    state.counters["last_pages_ms_per_page"] = lastMs / kEdgePages;
    state.counters["longest_page_ms"] = longestMs;
    state.counters["list_bytes_per_text_byte"] = (HeapBytes() - heapBefore) / static_cast<double>(textBytes);
  }
}
BENCHMARK(BM_PagesArriving)->ArgsProduct({{100000, 1000000}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
