// The "高佣金【单板】" tab as a user drives it against the sample platform:
// a run page by page with its log, pause and resume, stop with its backup,
// the search handle shared with the union tab, the filter and the restore,
// and the picture preview of both result lists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "e2e/program_fixture.h"
#include "highcommission/high_commission_filter.h"
#include "highcommission/high_commission_state.h"
#include "net/winhttp_object_fetch.h"
#include "sample_platform/item_catalog.h"
#include "sample_platform/vocabulary.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "text/text_ops.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/decoded_picture.h"
#include "ui/qt/image_decoding.h"
#include "ui/qt/list_view.h"
#include "ui/qt/picture_box.h"
#include "ui/qt_application.h"
#include "ui/worker.h"

namespace {

// The high-commission result list. Each row a run adds has 14 cells: the sequence number first,
// then 13 fields, with the shop title at 1, days left at 5, the title at 10, the item address at
// 11, the picture address at 12 and the item id at 13.
const char kList[] = "超级列表框1";
const char kSearch[] = "按钮_搜索a";
const char kStop[] = "按钮_结束搜索a";
const char kKeyword[] = "编辑框_搜索内容a";
// Every page request of a run begins with this path. ChannelRequests counts requests by this
// prefix, and a fault set on it delays or breaks each page fetch of a run.
const char kChannelPath[] = "/items/channel/qqhd.json";

// What the channel holds for `keyword` in the platform's own order.
std::vector<SampleItem> ChannelItems(const std::string& keyword) {
  // The catalog the sample platform builds for the keyword. Sorting it with an empty filter and
  // sort 0 gives the order a run with default settings should list the rows in.
  std::vector<SampleItem> items = BuildSampleCatalog(FindSampleChannel("qqhd"), keyword);
  // The same call with a real filter and sort 9 gives the order for the "销量" test further down, so
  // both tests build their expectations in one way.
  FilterAndSortSampleItems(items, {}, 0);
  return items;
}

// A keyword whose result fills `pages` pages of 40, the last one partly.
std::string KeywordWithPages(int pages) {
  // Tries kw0 to kw1999 and takes the first whose result count lies strictly between (pages-1)*40
  // and pages*40. For pages = 3 that means 81 to 119 items: pages 1 and 2 are full, page 3 is
  // partly filled, and the run then asks for page 4.
  for (int i = 0; i < 2000; ++i) {
    const std::string keyword = "kw" + std::to_string(i);
    const size_t n = ChannelItems(keyword).size();
    // Both bounds are strict. For pages = 3, a count of exactly 80 or 120 is refused, so the last
    // page is never full and never empty.
    if (n > static_cast<size_t>(pages - 1) * 40 && n < static_cast<size_t>(pages) * 40) return keyword;
  }
  // With no match the result is empty. Only the first test asserts on this; the others pass the
  // empty keyword on to the search box.
  return {};
}

// Splits a log into its messages. A trailing newline adds no empty last entry, because the loop
// stops once start reaches the end; an empty line in the middle does give "".
std::vector<std::string> Lines(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    // Drops the '\r' of a "\r\n" ending so the messages compare equal to the expected strings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the message between the stars; the timestamp is the clock seam's.
    const size_t open = line.find("：★");
    // Cuts everything up to and including the "：★" marker. For "2016年7月6日15时4分9秒：★内部备份数据完毕！★" this
    // leaves "内部备份数据完毕！★". A line without the marker is kept whole.
    if (open != std::string::npos) line = line.substr(open + std::string("：★").size());
    // "★" is 3 bytes in UTF-8, so this removes the closing star. The example above ends as
    // "内部备份数据完毕！".
    if (line.size() >= 3 && line.compare(line.size() - 3, 3, "★") == 0) line.resize(line.size() - 3);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class HighCommissionTest : public ProgramTest {
 protected:
  void SetUp() override {
    // The clock is set before ProgramTest::SetUp, so the fixed time is already in place for
    // whatever the setup logs. The timestamp check in the first test depends on this.
    SetClock([] { return LocalTime{2016, 7, 6, 15, 4, 9}; });
    ProgramTest::SetUp();
  }
  void TearDown() override {
    // The clock is reset only after the program's teardown, so teardown still sees the fixed time.
    ProgramTest::TearDown();
    SetClock(nullptr);
  }

  void SetText(const std::string& name, const std::string& utf8) {
    // Writes the text straight into the control, converted to GBK, rather than typing it key by
    // key.
    EditControl(mainWindow(), name).SetText(Utf8ToGbk(utf8));
  }
  // The search button's caption shows the run state: "开始搜索" when idle, "暂停搜索" while running, and
  // "恢复搜索" while paused.
  std::string Caption() { return TextOf(kSearch); }
  // Waits for the idle caption for up to 15 seconds by default. This is long enough for the
  // delayed multi-page runs below.
  bool WaitIdle(int ms = 15000) {
    return WaitUntil([&] { return Caption() == "开始搜索"; }, ms);
  }
  std::vector<std::string> LogLines() { return Lines(Log()); }
  bool Enabled(const std::string& name) { return Find(name)->isEnabled(); }
  std::vector<std::string> Targets() {
    std::vector<std::string> targets;
    // Every request the sample platform received, in the order it arrived, picture fetches
    // included.
    for (const auto& r : platform().Requests()) targets.push_back(r.request.target);
    return targets;
  }
  size_t ChannelRequests() {
    size_t n = 0;
    // rfind with start position 0 works as a prefix test, so query strings after the path do not
    // matter.
    for (const auto& r : platform().Requests()) n += r.request.target.rfind(kChannelPath, 0) == 0;
    return n;
  }
  // The backup the program keeps. Filters rebuild the list from it, and the restore button copies
  // it back.
  const HighCommissionSnapshot& Snapshot() { return CurrentHighCommissionState().snapshot; }
  void ClickRow(const std::string& listName, int row) {
    auto* view = FindAs<ListView>(listName);
    ASSERT_NE(view, nullptr);
    // Clicks the centre of column 1 of the row through the viewport, as real mouse input. This is
    // what starts a picture load.
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  // A null image means the box shows nothing.
  const QImage& Picture(const std::string& name) { return FindAs<PictureBox>(name)->image(); }
};

// The log one fully processed page writes: a header, then a start line and a done line for each of
// the 13 fields in this order, then the insert step and the page summary. That makes 29 lines per
// page.
std::vector<std::string> PageLines(int page) {
  std::vector<std::string> lines = {"开始处理第 " + std::to_string(page) + " 页"};
  const char* fields[][2] = {
      {"开始处理店铺名", "店铺名处理完毕"},     {"开始处理商品价格", "商品价格处理完毕"},
      {"开始处理佣金", "佣金处理完毕"},         {"开始处理比率", "比率处理完毕"},
      {"开始处理天数", "天数处理完毕"},         {"开始处理通用比率", "通用比率处理完毕"},
      {"开始处理月销量", "月销量处理完毕"},     {"开始处理月支出", "月支出处理完毕"},
      {"开始处理推广量", "推广量处理完毕"},     {"开始处理商品标题", "商品标题处理完毕"},
      {"开始处理店铺地址", "店铺地址处理完毕"}, {"开始处理图片地址", "图片地址处理完毕"},
      {"开始处理店铺ID", "店铺ID处理完毕"},
  };
  for (const auto& f : fields) {
    lines.push_back(f[0]);
    lines.push_back(f[1]);
  }
  lines.push_back("开始执行插入表项...");
  lines.push_back("第 " + std::to_string(page) + " 页已全部处理完毕！");
  return lines;
}

TEST_F(HighCommissionTest, ARunWalksThePagesUntilOneWithoutShopNames) {
  const std::string keyword = KeywordWithPages(3);
  ASSERT_FALSE(keyword.empty());
  const std::vector<SampleItem> items = ChannelItems(keyword);
  EXPECT_EQ(Caption(), "开始搜索");
  EXPECT_EQ(TextOf(kStop), "终止搜索");
  Type(kKeyword, keyword);
  // After Enter, the caption and the disabled boxes are checked at once. This shows the run state
  // is set before the first page has arrived.
  QTest::keyClick(Find(kKeyword), Qt::Key_Return);  // Enter starts the run like the button
  EXPECT_EQ(Caption(), "暂停搜索");
  EXPECT_FALSE(Enabled(kKeyword));
  EXPECT_FALSE(Enabled("按钮_数据复位a"));
  ASSERT_TRUE(WaitIdle());

  // Every line in order, with the clock seam's timestamp.
  std::vector<std::string> expected = {"初始化完毕...", "开始搜索"};
  for (int page = 1; page <= 3; ++page) {
    for (const std::string& line : PageLines(page)) expected.push_back(line);
  }
  for (const char* line : {"开始处理第 4 页", "开始处理店铺名", "没了，根据条件只能找到这点", "内部备份数据开始！",
                           "内部备份数据完毕！"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(LogLines(), expected);
  // Checks the raw log, not the stripped lines, so the timestamp is shown to come from the fixed
  // clock.
  EXPECT_NE(Log().find("2016年7月6日15时4分9秒：★内部备份数据完毕！★"), std::string::npos);

  const auto rows = ListRows(kList);
  ASSERT_EQ(rows.size(), items.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 14u);
    EXPECT_EQ(rows[k][0], std::to_string(k + 1));
    EXPECT_EQ(rows[k][1], items[k].shopTitle);
    // The title as a person reads it: the search word's highlight marks gone.
    std::string title = items[k].title;
    for (const std::string tag : {"<span class=H>", "</span>"})
      for (size_t at = title.find(tag); at != std::string::npos; at = title.find(tag)) title.erase(at, tag.size());
    EXPECT_EQ(rows[k][10], title);
    // Makes sure the platform's titles really carry the highlight mark. Without it, the
    // stripped-title comparison above would prove nothing.
    EXPECT_NE(items[k].title.find("<span class=H>"), std::string::npos) << "the platform marks no word";
    EXPECT_EQ(rows[k][12], items[k].pictUrl);
    EXPECT_EQ(rows[k][13], std::to_string(items[k].auctionId));
    // The item address is built from the id and is not taken from the platform's reply.
    EXPECT_EQ(rows[k][11], "http://item.taobao.com/item.htm?id=" + std::to_string(items[k].auctionId));
    EXPECT_EQ(rows[k][5], std::to_string(items[k].dayLeft));
  }
  EXPECT_EQ(Snapshot().ItemCount(), items.size());
  EXPECT_TRUE(Enabled(kKeyword));
  EXPECT_TRUE(Enabled("按钮_数据复位a"));

  // Form A every page, pages 1 to 4.
  const std::vector<std::string> targets = Targets();
  // Three pages with items plus the empty page 4.
  ASSERT_EQ(targets.size(), 4u);
  for (size_t i = 0; i < targets.size(); ++i) {
    // Each request starts with the channel path, the keyword and the channel, and carries its own
    // page number, 1 to 4. With the default sort the sortType field is left out.
    EXPECT_EQ(targets[i].rfind(std::string(kChannelPath) + "?q=" + keyword + "&channel=qqhd", 0), 0u) << targets[i];
    EXPECT_NE(targets[i].find("&toPage=" + std::to_string(i + 1) + "&"), std::string::npos) << targets[i];
    EXPECT_EQ(targets[i].find("sortType"), std::string::npos);
  }

  // A second run appends; sequence numbers go on.
  Click(kSearch);
  ASSERT_TRUE(WaitIdle());
  const auto twice = ListRows(kList);
  ASSERT_EQ(twice.size(), 2 * items.size());
  EXPECT_EQ(twice.back()[0], std::to_string(2 * items.size()));
  EXPECT_EQ(Snapshot().ItemCount(), 2 * items.size());
}

TEST_F(HighCommissionTest, TheSortGoesOutAsShopTagInThePlainForm) {
  const std::string keyword = KeywordWithPages(2);
  // The combo's fourth entry. The request then carries shopTag=9, and the expected order comes
  // from the same sort number.
  FindAs<QComboBox>("组合框1a")->setCurrentIndex(3);  // "销量"
  SetText(kKeyword, keyword);
  // A minimum monthly sales of 20 goes out as startBiz30day=20 and also filters the expected
  // catalog.
  SetText("编辑框_月销量a", "20");
  Click(kSearch);
  ASSERT_TRUE(WaitIdle());
  std::vector<SampleItem> items = BuildSampleCatalog(FindSampleChannel("qqhd"), keyword);
  SampleItemFilter filter;
  filter.minSales = 20;
  FilterAndSortSampleItems(items, filter, 9);
  const auto rows = ListRows(kList);
  ASSERT_EQ(rows.size(), items.size());
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k][13], std::to_string(items[k].auctionId));
  EXPECT_NE(Targets()[0].find("&startBiz30day=20&toPage=1&"), std::string::npos);
  EXPECT_NE(Targets()[0].find("&perPageSize=40&shopTag=9&t="), std::string::npos);
}

TEST_F(HighCommissionTest, ShopBoxesChooseTheFormPerPageAndExcludeEachOther) {
  // The 300 ms delay keeps the run busy between page 1 and page 2, so the box can be changed
  // mid-run.
  platform().SetFault(kChannelPath, {.kind = SampleFaultKind::Delay, .delayMs = 300});
  // Ticking 淘宝 or 金牌卖家 disables the two 天猫 boxes. Ticking 天猫旗舰 disables 淘宝 and 金牌卖家. A box is
  // freed only when every box that blocks it is unticked.
  Click("选择框_淘宝a");
  EXPECT_FALSE(Enabled("选择框_天猫a"));
  EXPECT_FALSE(Enabled("选择框_天猫旗舰a"));
  Click("选择框_金牌卖家a");
  Click("选择框_淘宝a");  // 金牌卖家 still ticked: the mall pair stays disabled
  EXPECT_FALSE(Enabled("选择框_天猫a"));
  Click("选择框_金牌卖家a");
  EXPECT_TRUE(Enabled("选择框_天猫a"));
  Click("选择框_天猫旗舰a");
  EXPECT_FALSE(Enabled("选择框_淘宝a"));
  EXPECT_FALSE(Enabled("选择框_金牌卖家a"));
  Click("选择框_天猫旗舰a");
  EXPECT_TRUE(Enabled("选择框_淘宝a"));

  Click("选择框_淘宝a");
  Click(kSearch);
  ASSERT_TRUE(WaitUntil([&] { return ChannelRequests() >= 1; }));
  // Ticked while the run is active: the form changes from the next page on.
  auto* taobao = FindAs<QAbstractButton>("选择框_淘宝a");
  // The box is changed by the program rather than by a click. The next page request must still see
  // the change.
  taobao->setChecked(false);
  ASSERT_TRUE(WaitUntil([&] { return ChannelRequests() >= 2; }));
  Click(kStop);
  const std::vector<std::string> targets = Targets();
  // Page 1, with 淘宝 ticked, uses the long form with the extra fields. Page 2 uses the short form.
  // Each t value must match exactly.
  EXPECT_NE(targets[0].find("&sortType=&userType=&jpmj=1&perPageSize=40&shopTag=&t=1467790559282"), std::string::npos)
      << targets[0];
  EXPECT_NE(targets[1].find("&perPageSize=40&shopTag=&t=1467789246058"), std::string::npos) << targets[1];
}

TEST_F(HighCommissionTest, PauseHoldsEverythingUntilResumeWhichGoesOnWithTheSamePage) {
  // Each page fetch takes 400 ms, so the pause lands while page 1 is still on the wire.
  platform().SetFault(kChannelPath, {.kind = SampleFaultKind::Delay, .delayMs = 400});
  SetText(kKeyword, KeywordWithPages(3));
  Click(kSearch);
  ASSERT_TRUE(WaitUntil([&] { return ChannelRequests() == 1; }));
  // Paused while page 1 is on the wire: the fetch completes, its rows wait.
  Click(kSearch);
  EXPECT_EQ(Caption(), "恢复搜索");
  EXPECT_EQ(LogLines().back(), "暂停搜索，点击恢复继续搜索");
  EXPECT_FALSE(Enabled(kKeyword));
  const std::string log = Log();
  // 1500 ms is far longer than the fetch delay. The reply has arrived by now, yet the log, the
  // list and the request count must not move.
  ServeEvents(1500);
  EXPECT_EQ(Log(), log);
  EXPECT_TRUE(ListRows(kList).empty());
  EXPECT_EQ(ChannelRequests(), 1u);

  Click(kSearch);
  EXPECT_EQ(Caption(), "暂停搜索");
  // KeywordWithPages(3) makes page 1 full, so 40 rows means page 1 was inserted after the resume.
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kList).size() == 40; }));
  std::vector<std::string> lines = Lines(Log().substr(log.size()));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "搜索已恢复");
  EXPECT_EQ(lines[1], "开始处理店铺名");  // the same page goes on, no new request for it
  // Page 2 is requested only after the resume, and as the second request.
  ASSERT_TRUE(WaitUntil([&] { return ChannelRequests() == 2; }));
  EXPECT_NE(Targets()[1].find("&toPage=2&"), std::string::npos);

  // Paused between two steps: nothing moves at all.
  Click(kSearch);
  const std::string held = Log();
  const size_t requests = ChannelRequests();
  const size_t rows = ListRows(kList).size();
  ServeEvents(1200);
  EXPECT_EQ(Log(), held);
  EXPECT_EQ(ChannelRequests(), requests);
  EXPECT_EQ(ListRows(kList).size(), rows);

  // Stop while paused: backup of the rows so far, then nothing more.
  Click(kStop);
  EXPECT_EQ(Caption(), "开始搜索");
  lines = Lines(Log().substr(held.size()));
  EXPECT_EQ(lines, (std::vector<std::string>{"搜索已终止，如需开始请点击开始搜索", "内部备份数据开始！",
                                             "内部备份数据完毕！"}));
  EXPECT_EQ(Snapshot().ItemCount(), rows);
  EXPECT_TRUE(Enabled(kKeyword));
  EXPECT_TRUE(Enabled("按钮_数据复位a"));
  const std::string stopped = Log();
  ServeEvents(1000);
  EXPECT_EQ(Log(), stopped);
  EXPECT_EQ(ListRows(kList).size(), rows);
  EXPECT_EQ(ChannelRequests(), requests);

  // A second stop finds no worker and still logs and backs up.
  Click(kStop);
  EXPECT_EQ(
      Lines(Log().substr(stopped.size())),
      (std::vector<std::string>{"搜索已终止，如需开始请点击开始搜索", "内部备份数据开始！", "内部备份数据完毕！"}));
}

TEST_F(HighCommissionTest, StopAbortsASlowFetch) {
  // The 5 second delay means the worker can end within the 1000 ms wait only if the stop breaks
  // off the fetch.
  platform().SetFault(kChannelPath, {.kind = SampleFaultKind::Delay, .delayMs = 5000});
  Click(kSearch);
  ASSERT_TRUE(WaitUntil([&] { return ChannelRequests() == 1; }));
  ServeEvents(50);
  const WorkerHandle worker = SearchWorkerHandle();
  QElapsedTimer timer;
  timer.start();
  Click(kStop);
  ASSERT_TRUE(WaitUntil([&] { return worker.Finished(); }, 1000));
  // The time is printed for information only; nothing asserts on it beyond the 1000 ms wait.
  std::printf("stop during a fetch: worker gone after %lld ms\n", static_cast<long long>(timer.elapsed()));
  const std::string log = Log();
  ServeEvents(300);
  EXPECT_EQ(Log(), log);
  EXPECT_EQ(LogLines().back(), "内部备份数据完毕！");
  // Page 1 never arrived, so no row was added.
  EXPECT_TRUE(ListRows(kList).empty());
}

TEST_F(HighCommissionTest, EitherTabsStopEndsTheSearchThatStartedLast) {
  // Both tabs' endpoints are slowed so that both runs are still active when the stops are clicked.
  platform().SetFault(kChannelPath, {.kind = SampleFaultKind::Delay, .delayMs = 300});
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 300});

  // Union first, high-commission after: the union button's stop ends the
  // high-commission worker, which adds nothing more.
  EditControl(mainWindow(), "编辑框_搜索内容").SetText(Gbk("连衣裙"));
  EditControl(mainWindow(), "编辑框_搜索页数").SetText(Text("3"));
  Click("按钮_开始搜索");
  // The handle is read right after each start. The shared handle then points to whichever search
  // started last.
  const WorkerHandle unionWorker = SearchWorkerHandle();
  SetText(kKeyword, KeywordWithPages(8));
  Click(kSearch);
  const WorkerHandle highWorker = SearchWorkerHandle();
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kList).size() >= 40; }));
  // The union tab's button, clicked during its own run, stops the search. The worker it ends is
  // the high-commission one, which started last.
  Click("按钮_开始搜索");
  const size_t unionRows = ListRows("超级列表框_采集信息").size();
  ASSERT_TRUE(WaitUntil([&] { return highWorker.Finished(); }, 1000));
  const std::string log = Log();
  const size_t rows = ListRows(kList).size();
  ServeEvents(700);
  EXPECT_EQ(Log(), log);
  EXPECT_EQ(ListRows(kList).size(), rows);
  // This tab's caption is left as it was by the other tab's stop. Its own stop click resets it.
  EXPECT_EQ(Caption(), "暂停搜索");  // this tab's stop puts it right
  Click(kStop);
  EXPECT_EQ(Caption(), "开始搜索");
  // The union button's stop ended its own run as well: no search is left
  // that no button could stop.
  EXPECT_TRUE(unionWorker.Finished());
  EXPECT_EQ(ListRows("超级列表框_采集信息").size(), unionRows);

  // High-commission first, union after: stop on this tab ends the union
  // worker, and this tab's own run with it.
  platform().ClearFaults();
  platform().SetFault(kChannelPath, {.kind = SampleFaultKind::Delay, .delayMs = 200});
  // The union fetch is slower than the channel fetch, so both runs are still active when this
  // tab's stop is clicked.
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 500});
  SetText(kKeyword, KeywordWithPages(3));
  Click(kSearch);
  const WorkerHandle second = SearchWorkerHandle();
  Click("按钮_开始搜索");
  const WorkerHandle unionSecond = SearchWorkerHandle();
  Click(kStop);
  ASSERT_TRUE(WaitUntil([&] { return unionSecond.Finished(); }, 1000));
  ASSERT_TRUE(WaitUntil([&] { return second.Finished(); }, 1000));
  const std::vector<std::string> lines = LogLines();
  // The stop line is followed by the two backup lines, so it comes third from the end.
  EXPECT_EQ(lines.end()[-3], "搜索已终止，如需开始请点击开始搜索");
}

TEST_F(HighCommissionTest, FiltersRebuildFromTheSnapshotAndRestoreBringsAllBack) {
  // Before any backup, a filter and a restore both empty the list.
  ListControl(mainWindow(), kList).AppendNumberedRow({Text("x")});
  Click("按钮_数据复位a");
  EXPECT_TRUE(ListRows(kList).empty());

  SetText(kKeyword, KeywordWithPages(2));
  Click(kSearch);
  ASSERT_TRUE(WaitIdle());
  // A copy, so the expectations below keep the state after the run even if the program's snapshot
  // changes.
  const HighCommissionSnapshot snapshot = Snapshot();
  const size_t all = snapshot.ItemCount();
  // More than 40 rows means both pages are in the snapshot.
  ASSERT_GT(all, 40u);
  ClickTab("选择夹3", 1);

  struct Mode {
    const char* radio;
    const char* caption;
    HighCommissionRangeMode mode;
    const char* lower;
    const char* upper;
    const char* start;
    const char* end;
  };
  const Mode modes[] = {
      {"单选框_过滤_佣金过滤a", "佣金过滤", HighCommissionRangeMode::Commission, "10", "30", "开始佣金过滤！",
       "佣金过滤完毕！"},
      {"单选框_过滤_月支出过滤a", "支出过滤", HighCommissionRangeMode::Spending, "100", "5000", "开始月支出过滤！",
       "月支出过滤完毕！"},
      {"单选框_过滤_月推广过滤a", "推广过滤", HighCommissionRangeMode::Promotions, "", "20", "开始月推广过滤！",
       "推广量过滤完毕！"},
      {"单选框_过滤_天数过滤a", "天数过滤", HighCommissionRangeMode::DaysLeft, "5", "20", "开始天数过滤！",
       "天数过滤完毕！"},
  };
  EXPECT_EQ(TextOf("标签_过滤a"), "天数过滤：");
  // Each mode is filtered twice. The second pass would give fewer rows if filters worked on the
  // shown list rather than on the snapshot. The asserts that kept is not empty and smaller than
  // all make sure each filter really drops rows.
  for (const Mode& m : modes) {
    Click(m.radio);
    EXPECT_EQ(TextOf("标签_过滤a"), m.caption);
    SetText("编辑框_过滤_小a", m.lower);
    SetText("编辑框_过滤_大a", m.upper);
    for (int twice = 0; twice < 2; ++twice) {
      const std::string before = Log();
      Click("按钮_开始过滤a");
      const std::vector<size_t> kept = FilterByRange(snapshot, m.mode, ToInt64(m.lower), ToInt64(m.upper));
      ASSERT_FALSE(kept.empty()) << m.caption;
      ASSERT_LT(kept.size(), all) << m.caption;
      const auto rows = ListRows(kList);
      ASSERT_EQ(rows.size(), kept.size()) << m.caption;
      for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i][13], GbkToUtf8(Text(snapshot.Cell(kept[i], kHighCommissionItemIdColumn))));
        // The cell each mode compares: 3 for commission, 8 for spending, 9 for promotions and 5
        // for days left.
        const int64_t v = ToInt64(Utf8ToGbk(rows[i][m.mode == HighCommissionRangeMode::Commission   ? 3
                                                    : m.mode == HighCommissionRangeMode::Spending   ? 8
                                                    : m.mode == HighCommissionRangeMode::Promotions ? 9
                                                                                                    : 5]));
        EXPECT_GE(v, ToInt64(m.lower));
        EXPECT_LE(v, ToInt64(m.upper));
      }
      // After a filter the last row is the current one.
      EXPECT_EQ(FindAs<ListView>(kList)->currentIndex().row(), static_cast<int>(rows.size()) - 1);
      EXPECT_EQ(Lines(Log().substr(before.size())), (std::vector<std::string>{m.start, m.end}));
    }
  }
  // Bounds the wrong way round empty the list.
  SetText("编辑框_过滤_小a", "30");
  SetText("编辑框_过滤_大a", "20");
  Click("按钮_开始过滤a");
  EXPECT_TRUE(ListRows(kList).empty());

  // Keyword mode: the label keeps its caption; "|" or line breaks split.
  Click("单选框_过滤_关键词过滤a");
  // The keyword radio leaves the label as the last range radio set it, here the days caption.
  EXPECT_EQ(TextOf("标签_过滤a"), "天数过滤");
  // Keywords are taken from the first two snapshot titles, so each filter removes at least those
  // rows.
  const std::string word1 = GbkToUtf8(Mid(Text(snapshot.Cell(0, kHighCommissionTitleColumn)), 1, 4));
  const std::string word2 = GbkToUtf8(Mid(Text(snapshot.Cell(1, kHighCommissionTitleColumn)), 1, 4));
  for (const std::string& keywords : {word1 + "|" + word2, word1 + "\r\n" + word2 + "\r\n"}) {
    SetText("编辑框_关键词a", keywords);
    const std::string before = Log();
    Click("按钮_开始过滤a");
    const auto rows = ListRows(kList);
    EXPECT_LT(rows.size(), all);
    for (const auto& row : rows) {
      EXPECT_EQ(row[10].find(word1), std::string::npos);
      EXPECT_EQ(row[10].find(word2), std::string::npos);
    }
    // Both separator forms must give the same count as the library's keyword filter applied to the
    // edit's current text.
    EXPECT_EQ(rows.size(),
              FilterByKeywords(snapshot, FilterKeywords(EditControl(mainWindow(), "编辑框_关键词a").GetText())).size());
    EXPECT_EQ(Lines(Log().substr(before.size())), (std::vector<std::string>{"开始关键词过滤！", "关键词过滤完毕！"}));
  }
  // An empty keyword text empties the list.
  SetText("编辑框_关键词a", "");
  Click("按钮_开始过滤a");
  EXPECT_TRUE(ListRows(kList).empty());

  // The restore brings every row back, numbered from 1, and logs nothing.
  const std::string before = Log();
  Click("按钮_数据复位a");
  const auto rows = ListRows(kList);
  ASSERT_EQ(rows.size(), all);
  EXPECT_EQ(rows.back()[0], std::to_string(all));
  EXPECT_EQ(rows[0][1], GbkToUtf8(Text(snapshot.Cell(0, kHighCommissionShopColumn))));
  EXPECT_EQ(Log(), before);
  EXPECT_EQ(Snapshot().ItemCount(), all);
}

TEST_F(HighCommissionTest, AFilterDuringARunWorksFromTheLastBackupAndTheRunAppendsAfterIt) {
  SetText(kKeyword, KeywordWithPages(2));
  Click(kSearch);
  ASSERT_TRUE(WaitIdle());
  const size_t first = Snapshot().ItemCount();
  // The second run is slowed so the filter can be clicked while it is still adding rows.
  platform().SetFault(kChannelPath, {.kind = SampleFaultKind::Delay, .delayMs = 300});
  Click(kSearch);
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kList).size() > first; }));
  ClickTab("选择夹3", 1);
  SetText("编辑框_过滤_小a", "");
  SetText("编辑框_过滤_大a", "1000");
  Click("按钮_开始过滤a");
  // The days radio is chosen by default, and days 1 to 45 all fall within the bounds. So the
  // filter returns exactly the first run's backup, and the second run's rows shown so far are
  // dropped.
  EXPECT_EQ(ListRows(kList).size(), first);  // days 1..45 all inside
  ASSERT_TRUE(WaitIdle());
  // The rows appended before the filter are gone; the rest of the run
  // follows the filtered rows, and the backup copies that mixed list.
  EXPECT_GT(ListRows(kList).size(), first);
  EXPECT_LT(ListRows(kList).size(), 2 * first);
  EXPECT_EQ(Snapshot().ItemCount(), ListRows(kList).size());
}

TEST_F(HighCommissionTest, PicturesOfBothListsGoToTheirOwnBoxAndANewerClickWins) {
  SetText(kKeyword, KeywordWithPages(2));
  Click(kSearch);
  ASSERT_TRUE(WaitIdle());
  const auto rows = ListRows(kList);
  ASSERT_GE(rows.size(), 3u);
  // Fills the union list with three rows whose cell 10, shown as column 11, holds the pictures of
  // the first three high-commission rows.
  ListControl unionList(mainWindow(), "超级列表框_采集信息");
  for (int i = 0; i < 3; ++i) {
    std::vector<Text> cells(12);
    cells[10] = Utf8ToGbk(rows[static_cast<size_t>(i)][12]);
    unionList.AppendNumberedRow(cells);
  }
  // The picture as the box shows it: decoded, then fitted to that box.
  auto expectedImage = [&](const std::string& url, const char* box) {
    // Each box fits the picture to its own area. That is why the same address gives picture1 for
    // one box and picture1a for the other.
    const QSize area = FindAs<PictureBox>(box)->PictureArea();
    return FitPictureToArea(DecodeImage(WinHttpObjectFetch(Utf8ToGbk(url)), area), area);
  };
  const QImage picture0 = expectedImage(rows[0][12], "图片框1a");
  const QImage picture1 = expectedImage(rows[1][12], "图片框1");
  const QImage picture1a = expectedImage(rows[1][12], "图片框1a");
  ASSERT_FALSE(picture0.isNull());
  // The two boxes' expected images differ, so a picture landing in the wrong box would be noticed.
  ASSERT_FALSE(picture0 == picture1);

  ClickRow(kList, 0);
  ASSERT_TRUE(WaitUntil([&] { return !Picture("图片框1a").isNull(); }));
  EXPECT_TRUE(Picture("图片框1a") == picture0);
  // A click on the high-commission list fills 图片框1a only.
  EXPECT_TRUE(Picture("图片框1").isNull());

  // The older click's fetch is slow and completes last: the newer one stays.
  const std::string path0 = rows[0][12].substr(rows[0][12].find("/bao/"));
  platform().SetFault(path0, {.kind = SampleFaultKind::Delay, .delayMs = 800});
  ClickRow("超级列表框_采集信息", 0);
  ServeEvents(100);
  // Row 0's reply is held for 800 ms, so row 1's picture arrives first. Row 0's late reply must
  // not replace it, even after 1200 ms more.
  ClickRow("超级列表框_采集信息", 1);
  ASSERT_TRUE(WaitUntil([&] { return !Picture("图片框1").isNull(); }));
  EXPECT_TRUE(Picture("图片框1") == picture1);
  ServeEvents(1200);
  EXPECT_TRUE(Picture("图片框1") == picture1);
  EXPECT_TRUE(Picture("图片框1a") == picture0);

  // Bytes that are no picture, a broken-off reply and none at all clear the
  // box (each time after a good picture was shown).
  for (SampleFaultKind kind : {SampleFaultKind::NotImage, SampleFaultKind::Garbage, SampleFaultKind::Truncated,
                               SampleFaultKind::Reset, SampleFaultKind::ServerError}) {
    platform().ClearFaults();
    // Before each fault, a good picture is shown in the box, so the check that it becomes null
    // means the bad reply cleared it.
    ClickRow(kList, 1);
    ASSERT_TRUE(WaitUntil([&] { return !Picture("图片框1a").isNull(); })) << static_cast<int>(kind);
    platform().SetFault(path0, {.kind = kind});
    ClickRow(kList, 0);
    ASSERT_TRUE(WaitUntil([&] { return Picture("图片框1a").isNull(); })) << static_cast<int>(kind);
  }
  EXPECT_TRUE(Picture("图片框1") == picture1);

  // A row without a picture address leaves the picture in place.
  platform().ClearFaults();
  ClickRow(kList, 1);
  ASSERT_TRUE(WaitUntil([&] { return !Picture("图片框1a").isNull(); }));
  // Empties row 2's picture address. A click on that row must leave row 1's picture in place
  // rather than clearing it.
  ListControl(mainWindow(), kList).SetCell(2, 12, Text());
  ClickRow(kList, 2);
  ServeEvents(300);
  EXPECT_TRUE(Picture("图片框1a") == picture1a);
}

}  // namespace
