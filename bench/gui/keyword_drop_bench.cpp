// A keyword file dropped on MainWindow's custom keyword list.
//
//   BM_KeywordFileLines   splitting a file of N keywords (no window)
//   BM_DropKeywordFile    reading and listing a dropped file of N keywords in
//                         the real window, while a 10 ms timer ticks on the
//                         window thread; reports the longest gap between
//                         ticks (how long the window was held at a stretch)
//
// QT_QPA_PLATFORM=offscreen is set when no platform is given.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "bench_program.h"
#include "keywords/keyword_files.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"

namespace {

// N keywords of a dozen bytes, CR LF after each.
std::string KeywordFile(int64_t count) {
  std::string content;
  for (int64_t i = 0; i < count; ++i) content += "\xC1\xAC\xD2\xC2\xC8\xB9" + std::to_string(i) + "\r\n";
  return content;
}

void BM_KeywordFileLines(benchmark::State& state) {
  const Bytes file = KeywordFile(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(KeywordFileLines(file));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeywordFileLines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DropKeywordFile(benchmark::State& state) {
  BenchApplication();
  if (!ProgramStateExists()) CreateProgramState();
  ClearWindowCreatedHandlers();
  BindWindows();
  Window main = CreateWindow(WindowKind::Main);
  QWidget* widget = WidgetAs<QWidget>(main.ref());
  widget->show();
  QCoreApplication::processEvents();
  auto* view = widget->findChild<ListView*>(QStringLiteral("超级列表框_自定义关键词"));
  ListControl list(main, "超级列表框_自定义关键词");

  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("marvane_drop_bench_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << KeywordFile(state.range(0));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});

  qint64 longest = 0;
  for (auto _ : state) {
    list.DeleteAllRows();
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    clock.start();
    ticker.start(10);
    const QPoint at = view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    while (list.RowCount() != state.range(0)) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longest = std::max(longest, clock.elapsed() - last);
  }
  state.counters["longest_gap_ms"] = static_cast<double>(longest);
  std::filesystem::remove(path);
  delete widget;
  QCoreApplication::processEvents();
}
BENCHMARK(BM_DropKeywordFile)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
