// The 选品库 window on a generated library of 1,000,000 items and 10,000,000
// history entries (1,000 of them picked), offscreen:
//
//   Open/picks          OpenLibraryWindow to the first rows of the picks shown
//   Open/everything     the switch to "全部已采集商品" to its first rows
//   Find/...            a find by text or a range filter, "查找" to its rows
//   History             choosing a row to its chart drawn
//   NextPage            the list scrolled to its end to the next page shown
//
// Each reports wall_ms (the step from the window thread's side) and gap_ms,
// the window thread's longest time without serving its events meanwhile
// (window_step_meter.h). Goals: open under 500 ms, a find under 200 ms, a
// history under 20 ms, gaps under 16 ms.
//
// Options (after Google Benchmark's own):
//   --library-folder=PATH   where the generated library is kept and reused
//                           (/tmp/marvane-library-window-bench)
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <cstring>
#include <filesystem>
#include <string>

#include "../library_generator.h"
#include "app/library_window.h"
#include "app/library_window_chart.h"
#include "window_step_meter.h"

namespace {

// Replaced by --library-folder in main before PrepareLibrary reads it.
std::string libraryFolder = "/tmp/marvane-library-window-bench";
constexpr int64_t kItems = 1000000, kHistory = 10000000, kPicks = 1000;
// One fixed instant: PrepareLibrary dates picks from it, and main gives it to SetClock, so "recent
// days" finds count from the same moment on every run.
constexpr LocalTime kNow{2024, 6, 30, 12, 0, 0};
// The limit for each measured step; a step that is not done by then is reported as an error.
constexpr int kTimeoutMs = 60000;

// Returns an empty string on success, else the error text. The library is generated only when the
// folder does not already hold one of these sizes. Picks are added only when fewer than kPicks
// exist. k * 997 stays below kItems for k < 1000 (at most 996,003), so the modulo never wraps and
// the 1,000 picked items are distinct. Item indices run 0, 997, 1994 …, and each pick is 60 s
// older than the one before.
std::string PrepareLibrary() {
  std::filesystem::create_directories(libraryFolder);
  const LibrarySeconds now = ToLibrarySeconds(kNow);
  if (!bench_library::HoldsGeneratedLibrary(libraryFolder, kItems, kHistory)) {
    if (std::string error = bench_library::MakeGeneratedLibrary(libraryFolder, kItems, kHistory, now); !error.empty()) {
      return error;
    }
  }
  LibraryReader reader;
  std::string error;
  if (!reader.Open(libraryFolder, error)) return error;
  if (reader.Connection().QueryInteger("SELECT count(*) FROM picks").value_or(0) < kPicks) {
    for (int64_t k = 0; k < kPicks; ++k) {
      const int64_t id = bench_library::GeneratedItemId(k * 997 % kItems);
      reader.Pick(bench_library::GeneratedItemKind(id), id, now - k * 60);
    }
  }
  return {};
}

// Only a visible window counts. After CloseLibraryWindow this returns nullptr, so Child gives null
// and Rows gives 0.
QWidget* Window() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QStringLiteral("LibraryWindow") && w->isVisible()) return w;
  }
  return nullptr;
}
template <typename T>
T* Child(const char* name) {
  return Window() ? Window()->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}
QTableView* List() { return Child<QTableView>("列表_选品库"); }
int Rows() { return List() ? List()->model()->rowCount() : 0; }
// A status text starting with "正在" counts as still working. A missing label counts as not
// answered.
bool Answered() {
  QLabel* status = Child<QLabel>("标签_状态");
  return status && !status->text().startsWith(QStringLiteral("正在"));
}

// Benchmarks are registered with manual time, so the iteration time is the meter's wall time. wall
// and gap keep the worst over iterations. An unanswered step is marked as an error but its figures
// are still recorded.
void Report(benchmark::State& state, const WindowStepMeter::Result& r, double& wall, double& gap) {
  if (!r.done) state.SkipWithError("the window did not answer in time");
  state.SetIterationTime(r.wallMs / 1000);
  wall = std::max(wall, r.wallMs);
  gap = std::max(gap, r.gapMs);
}

void Finish(benchmark::State& state, double wall, double gap) {
  state.counters["worst_wall_ms"] = wall;
  state.counters["worst_gap_ms"] = gap;
  state.counters["rows"] = Rows();
}

// Each iteration closes the window first, so every timed step is a fresh open. processEvents lets
// the close take effect before the next open.
void OpenPicks(benchmark::State& state) {
  double wall = 0, gap = 0;
  for (auto _ : state) {
    CloseLibraryWindow();
    QCoreApplication::processEvents();
    Report(state,
           WindowStepMeter::Measure([] { OpenLibraryWindow(libraryFolder); }, [] { return Rows() > 0 && Answered(); },
                                    kTimeoutMs),
           wall, gap);
  }
  Finish(state, wall, gap);
}

// Measures an empty action only to wait until the window has answered; its result is discarded.
void EnsureEverything() {
  if (!Window()) OpenLibraryWindow(libraryFolder);
  WindowStepMeter::Measure([] {}, Answered, kTimeoutMs);
}

// Everything recorded, no find, the latest first.
void ShowEverythingUnfiltered() {
  EnsureEverything();
  // Clears every find box and sets the days to 0, so that no filter carried over from an earlier
  // benchmark narrows the list.
  for (const char* box : {"编辑框_查找", "编辑框_价格从", "编辑框_价格至", "编辑框_佣金比率从", "编辑框_佣金比率至"}) {
    Child<QLineEdit>(box)->clear();
  }
  Child<QSpinBox>("数字框_最近天数")->setValue(0);
  Child<QRadioButton>("单选框_全部已采集商品")->setChecked(true);
  Child<QPushButton>("按钮_查找")->click();
  WindowStepMeter::Measure([] {}, [] { return Rows() > 0 && Answered(); }, kTimeoutMs);
}

// Before each timed switch, the window is put on the picks and the benchmark waits there untimed,
// so every timed step is a real switch back to everything.
void OpenEverything(benchmark::State& state) {
  double wall = 0, gap = 0;
  for (auto _ : state) {
    EnsureEverything();
    Child<QRadioButton>("单选框_我的选品")->setChecked(true);
    WindowStepMeter::Measure([] {}, Answered, kTimeoutMs);
    Report(state,
           WindowStepMeter::Measure([] { Child<QRadioButton>("单选框_全部已采集商品")->setChecked(true); },
                                    [] { return Rows() > 0 && Answered(); }, kTimeoutMs),
           wall, gap);
  }
  Finish(state, wall, gap);
}

// An empty string leaves a box empty and 0 days sets no limit; designated initializers in
// RegisterAll set only the boxes a find uses.
struct FindBoxes {
  const char* text = "";
  const char* priceFrom = "";
  const char* priceTo = "";
  const char* rateFrom = "";
  const char* rateTo = "";
  int days = 0;
};

// All six inputs are rewritten every iteration, empty ones included, and only the click is timed.
// The step is done when the window answers, not when rows appear, because a find may match
// nothing.
void Find(benchmark::State& state, FindBoxes boxes) {
  EnsureEverything();
  Child<QRadioButton>("单选框_全部已采集商品")->setChecked(true);
  WindowStepMeter::Measure([] {}, Answered, kTimeoutMs);
  double wall = 0, gap = 0;
  for (auto _ : state) {
    Child<QLineEdit>("编辑框_查找")->setText(QString::fromUtf8(boxes.text));
    Child<QLineEdit>("编辑框_价格从")->setText(QString::fromUtf8(boxes.priceFrom));
    Child<QLineEdit>("编辑框_价格至")->setText(QString::fromUtf8(boxes.priceTo));
    Child<QLineEdit>("编辑框_佣金比率从")->setText(QString::fromUtf8(boxes.rateFrom));
    Child<QLineEdit>("编辑框_佣金比率至")->setText(QString::fromUtf8(boxes.rateTo));
    Child<QSpinBox>("数字框_最近天数")->setValue(boxes.days);
    Report(state, WindowStepMeter::Measure([] { Child<QPushButton>("按钮_查找")->click(); }, Answered, kTimeoutMs),
           wall, gap);
  }
  Finish(state, wall, gap);
}

// ShowEverythingUnfiltered waits until Rows() > 0, which the modulo needs. The row steps by 7
// modulo the current row count: with 100 rows it goes 7, 14 … 98, then 5. Column 1's text becomes
// the title the chart must show before the step counts as done.
void HistoryOfRows(benchmark::State& state) {
  ShowEverythingUnfiltered();
  HistoryChart* chart = Child<HistoryChart>("图表_价格与佣金比率走势");
  double wall = 0, gap = 0;
  int row = 0;
  size_t points = 0;
  for (auto _ : state) {
    row = (row + 7) % Rows();
    const QModelIndex index = List()->model()->index(row, 1);
    const QString title = index.data().toString();
    Report(
        state,
        WindowStepMeter::Measure([&] { List()->setCurrentIndex(index); },
                                 [&] { return chart->Title() == title && !chart->PricePoints().empty(); }, kTimeoutMs),
        wall, gap);
    points += chart->PricePoints().size();
  }
  Finish(state, wall, gap);
  // The max with 1 keeps the mean from dividing by zero when no iteration ran.
  state.SetLabel(std::to_string(points / std::max<size_t>(1, state.iterations())) + " points per item");
}

// The list is not reset between iterations, so each one asks for one more page after those already
// shown. The step is done when the row count passes the count taken before the scroll.
void NextPage(benchmark::State& state) {
  ShowEverythingUnfiltered();
  double wall = 0, gap = 0;
  for (auto _ : state) {
    const int before = Rows();
    Report(state,
           WindowStepMeter::Measure([] { List()->scrollToBottom(); },
                                    [before] { return Rows() > before && Answered(); }, kTimeoutMs),
           wall, gap);
  }
  Finish(state, wall, gap);
}

// Every benchmark uses manual time and 10 iterations. Each find is registered as a lambda that
// holds its own copy of the boxes.
void RegisterAll() {
  auto add = [](const char* name, void (*run)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
  };
  add("Open/picks", OpenPicks);
  add("Open/everything", OpenEverything);
  struct Named {
    const char* name;
    FindBoxes boxes;
  };
  const Named finds[] = {
      {"Find/text_common", {.text = "连衣裙"}},
      {"Find/text_rare", {.text = "口红面膜洗面奶"}},
      {"Find/text_two_characters", {.text = "女装"}},
      {"Find/price_50_to_80", {.priceFrom = "50", .priceTo = "80"}},
      {"Find/rate_20_to_30", {.rateFrom = "20", .rateTo = "30"}},
      {"Find/first_seen_7_days", {.days = 7}},
      {"Find/text_price_rate_30_days",
       {.text = "保温杯", .priceFrom = "10", .priceTo = "200", .rateFrom = "10", .rateTo = "50", .days = 30}},
  };
  for (const Named& find : finds) {
    benchmark::RegisterBenchmark(find.name, [boxes = find.boxes](benchmark::State& state) { Find(state, boxes); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  add("History", HistoryOfRows);
  add("NextPage", NextPage);
}

}  // namespace

int main(int argc, char** argv) {
  // The platform must be chosen before QApplication is constructed, which is why the variable is
  // set first.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Initialize removes Google Benchmark's own flags from argv, so every argument still left must
  // be --library-folder; anything else ends with status 2.
  benchmark::Initialize(&argc, argv);
  for (int k = 1; k < argc; ++k) {
    // 17 is the length of "--library-folder=", so the path is what follows it.
    if (std::strncmp(argv[k], "--library-folder=", 17) == 0) {
      libraryFolder = argv[k] + 17;
    } else {
      std::fprintf(stderr, "library_window_bench: unknown option %s\n", argv[k]);
      return 2;
    }
  }
  SetClock([] { return kNow; });
  // A library that cannot be prepared ends the run with status 1 before any benchmark is
  // registered.
  if (const std::string error = PrepareLibrary(); !error.empty()) {
    std::fprintf(stderr, "library_window_bench: %s\n", error.c_str());
    return 1;
  }
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseLibraryWindow();
  return 0;
}
