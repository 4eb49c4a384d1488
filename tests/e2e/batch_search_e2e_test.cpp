// "全部搜索" of the custom keyword list: a union search for every keyword of
// the list, one after the other, started by a right click on the list and a
// click on the menu entry, against the sample platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "e2e/real_input_test.h"
#include "sample_platform/item_catalog.h"
#include "sample_platform/query_string.h"
#include "text/clock.h"
#include "text/text_ops.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/status_bar.h"
#include "ui/window_thread.h"
#include "ui/worker.h"
#include "union/union_state.h"

namespace {

constexpr char kCustomList[] = "超级列表框_自定义关键词";
constexpr char kResults[] = "超级列表框_采集信息";
constexpr char kStart[] = "按钮_开始搜索";
constexpr char kSearchPath[] = "/items/search.json";
constexpr char kAllDone[] = "全部关键词处理完毕...";

std::string PageStatus(int page) { return "开始处理第 " + std::to_string(page) + " 页 内容有点多，请骚等一下噢..."; }
std::string KeywordStatus(int i, int n, const std::string& keyword) {
  return "第 " + std::to_string(i) + "/" + std::to_string(n) + " 个关键词：" + keyword;
}

// The items a plain keyword search finds, in the platform's order.
std::vector<SampleItem> Items(const std::string& keyword, const SampleItemFilter& filter = {}) {
  std::vector<SampleItem> items = BuildSampleCatalog(nullptr, keyword);
  FilterAndSortSampleItems(items, filter, 0);
  return items;
}

// A keyword "kw<i>" whose search finds a number of items that `fits`, and
// which is not one of `taken`.
std::string FindKeyword(const std::function<bool(size_t)>& fits, const SampleItemFilter& filter = {},
                        const std::vector<std::string>& taken = {}) {
  for (int i = 0; i < 3000; ++i) {
    const std::string keyword = "kw" + std::to_string(i);
    if (std::find(taken.begin(), taken.end(), keyword) != taken.end()) continue;
    if (fits(Items(keyword, filter).size())) return keyword;
  }
  ADD_FAILURE() << "no keyword fits";
  return "kw0";
}

// What the status line showed, message by message, each with the progress
// bar (position, maximum) as it stood when the message was replaced. The
// recorder looks at both whenever the clock is read: every status line reads
// it just before it is written, so each message is seen before the next one
// replaces it, wherever the two are written from. A worker waits there until
// the window thread has looked.
class ScreenRecorder {
 public:
  struct Frame {
    std::string message;
    std::pair<int, int> bar;
    bool operator==(const Frame&) const = default;
  };

  ScreenRecorder(QLabel* status, QProgressBar* progress) : status_(status), progress_(progress) {
    current_ = this;
    Look();
    SetClock([] {
      if (QThread::currentThread() == qApp->thread()) {
        if (current_) current_->Look();
      } else {
        // Through the program's own carrier, whose hand-over the thread
        // checker sees (a blocking queued call goes through Qt's own,
        // uninstrumented locks).
        RunControlOperation([] {
          if (current_) current_->Look();
        });
      }
      return kTime;
    });
  }
  ~ScreenRecorder() {
    SetClock([] { return kTime; });
    current_ = nullptr;
  }

  std::vector<Frame> Frames() {
    Look();
    return frames_;
  }
  std::vector<std::string> Statuses() {
    std::vector<std::string> messages;
    for (const Frame& frame : Frames()) messages.push_back(frame.message);
    return messages;
  }

 private:
  static constexpr LocalTime kTime{2016, 6, 25, 9, 5, 3};
  static inline ScreenRecorder* current_ = nullptr;  // window thread

  void Look() {
    // The message between "【" and "】" (the clock before it is fixed).
    const QString line = status_->text();
    const int open = line.indexOf(QStringLiteral("【"));
    if (open < 0) return;
    const Frame now{line.mid(open + 1, line.size() - open - 2).toStdString(),
                    {progress_->value(), progress_->maximum()}};
    if (frames_.empty() || frames_.back().message != now.message)
      frames_.push_back(now);
    else
      frames_.back().bar = now.bar;
  }

  QLabel* status_;
  QProgressBar* progress_;
  std::vector<Frame> frames_;
};

class BatchSearchTest : public RealInputTest {
 protected:
  void SetUp() override {
    RealInputTest::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainWidget()));
    recorder_ = std::make_unique<ScreenRecorder>(In<TwoPartStatusBar>(MainWidget(), "状态条1")->part(1),
                                                 In<QProgressBar>(MainWidget(), "进度条1"));
  }
  void TearDown() override {
    recorder_.reset();
    RealInputTest::TearDown();
  }

  // The custom keyword list afresh: {keyword, 页数} per row, UTF-8.
  void SetKeywords(const std::vector<std::pair<std::string, std::string>>& rows) {
    ListControl list(mainWindow(), kCustomList);
    list.DeleteAllRows();
    std::vector<std::vector<Text>> cells;
    for (const auto& [keyword, pages] : rows) cells.push_back({Utf8ToGbk(keyword), Utf8ToGbk(pages)});
    list.AppendNumberedRows(cells);
  }
  // "全部搜索" as a person reaches it: a right click on the list (on its
  // first row, or on its empty part), then a click on the menu entry.
  void ClickSearchAll() {
    auto* view = In<ListView>(MainWidget(), kCustomList);
    if (view->model()->rowCount() > 0)
      real_input::ClickCell(view, 0, 1, Qt::RightButton);
    else
      real_input::Click(view->viewport(), QPoint(40, 40), Qt::RightButton);
    auto* menu = In<QMenu>(MainWidget(), "右键");
    ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
    ASSERT_TRUE(real_input::ClickMenuEntry(menu, Q("全部搜索")));
    EXPECT_FALSE(menu->isVisible());
  }
  void SetBox(const char* name, const std::string& utf8) { EditControl(mainWindow(), name).SetText(Utf8ToGbk(utf8)); }
  // The caption back, and the run's worker returned (what it shows after
  // the caption is shown too).
  bool WaitIdle(int ms = 20000) {
    return WaitUntil([&] { return TextOf(kStart) == "开始搜索" && CurrentUnionState().search.Finished(); }, ms);
  }
  // Keyword and page of every search request, in the order received.
  std::vector<std::pair<std::string, int>> Searches() {
    std::vector<std::pair<std::string, int>> searches;
    for (const std::string& target : SearchTargets()) {
      const SampleQuery query(target.substr(target.find('?') + 1));
      searches.emplace_back(query.Get("q"), static_cast<int>(query.NumberOr("toPage", 0)));
    }
    return searches;
  }
  std::vector<std::string> SearchTargets() {
    std::vector<std::string> targets;
    for (const auto& r : platform().Requests())
      if (r.request.target.rfind(kSearchPath, 0) == 0) targets.push_back(r.request.target);
    return targets;
  }
  std::string StatusText() {
    const std::string line = StatusMessage();
    const size_t open = line.find("【");
    return open == std::string::npos ? line : line.substr(open + 3, line.size() - open - 6);
  }
  size_t SnapshotRows() { return UnionSnapshotRowCount(CurrentUnionState().snapshot); }
  bool Enabled(const char* name) { return In(MainWidget(), name)->isEnabled(); }
  int Progress() { return In<QProgressBar>(MainWidget(), "进度条1")->value(); }

  std::unique_ptr<ScreenRecorder> recorder_;
};

// The rows that `items` give, numbered on from `first`.
void ExpectRows(const std::vector<std::vector<std::string>>& rows, size_t first, const std::vector<SampleItem>& items,
                const std::string& what) {
  ASSERT_GE(rows.size(), first + items.size()) << what;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& row = rows[first + i];
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[0], std::to_string(first + i + 1)) << what;
    EXPECT_EQ(row[1], items[i].nick) << what << " row " << i;
    EXPECT_EQ(row[3], std::to_string(items[i].auctionId)) << what << " row " << i;
    EXPECT_EQ(row[11], items[i].pictUrl) << what << " row " << i;
  }
}

TEST_F(BatchSearchTest, ThreeKeywordsRunInListOrderWithTheirPageCounts) {
  // The third keyword has no page count: ten pages, and it has items enough
  // for all ten, so the count decides where it ends.
  const std::string third = FindKeyword([](size_t n) { return n >= 400; });
  SetKeywords({{"连衣裙", "2"}, {"衬衫", "1"}, {third, ""}});
  ClickSearchAll();
  EXPECT_EQ(TextOf(kStart), "停止搜索");
  ASSERT_TRUE(WaitIdle());

  std::vector<std::pair<std::string, int>> expected = {{"连衣裙", 1}, {"连衣裙", 2}, {"衬衫", 1}};
  for (int p = 1; p <= 10; ++p) expected.emplace_back(third, p);
  EXPECT_EQ(Searches(), expected);

  const auto rows = ListRows(kResults);
  ASSERT_EQ(rows.size(), 80u + 40u + 400u);
  const auto first = Items("连衣裙");
  ExpectRows(rows, 0, std::vector<SampleItem>(first.begin(), first.begin() + 80), "连衣裙");
  const auto second = Items("衬衫");
  ExpectRows(rows, 80, std::vector<SampleItem>(second.begin(), second.begin() + 40), "衬衫");
  const auto last = Items(third);
  ExpectRows(rows, 120, std::vector<SampleItem>(last.begin(), last.begin() + 400), third);

  // Each message with the bar as it stood when the next message came: the
  // bar counts the pages of the keyword at hand.
  using Frame = ScreenRecorder::Frame;
  std::vector<Frame> frames = {
      {KeywordStatus(1, 3, "连衣裙"), {0, 2}}, {PageStatus(1), {1, 2}}, {PageStatus(2), {2, 2}},
      {KeywordStatus(2, 3, "衬衫"), {0, 1}},   {PageStatus(1), {1, 1}}, {KeywordStatus(3, 3, third), {0, 10}}};
  for (int p = 1; p <= 10; ++p) frames.push_back({PageStatus(p), {p, 10}});
  frames.push_back({kAllDone, {0, 10}});
  EXPECT_EQ(recorder_->Frames(), frames);

  // The end is a single search's end, once for the whole batch.
  EXPECT_EQ(Progress(), 0);
  EXPECT_EQ(SnapshotRows(), rows.size());
  EXPECT_EQ(GbkToUtf8(Text(CurrentUnionState().snapshot.Cell(130, 10))), rows[130][10]);
  EXPECT_TRUE(Enabled("按钮_还原数据"));
  // The boxes show the keyword that ran last, as "搜索它" leaves them.
  EXPECT_EQ(TextOf("编辑框_搜索内容"), third);
  EXPECT_EQ(TextOf("编辑框_搜索页数"), "10");
}

TEST_F(BatchSearchTest, AKeywordEndedByAShortReplyHandsOverToTheNext) {
  // Prices of 10 to 30 yuan: some keywords find nothing there (their first
  // reply is the platform's short one), some find less than a page.
  SetBox("编辑框_销售价格", "10");
  SetBox("编辑框_销售价格1", "30");
  SampleItemFilter range;
  range.minPrice = 1000;
  range.maxPrice = 3000;
  const std::string none = FindKeyword([](size_t n) { return n == 0; }, range);
  const std::string alsoNone = FindKeyword([](size_t n) { return n == 0; }, range, {none});
  const std::string few = FindKeyword([](size_t n) { return n > 0 && n < 40; }, range);
  const std::string many = FindKeyword([](size_t n) { return n >= 40; }, range);

  // Nothing found for any keyword: the batch ends, and as a single search
  // does with an empty list, says so.
  SetKeywords({{none, "1"}, {alsoNone, "2"}});
  ClickSearchAll();
  ASSERT_TRUE(WaitIdle());
  const std::string nothing = "您的要求太刻薄，没找到任何符合的信息！...";
  EXPECT_EQ(
      recorder_->Statuses(),
      (std::vector<std::string>{KeywordStatus(1, 2, none), PageStatus(1), KeywordStatus(1, 2, none) + "，" + nothing,
                                KeywordStatus(2, 2, alsoNone), PageStatus(1),
                                KeywordStatus(2, 2, alsoNone) + "，" + nothing, kAllDone, nothing}));
  EXPECT_EQ(platform().RequestCount(), 2u);
  platform().ClearRequests();
  const size_t before = recorder_->Statuses().size();

  SetKeywords({{none, "2"}, {few, "3"}, {many, "1"}});
  ClickSearchAll();
  ASSERT_TRUE(WaitIdle());

  const std::vector<std::pair<std::string, int>> expected = {{none, 1}, {few, 1}, {few, 2}, {many, 1}};
  EXPECT_EQ(Searches(), expected);
  const auto fewItems = Items(few, range);
  const auto manyItems = Items(many, range);
  const auto rows = ListRows(kResults);
  ASSERT_EQ(rows.size(), fewItems.size() + 40);
  ExpectRows(rows, 0, fewItems, few);
  ExpectRows(rows, fewItems.size(), std::vector<SampleItem>(manyItems.begin(), manyItems.begin() + 40), many);
  const std::vector<std::string> statuses = recorder_->Statuses();
  EXPECT_EQ(
      std::vector<std::string>(statuses.begin() + before, statuses.end()),
      (std::vector<std::string>{KeywordStatus(1, 3, none), PageStatus(1), KeywordStatus(1, 3, none) + "，" + nothing,
                                KeywordStatus(2, 3, few), PageStatus(1), PageStatus(2),
                                KeywordStatus(2, 3, few) + "，处理完毕...（第 2 页起没有更多结果）",
                                KeywordStatus(3, 3, many), PageStatus(1), kAllDone}));
  EXPECT_EQ(SnapshotRows(), rows.size());
  EXPECT_EQ(Progress(), 0);

  // A page that cannot be fetched ends its keyword with a message naming the
  // page, and the batch's last status line counts such keywords.
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Reset, .times = 1});
  const size_t third = recorder_->Statuses().size();
  SetKeywords({{many, "2"}, {few, "1"}});
  ClickSearchAll();
  ASSERT_TRUE(WaitIdle());
  const std::vector<std::string> ended = recorder_->Statuses();
  EXPECT_EQ(
      std::vector<std::string>(ended.begin() + third, ended.end()),
      (std::vector<std::string>{
          KeywordStatus(1, 2, many), PageStatus(1), KeywordStatus(1, 2, many) + "，第 1 页获取失败，搜索到此结束...",
          KeywordStatus(2, 2, few), PageStatus(1), std::string(kAllDone) + "（其中 1 个关键词有页面获取失败）"}));
}

TEST_F(BatchSearchTest, KeywordsRunExactlyAsSingleSearchesOfThem) {
  // Blanks (ASCII and ideographic, inside and in front), "&" and Chinese:
  // the batch sends each as a single search sends it.
  const std::vector<std::string> keywords = {"连衣裙 夏季", "a&b", "儿童　玩具", " 手机壳", "100%棉&麻"};
  std::vector<std::pair<std::string, std::string>> list;
  for (const std::string& k : keywords) list.emplace_back(k, "1");
  SetKeywords(list);
  ClickSearchAll();
  ASSERT_TRUE(WaitIdle());
  const std::vector<std::string> batch = SearchTargets();
  ASSERT_EQ(batch.size(), keywords.size());

  for (const std::string& k : keywords) {
    SetBox("编辑框_搜索内容", k);
    SetBox("编辑框_搜索页数", "1");
    Press(kStart);
    ASSERT_TRUE(WaitIdle()) << k;
  }
  const std::vector<std::string> single = SearchTargets();
  ASSERT_EQ(single.size(), 2 * keywords.size());

  // Equal but for the random digits each address carries.
  auto masked = [](const std::string& target) {
    std::string out;
    for (const Text& pair : Split(target, "&")) {
      const std::string key = pair.substr(0, pair.find('='));
      out += (key == "_t" || key == "t" || key == "pvid" ? key + "=*" : pair) + "&";
    }
    return out;
  };
  const auto rows = ListRows(kResults);
  ASSERT_EQ(rows.size(), 2 * 40 * keywords.size());
  for (size_t i = 0; i < keywords.size(); ++i) {
    EXPECT_EQ(masked(batch[i]), masked(single[keywords.size() + i])) << keywords[i];
    EXPECT_EQ(SampleQuery(batch[i].substr(batch[i].find('?') + 1)).Get("q"), keywords[i]);
    for (size_t r = 0; r < 40; ++r) {
      const auto& mine = rows[i * 40 + r];
      const auto& theirs = rows[(keywords.size() + i) * 40 + r];
      EXPECT_EQ(std::vector<std::string>(mine.begin() + 1, mine.end()),
                std::vector<std::string>(theirs.begin() + 1, theirs.end()))
          << keywords[i] << " row " << r;
    }
  }
  EXPECT_NE(batch[1].find("&q=a%26b&"), std::string::npos) << batch[1];
}

TEST_F(BatchSearchTest, AStopInTheSecondKeywordEndsTheWholeBatch) {
  platform().SetFault(kSearchPath, {.kind = SampleFaultKind::Delay, .delayMs = 250});
  SetKeywords({{"连衣裙", "1"}, {"衬衫", "3"}, {"手机壳", "2"}});
  ClickSearchAll();
  // The second keyword's page 2 is on its way.
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() == 3; }));
  ServeEvents(30);
  ASSERT_EQ(ListRows(kResults).size(), 80u);
  Press(kStart);
  EXPECT_EQ(StatusText(), "搜索已终止！");
  EXPECT_EQ(TextOf(kStart), "开始搜索");
  ASSERT_TRUE(WaitUntil([&] { return CurrentUnionState().search.Finished(); }, 1000));
  ServeEvents(800);

  EXPECT_EQ(Searches(), (std::vector<std::pair<std::string, int>>{{"连衣裙", 1}, {"衬衫", 1}, {"衬衫", 2}}));
  EXPECT_EQ(ListRows(kResults).size(), 80u);
  using Frame = ScreenRecorder::Frame;
  EXPECT_EQ(recorder_->Frames(), (std::vector<Frame>{{KeywordStatus(1, 3, "连衣裙"), {0, 1}},
                                                     {PageStatus(1), {1, 1}},
                                                     {KeywordStatus(2, 3, "衬衫"), {0, 3}},
                                                     {PageStatus(1), {1, 3}},
                                                     {PageStatus(2), {1, 3}},
                                                     {"搜索已终止！", {1, 3}}}));
  EXPECT_EQ(TextOf(kStart), "开始搜索");
  EXPECT_EQ(SnapshotRows(), 0u);
  EXPECT_FALSE(Enabled("按钮_还原数据"));
}

TEST_F(BatchSearchTest, TheOtherTabsStopEndsTheBatchToo) {
  platform().SetFault(kSearchPath, {.kind = SampleFaultKind::Delay, .delayMs = 250});
  SetKeywords({{"连衣裙", "1"}, {"衬衫", "3"}, {"手机壳", "2"}});
  ClickSearchAll();
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() == 3; }));
  auto* notebook = In<QTabWidget>(MainWidget(), "选择夹1");
  real_input::ClickTab(notebook, 1);
  Press("按钮_结束搜索a");
  EXPECT_NE(Log().find("搜索已终止，如需开始请点击开始搜索"), std::string::npos);
  ASSERT_TRUE(WaitUntil([&] { return CurrentUnionState().search.Finished(); }, 1000));
  const auto statuses = recorder_->Statuses();
  const auto rows = ListRows(kResults);
  ServeEvents(800);
  EXPECT_EQ(platform().RequestCount(), 3u);
  EXPECT_EQ(ListRows(kResults), rows);
  EXPECT_EQ(recorder_->Statuses(), statuses);
  EXPECT_EQ(StatusText(), PageStatus(2));
  // As after a single search stopped from there: the union button still
  // reads "停止搜索", and its click reports the stop.
  real_input::ClickTab(notebook, 0);
  EXPECT_EQ(TextOf(kStart), "停止搜索");
  Press(kStart);
  EXPECT_EQ(StatusText(), "搜索已终止！");
  EXPECT_EQ(TextOf(kStart), "开始搜索");
  ServeEvents(300);
  EXPECT_EQ(platform().RequestCount(), 3u);
  EXPECT_EQ(SnapshotRows(), 0u);
}

TEST_F(BatchSearchTest, BlankKeywordsAreSkippedAndAListWithoutKeywordsDoesNothing) {
  // Among others, blank rows send nothing and are not counted.
  SetKeywords({{"  ", "2"}, {"连衣裙", "1"}, {"　　", ""}, {"", "1"}, {" 　 ", "3"}, {"衬衫", "abc"}});
  ListControl(mainWindow(), kCustomList).SetCell(5, 2, "1");
  ClickSearchAll();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Searches(), (std::vector<std::pair<std::string, int>>{{"连衣裙", 1}, {"衬衫", 1}}));
  EXPECT_EQ(recorder_->Statuses(), (std::vector<std::string>{KeywordStatus(1, 2, "连衣裙"), PageStatus(1),
                                                             KeywordStatus(2, 2, "衬衫"), PageStatus(1), kAllDone}));

  // An empty list, or one of blanks only: nothing at all.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;
  } cases[] = {{"empty list", {}}, {"blanks only", {{"  ", "2"}, {"　", "1"}, {"", ""}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform().ClearRequests();
    SetKeywords(c.rows);
    SetBox("编辑框_搜索内容", "keep");
    const size_t statuses = recorder_->Statuses().size();
    ClickSearchAll();
    ServeEvents(300);
    EXPECT_EQ(TextOf(kStart), "开始搜索");
    EXPECT_EQ(platform().RequestCount(), 0u);
    EXPECT_EQ(recorder_->Statuses().size(), statuses);
    EXPECT_EQ(TextOf("编辑框_搜索内容"), "keep");
    EXPECT_TRUE(SearchWorkerHandle().Finished());
  }
}

TEST_F(BatchSearchTest, ARunningSearchIsNeverStoppedOrReplaced) {
  platform().SetFault(kSearchPath, {.kind = SampleFaultKind::Delay, .delayMs = 150});
  SetKeywords({{"衬衫", "1"}, {"手机壳", "1"}});

  // A single union search running.
  SetBox("编辑框_搜索内容", "连衣裙");
  SetBox("编辑框_搜索页数", "3");
  Press(kStart);
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() == 1; }));
  ClickSearchAll();
  EXPECT_EQ(TextOf(kStart), "停止搜索");
  EXPECT_EQ(TextOf("编辑框_搜索内容"), "连衣裙");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Searches(), (std::vector<std::pair<std::string, int>>{{"连衣裙", 1}, {"连衣裙", 2}, {"连衣裙", 3}}));
  EXPECT_EQ(StatusText(), "处理完毕...");

  // A high-commission search running.
  platform().ClearRequests();
  platform().SetFault("/items/channel/qqhd.json", {.kind = SampleFaultKind::Delay, .delayMs = 300});
  auto* notebook = In<QTabWidget>(MainWidget(), "选择夹1");
  real_input::ClickTab(notebook, 1);
  Retype("编辑框_搜索内容a", "kw7");
  Press("按钮_搜索a");
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() == 1; }));
  real_input::ClickTab(notebook, 0);
  ClickSearchAll();
  EXPECT_EQ(TextOf(kStart), "开始搜索");
  ServeEvents(700);
  EXPECT_TRUE(SearchTargets().empty());
  EXPECT_EQ(TextOf("按钮_搜索a"), "暂停搜索");
  EXPECT_GE(platform().RequestCount(), 2u);  // its next page went out
  EXPECT_TRUE(SearchWorkerHandle().Running());
  real_input::ClickTab(notebook, 1);
  Press("按钮_结束搜索a");

  // Once the other search is stopped, the batch starts.
  real_input::ClickTab(notebook, 0);
  platform().ClearFaults();
  ClickSearchAll();
  EXPECT_EQ(TextOf(kStart), "停止搜索");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(StatusText(), kAllDone);
}

TEST_F(BatchSearchTest, TheListIsReadOnceAtTheStart) {
  platform().SetFault(kSearchPath, {.kind = SampleFaultKind::Delay, .delayMs = 200});
  SetKeywords({{"连衣裙", "1"}, {"衬衫", "1"}});
  ClickSearchAll();
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() == 1; }));
  SetKeywords({{"手机壳", "2"}});
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Searches(), (std::vector<std::pair<std::string, int>>{{"连衣裙", 1}, {"衬衫", 1}}));
  EXPECT_EQ(StatusText(), kAllDone);
}

// 10,000 keywords: reading them and starting the batch holds the window
// thread for less than 50 ms, and one click on the start button ends the
// whole batch at once.
TEST_F(BatchSearchTest, TenThousandKeywordsStartAtOnceAndOneStopEndsThem) {
  constexpr int kCount = 10000;
  std::vector<std::vector<Text>> cells;
  for (int i = 0; i < kCount; ++i) cells.push_back({"kw" + std::to_string(i), i % 3 == 0 ? "" : "2"});
  ListControl(mainWindow(), kCustomList).AppendNumberedRows(cells);
  platform().SetFault(kSearchPath, {.kind = SampleFaultKind::Delay, .delayMs = 100});

  auto* view = In<ListView>(MainWidget(), kCustomList);
  real_input::ClickCell(view, 0, 1, Qt::RightButton);
  auto* menu = In<QMenu>(MainWidget(), "右键");
  ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));

  // A 10 ms timer: the longest gap between its ticks is the longest stretch
  // the window thread was held.
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.elapsed() - last);
    last = clock.elapsed();
  });
  ticker.start(10);
  clock.start();
  ServeEvents(50);
  QElapsedTimer click;
  click.start();
  ASSERT_TRUE(real_input::ClickMenuEntry(menu, Q("全部搜索")));
  const qint64 clickMs = click.elapsed();
  ServeEvents(400);
  ticker.stop();
  EXPECT_EQ(TextOf(kStart), "停止搜索");
  std::printf("[ measure  ] 10,000 keywords: menu click handled in %lld ms, window thread held at most %lld ms\n",
              static_cast<long long>(clickMs), static_cast<long long>(longest));
#ifdef NDEBUG  // timings hold for optimised builds, not sanitised debug ones
  EXPECT_LT(clickMs, 50);
  EXPECT_LT(longest, 60);  // the timer's own 10 ms plus 50
#endif
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() >= 3; }));
  EXPECT_EQ(Searches().front(), std::make_pair(std::string("kw0"), 1));

  QElapsedTimer stop;
  stop.start();
  Press(kStart);
  const qint64 stopClickMs = stop.elapsed();
  EXPECT_EQ(StatusText(), "搜索已终止！");
  EXPECT_EQ(TextOf(kStart), "开始搜索");
  ASSERT_TRUE(WaitUntil([&] { return CurrentUnionState().search.Finished(); }, 2000));
  const qint64 quietMs = stop.elapsed();
  std::printf("[ measure  ] stop: click handled in %lld ms, batch worker returned after %lld ms\n",
              static_cast<long long>(stopClickMs), static_cast<long long>(quietMs));
#ifdef NDEBUG
  EXPECT_LT(quietMs, 300);
#endif
  const size_t requests = platform().RequestCount();
  const auto rows = ListRows(kResults).size();
  const auto statuses = recorder_->Statuses();
  ServeEvents(500);
  EXPECT_EQ(platform().RequestCount(), requests);
  EXPECT_EQ(ListRows(kResults).size(), rows);
  EXPECT_EQ(recorder_->Statuses(), statuses);
  EXPECT_EQ(recorder_->Statuses().back(), "搜索已终止！");
  EXPECT_EQ(ListControl(mainWindow(), kCustomList).RowCount(), kCount);
}

}  // namespace
