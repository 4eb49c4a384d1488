// What the program remembers, at the size of a long custom keyword list.
//
//   BM_SaveKeywordList   putting N keywords' file together and writing it
//                        whole (the settings writer's work; the window
//                        thread only hands it the rows)
//   BM_ReadKeywordList   reading and parsing that file (a worker's part of
//                        the load)
//   BM_StartToFirstPaint MainWindow built, settings put back and shown, to
//                        its first paint, with a remembered list of N
//                        keywords (0: none); the list is listed after that
//                        paint, and `listed_ms` is when its last row is in,
//                        `longest_gap_ms` the longest the window thread
//                        went without serving its events meanwhile
//
// QT_QPA_PLATFORM=offscreen is set when no platform is given.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "app/program.h"
#include "app/program_state.h"
#include "app/remembered_settings.h"
#include "app/settings_files.h"
#include "app/window_inventory.h"
#include "bench_program.h"
#include "keywords/remembered_keyword_list.h"
#include "ui/list_control.h"
#include "ui/qt/event_hook.h"
#include "ui/qt/widget_ref.h"
#include "ui/worker.h"

namespace {

ListRowsRead Keywords(int64_t count) {
  std::vector<ListRowsRead::Entry> rows;
  rows.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i)
    rows.push_back({MakeCellRow({"\xC1\xAC\xD2\xC2\xC8\xB9" + std::to_string(i), "10"}), static_cast<int>(i + 1)});
  return ListRowsRead(std::move(rows), 3);
}

void BM_SaveKeywordList(benchmark::State& state) {
  const ListRowsRead rows = Keywords(state.range(0));
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/keywords.txt");
  for (auto _ : state) {
    QString error;
    if (!WriteWholeSettingsFile(path, QByteArray::fromStdString(KeywordListFileBytes(rows)), &error))
      state.SkipWithError(error.toStdString().c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveKeywordList)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadKeywordList(benchmark::State& state) {
  const Bytes file = KeywordListFileBytes(Keywords(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadKeywordListFile(file));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadKeywordList)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StartToFirstPaint(benchmark::State& state) {
  BenchApplication();
  QTemporaryDir home;
  const QString folder = home.path() + QStringLiteral("/marvane");
  QString error;
  WriteWholeSettingsFile(folder + QStringLiteral("/keywords.txt"),
                         QByteArray::fromStdString(KeywordListFileBytes(Keywords(state.range(0)))), &error);
  double paintMs = 0;
  double listedMs = 0;
  qint64 longest = 0;
  for (auto _ : state) {
    if (ProgramStateExists()) ReleaseProgramState();
    CreateProgramState();
    ClearWindowCreatedHandlers();
    BindWindows();
    RememberSettings(folder);
    QElapsedTimer clock;
    clock.start();
    Window main = CreateWindow(WindowKind::Main);
    QWidget* widget = WidgetAs<QWidget>(main.ref());
    bool painted = false;
    EventHook::Of(widget)->Add(QEvent::Paint, [&](QObject*, QEvent*) {
      if (!painted) paintMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      painted = true;
      return false;
    });
    widget->show();
    while (!painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qint64 last = clock.elapsed();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    ticker.start(5);
    ListControl list(main, "超级列表框_自定义关键词");
    while (list.RowCount() != state.range(0)) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    listedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    longest = std::max(longest, clock.elapsed() - last);
    state.PauseTiming();
    StopRememberingSettings();
    EndEveryWorker();
    delete widget;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["first_paint_ms"] = paintMs;
  state.counters["listed_ms"] = listedMs;
  state.counters["longest_gap_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_StartToFirstPaint)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
