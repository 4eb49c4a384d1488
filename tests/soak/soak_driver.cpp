/*
 * Runs the soak fixture. SetUp makes a temporary folder with two keyword files, installs the
 * recording dialogs and a request observer, and adds delays to the sample platform's endpoints.
 * RunFor registers every weighted action and then loops until time runs out: it checks that paused
 * or stopped searches stay frozen, draws an action by weighted lottery, and serves events between
 * actions while the watchdog is told what is under way. ClearEverything stops the searches,
 * empties the lists and samples resident memory. The first sample after warm-up is compared with
 * the last, alongside the longest window gap and any export failure.
 */
#include "soak/soak_driver.h"

#include <malloc.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPixmapCache>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "soak/resident_memory.h"
#include "soak/soak_options.h"
#include "soak/soak_watchdog.h"
#include "ui/window_gap_meter.h"
#include "ui/worker.h"

namespace {

constexpr char kUnionList[] = "超级列表框_采集信息";
constexpr char kHighCommissionList[] = "超级列表框1";
constexpr char kCustomList[] = "超级列表框_自定义关键词";
// Under the thread checker everything runs several times slower and its own
// allocator keeps what it is given: the soak then looks for races and
// deadlocks, with a longer bound on gaps and memory left unchecked.
#if defined(__SANITIZE_THREAD__)
#define MARVANE_SOAK_CHECKED_THREADS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MARVANE_SOAK_CHECKED_THREADS 1
#endif
#endif
#ifdef MARVANE_SOAK_CHECKED_THREADS
// The longest window-thread gap in ms that the run tolerates before failing.
constexpr long long kGapLimitMs = 5000;
constexpr bool kMemoryChecked = false;
#else
constexpr long long kGapLimitMs = 1000;
constexpr bool kMemoryChecked = true;
#endif
// Allowed rise of the last clear's resident memory over the first: with a 200 MiB baseline,
// anything up to 220 MiB passes.
constexpr double kMemoryGrowthLimit = 0.10;
// Handed to the watchdog, together with the seed, as its bound in ms.
constexpr int kDeadlockMs = 30000;

const char* const kKeywords[] = {"手机壳", "连衣裙", "保温杯", "数据线", "蓝牙耳机", "儿童玩具", "运动鞋",
                                 "零食",   "面膜",   "台灯",   "kw7",    "女装 夏",  "usb hub"};

double NowMs() {
  // The static timer starts on the first call, so NowMs counts from then; startMs_ makes Seconds
  // relative to the start of RunFor.
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// A keyword file as a person keeps one: GBK lines ended by CR LF.
void WriteKeywordFile(const std::string& path, int lines) {
  std::ofstream file(path, std::ios::binary);
  for (int i = 0; i < lines; ++i) {
    file << Utf8ToGbk(std::string(kKeywords[i % std::size(kKeywords)]) + " " + std::to_string(i)) << "\r\n";
    if (i % 17 == 5) file << "\r\n";
  }
}

}  // namespace

void SoakDriver::SetUp() {
  RealInputTest::SetUp();
  // mkdtemp overwrites the X's in place, so pattern then holds the created folder's path.
  char pattern[] = "/tmp/marvane-soak-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  keywordFile_ = folder_ + "/关键词.txt";
  otherKeywordFile_ = folder_ + "/more.txt";
  WriteKeywordFile(keywordFile_, 60);
  WriteKeywordFile(otherKeywordFile_, 7);
  dialogs_ = std::make_shared<SoakDialogs>(folder_);
  InstallDialogs(dialogs_);
  platform().SetObserver([this](const SampleRecordedRequest& recorded) {
    ++requests_;
    const std::string& target = recorded.request.target;
    // rfind with position 0 is a starts-with test on the request target.
    if (target.rfind("/items/search.json", 0) == 0) ++unionRequests_;
    if (target.rfind("/items/channel/qqhd.json", 0) == 0) ++highCommissionRequests_;
  });
  // A network with some latency, so that searches of many pages take
  // seconds and are paused and stopped while they run.
  platform().SetFault("/items/*", {.kind = SampleFaultKind::Delay, .delayMs = 100});
  platform().SetFault("/bao/uploaded/*", {.kind = SampleFaultKind::Delay, .delayMs = 30});
  platform().SetFault("/index.php", {.kind = SampleFaultKind::Delay, .delayMs = 40});
  platform().SetFault("/sug", {.kind = SampleFaultKind::Delay, .delayMs = 30});
}

void SoakDriver::TearDown() {
  // The observer captures this, so it is removed before the fixture is torn down.
  platform().SetObserver(nullptr);
  RealInputTest::TearDown();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void SoakDriver::Add(const std::string& name, int weight, std::function<bool()> run) {
  actions_.push_back({name, weight, std::move(run)});
  tally_.Declare(name);
}

// A fresh distribution over the inclusive range on each call; with a fixed seed the sequence of
// picks repeats.
int SoakDriver::Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

std::string SoakDriver::PickKeyword() { return kKeywords[Pick(0, static_cast<int>(std::size(kKeywords)) - 1)]; }

double SoakDriver::Seconds() const { return (NowMs() - startMs_) / 1000.0; }

void SoakDriver::ShowPage(QWidget* window, const char* notebook, int index) {
  auto* tabs = In<QTabWidget>(window, notebook);
  if (tabs && tabs->currentIndex() != index) real_input::ClickTab(tabs, index);
}

QString SoakDriver::CaptionOf(QWidget* window, const char* button) {
  auto* found = In<QAbstractButton>(window, button);
  return found ? found->text() : QString();
}

bool SoakDriver::IsEnabled(QWidget* window, const char* name) {
  QWidget* found = In(window, name);
  return found && found->isEnabled();
}

int SoakDriver::RowsOf(QWidget* window, const char* list) { return window ? Rows(window, list) : 0; }

bool SoakDriver::ChooseFromMenu(QWidget* window, const char* list, const char* menuName, const char* entry) {
  auto* view = In<ListView>(window, list);
  auto* menu = In<QMenu>(window, menuName);
  if (!view || !menu) return false;
  const int rows = view->model()->rowCount();
  if (rows > 0)
    real_input::ClickCell(view, Pick(0, rows - 1), 1, Qt::RightButton);
  else
    real_input::Click(view->viewport(), QPoint(-1, -1), Qt::RightButton);
  // Gives up after 1000 ms if the menu never becomes visible.
  if (!WaitUntil([&] { return menu->isVisible(); }, 1000)) return false;
  if (real_input::ClickMenuEntry(menu, Q(entry))) return true;
  // A missing entry fails the test without stopping it, and Escape closes the menu so that the
  // next action starts with no menu open.
  ADD_FAILURE() << "the menu " << menuName << " has no entry " << entry;
  real_input::Key(menu, Qt::Key_Escape);
  return false;
}

void SoakDriver::ChooseInCombo(QWidget* window, const char* name) {
  auto* combo = In<QComboBox>(window, name);
  // At least two items are needed for a key press to change the choice.
  if (!combo || !combo->isEnabled() || combo->count() < 2) return;
  // The click opens the list; Escape closes it and leaves the box with the
  // focus, where the arrow keys move the choice.
  real_input::Click(combo);
  real_input::Key(combo, Qt::Key_Escape);
  // One direction is chosen, then one to three presses go that way.
  const Qt::Key key = Chance(50) ? Qt::Key_Down : Qt::Key_Up;
  for (int i = Pick(1, 3); i > 0; --i) real_input::Key(combo, key);
}

bool SoakDriver::StillFrozen(Frozen& frozen, uint64_t requests, double now) {
  if (requests == frozen.requests) return true;
  // One extra request within a second of the freeze is allowed once, and the allowance is spent by
  // moving the baseline: frozen at 10 with 11 seen at 0.4 s passes and rebases to 11, so a later
  // 12 fails.
  if (frozen.onItsWay && requests == frozen.requests + 1 && now - frozen.since < 1.0) {
    frozen.onItsWay = false;
    ++frozen.requests;
    return true;
  }
  return false;
}

void SoakDriver::CheckFrozen() {
  const double now = Seconds();
  if (highCommissionFrozen_) {
    Frozen& frozen = *highCommissionFrozen_;
    const int rows = RowsOf(Main(), kHighCommissionList);
    const uint64_t requests = highCommissionRequests_.load();
    // The high-commission freeze checks both rows and requests; after a failure it is dropped, so
    // one search that ran on is reported only once.
    if (rows != frozen.rows || !StillFrozen(frozen, requests, now)) {
      ADD_FAILURE() << "the high-commission search went on after its pause or stop at " << frozen.since << " s: rows "
                    << frozen.rows << " -> " << rows << ", requests " << frozen.requests << " -> " << requests
                    << " (at " << now << " s)";
      highCommissionFrozen_.reset();
    }
  }
  // The union freeze is checked on requests only; its rows are not compared.
  if (unionFrozen_ && !StillFrozen(*unionFrozen_, unionRequests_.load(), now)) {
    ADD_FAILURE() << "the union search went on after its stop at " << unionFrozen_->since << " s: requests "
                  << unionFrozen_->requests << " -> " << unionRequests_.load() << " (at " << now << " s)";
    unionFrozen_.reset();
  }
}

void SoakDriver::ClearEverything() {
  // Every search stopped: the tabs' own stop buttons, until both are idle
  // (a search whose handle the other tab took runs on to its end).
  const auto idle = [&] {
    return CaptionOf(Main(), "按钮_开始搜索") == Q("开始搜索") && CaptionOf(Main(), "按钮_搜索a") == Q("开始搜索");
  };
  QElapsedTimer waited;
  waited.start();
  // Retries for up to 20 s, serving events for 200 ms each round, until both tabs show their start
  // caption again.
  while (!idle() && waited.elapsed() < 20000) {
    ShowMainPage(0);
    if (CaptionOf(Main(), "按钮_开始搜索") == Q("停止搜索")) Press("按钮_开始搜索");
    ShowMainPage(1);
    // The high-commission tab is ended through its separate button whenever its caption is
    // anything but the start caption.
    if (CaptionOf(Main(), "按钮_搜索a") != Q("开始搜索")) Press("按钮_结束搜索a");
    ServeEvents(200);
  }
  EXPECT_TRUE(idle()) << "a search could not be stopped (at " << Seconds() << " s)";
  if (QWidget* tool = ToolWidget()) real_input::RequestClose(tool);
  EXPECT_TRUE(WaitUntil([] { return LiveWorkerCount() == 0; }, 10000))
      << LiveWorkerCount() << " workers still running 10 s after every search was stopped (at " << Seconds() << " s)";

  ShowMainPage(0);
  // Each list is emptied through its own menu only when it has rows.
  if (RowsOf(Main(), kUnionList) > 0) ChooseFromMenu(Main(), kUnionList, "右键1", "全部清空1");
  ShowPage(Main(), "选择夹2", 0);
  if (RowsOf(Main(), kCustomList) > 0) ChooseFromMenu(Main(), kCustomList, "右键", "全部清空");
  ShowMainPage(1);
  if (RowsOf(Main(), kHighCommissionList) > 0) ChooseFromMenu(Main(), kHighCommissionList, "右键a", "清空全部s");
  Press("按钮_结束搜索a");  // the backup now holds the empty list
  EXPECT_EQ(RowsOf(Main(), kUnionList), 0);
  EXPECT_EQ(RowsOf(Main(), kCustomList), 0);
  EXPECT_EQ(RowsOf(Main(), kHighCommissionList), 0);
  // No search runs now and the lists are empty, so there is no owner and no freeze to check.
  owner_ = Owner::None;
  unionFrozen_.reset();
  highCommissionFrozen_.reset();

  ServeEvents(500);
  // Pending events are served and the recorded requests dropped before measuring, so neither piles
  // up across the run.
  platform().ClearRequests();
  // Qt keeps pictures of drawn controls in a cache of bounded size (10 MiB),
  // filled as controls are drawn in new sizes and states; like the
  // allocator's free pages, it is not memory the program holds on to.
  QPixmapCache::clear();
  const double resident = ResidentMegabytesAfterTrim();
  // The first clear sets the baseline and every later one overwrites rssLast_, so the final check
  // compares the first clear with the last.
  if (clears_ == 0) rssFirst_ = resident;
  rssLast_ = resident;
  ++clears_;
  if (TheSoakOptions().verbose) {
    // uordblks plus hblkhd is the memory allocated, including blocks mapped on their own; arena
    // plus hblkhd is what the allocator holds from the system.
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%9.3f   resident %.1f MiB, heap in use %.1f MiB, heap held %.1f MiB\n", Seconds(), resident,
                static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024),
                static_cast<double>(heap.arena + heap.hblkhd) / (1024 * 1024));
  }
}

void SoakDriver::PrintAction(double at, const std::string& name) {
  // The state after the action, so that a run can be followed from the log.
  std::printf("%9.3f %-18s union %s %d rows | hc %s %d rows | requests %llu\n", at, name.c_str(),
              CaptionOf(Main(), "按钮_开始搜索").toStdString().c_str(), RowsOf(Main(), kUnionList),
              CaptionOf(Main(), "按钮_搜索a").toStdString().c_str(), RowsOf(Main(), kHighCommissionList),
              static_cast<unsigned long long>(requests_.load()));
  std::fflush(stdout);
}

void SoakDriver::RunFor(double minutes, uint64_t seed, bool verbose) {
  random_.seed(seed);
  startMs_ = NowMs();
  AddUnionActions();
  AddResultListActions();
  AddHighCommissionActions();
  AddCustomKeywordActions();
  AddKeywordToolActions();
  // The clear action is registered last with weight 1, and it is redrawn until the warm-up clear
  // has run.
  Add("clear", 1, [this] {
    ClearEverything();
    return true;
  });

  // rows_ sums every row inserted into either result list over the run, including rows later
  // cleared.
  for (const char* list : {kUnionList, kHighCommissionList}) {
    QObject::connect(
        In<ListView>(Main(), list)->model(), &QAbstractItemModel::rowsInserted,
        [this](const QModelIndex&, int first, int last) { rows_ += static_cast<uint64_t>(last - first + 1); });
  }
  SoakWatchdog watchdog(kDeadlockMs, seed);
  WindowGapMeter gaps;
  int totalWeight = 0;
  for (const Action& action : actions_) totalWeight += action.weight;

  const double end = minutes * 60;
  // The loop ends when time runs out or after a fatal failure such as a failed ASSERT.
  while (Seconds() < end && !HasFatalFailure()) {
    CheckFrozen();
    if (!warm_) {
      // The first clearing is the baseline of the memory check: it waits
      // until every action has had its turn (or a quarter of the run), so
      // that what the program builds once is in place by then.
      bool eachRan = true;
      for (const Action& action : actions_)
        if (action.name != "clear" && tally_.CountOf(action.name) == 0) eachRan = false;
      // A 20-minute run waits at most 5 minutes for its baseline clear.
      if (eachRan || Seconds() > end / 4) {
        warm_ = true;
        watchdog.SetAction("clear");
        ClearEverything();
        tally_.Count("clear");
        // continue checks the time again before any action is drawn.
        continue;
      }
    }
    // With weights 3, 4 and 1, tickets 0 to 2 pick the first action, 3 to 6 the second, and 7 the
    // third.
    int ticket = Pick(0, totalWeight - 1);
    const Action* chosen = &actions_.front();
    for (const Action& action : actions_) {
      if (ticket < action.weight) {
        chosen = &action;
        break;
      }
      ticket -= action.weight;
    }
    // Before warm-up a drawn clear is skipped, so the baseline comes only from the warm-up branch.
    if (!warm_ && chosen->name == "clear") continue;
    watchdog.SetAction(chosen->name.c_str());
    const double at = Seconds();
    // Only actions that applied are counted and printed; either way the pause that follows still
    // runs.
    if (chosen->run()) {
      tally_.Count(chosen->name);
      if (verbose) PrintAction(at, chosen->name);
    }
    watchdog.SetAction("pause between actions");
    // Serves events for a random 0 to 300 ms between actions.
    ServeEvents(Pick(0, 300));
  }
  CheckFrozen();
  watchdog.SetAction("the last clear");
  // This final clear supplies the last memory sample.
  ClearEverything();
  tally_.Count("clear");
  gaps.Stop();

  SoakReport& report = TheSoakReport();
  report.actions = tally_.Text();
  report.rows = rows_;
  report.requests = requests_.load();
  report.longestGapMs = gaps.longestGap();
  report.longestWallGapMs = gaps.longestWallGap();
  report.rssFirstClearMb = rssFirst_;
  report.rssLastClearMb = rssLast_;
  report.clears = clears_;
  // The problem tags appear in the result of the summary line.
  if (report.longestGapMs > kGapLimitMs) report.problems += " window_gap";
  // With a 200 MiB baseline, a last sample of 221 MiB counts as growth; without the memory check
  // this is always false.
  const bool memoryGrew = kMemoryChecked && rssLast_ > rssFirst_ * (1 + kMemoryGrowthLimit);
  if (memoryGrew) report.problems += " memory_growth";
  if (dialogs_->MessagesSaying("保存失败！") > 0) report.problems += " export_failed";
  EXPECT_LE(report.longestGapMs, kGapLimitMs) << "the window thread went without serving its events";
  EXPECT_FALSE(memoryGrew)
      << "resident memory after the last clear (" << rssLast_ << " MiB) against the first (" << rssFirst_ << " MiB)";
  // On failure every message text and its count is listed.
  EXPECT_EQ(dialogs_->MessagesSaying("保存失败！"), 0) << "an export failed: " << dialogs_->MessagesText();
  if (verbose) std::printf("messages: %s\n", dialogs_->MessagesText().c_str());
}

TEST_F(SoakDriver, RunsForItsTime) {
  const SoakOptions& options = TheSoakOptions();
  bool ran = false;
  StartAsTheProgramDoes([&] {
    ran = true;
    RunFor(options.minutes, options.seed, options.verbose);
  });
  // Fails the test if the body given to StartAsTheProgramDoes never ran.
  EXPECT_TRUE(ran);
}
