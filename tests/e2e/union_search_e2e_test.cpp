// The union search as a user drives it: the "淘宝" tab against the sample
// platform, from typing a keyword to the filled list, the status line, the
// progress bar, the snapshot and the button's caption.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <cstdio>
#include <cstring>

#include "e2e/program_fixture.h"
#include "sample_platform/item_catalog.h"
#include "text/codepage.h"
#include "text/text_ops.h"
#include "ui/edit_control.h"
#include "ui/label_control.h"
#include "ui/list_control.h"
#include "ui/qt_application.h"
#include "ui/worker.h"
#include "union/union_state.h"

namespace {

const char kList[] = "超级列表框_采集信息";
const char kStart[] = "按钮_开始搜索";

class UnionSearchTest : public ProgramTest {
 protected:
  // A search as the user starts it: keyword and page count typed over what
  // the boxes held, then a click on the start button.
  void Search(const std::string& keyword, const std::string& pages) {
    SetText("编辑框_搜索内容", keyword);
    SetText("编辑框_搜索页数", pages);
    Click(kStart);
  }
  void SetText(const std::string& name, const std::string& utf8) {
    EditControl(mainWindow(), name).SetText(Gbk(utf8.c_str()));
  }
  bool WaitIdle(int timeoutMs = 10000) {
    return WaitUntil([&] { return TextOf(kStart) == "开始搜索"; }, timeoutMs);
  }
  // Waits for `done` and keeps every status message seen on the way.
  bool WaitCollectingStatus(const std::function<bool()>& done, std::vector<std::string>& seen, int ms = 10000) {
    return WaitUntil(
        [&] {
          std::string now = StatusMessage();
          if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
          return done();
        },
        ms);
  }
  int Progress() { return FindAs<QProgressBar>("进度条1")->value(); }
  bool Enabled(const std::string& name) { return Find(name)->isEnabled(); }
  std::vector<std::string> SearchTargets() {
    std::vector<std::string> targets;
    for (const auto& r : platform().Requests()) targets.push_back(r.request.target);
    return targets;
  }
  // The status line without its clock part.
  std::string StatusText() {
    std::string s = StatusMessage();
    size_t open = s.find("【");
    return open == std::string::npos ? s : s.substr(open);
  }
};

// What the platform holds for a plain keyword search, in its order: the
// first `count` items.
std::vector<SampleItem> PlatformItems(const std::string& keyword, size_t count) {
  std::vector<SampleItem> items = BuildSampleCatalog(nullptr, keyword);
  FilterAndSortSampleItems(items, {}, 0);
  items.resize(std::min(items.size(), count));
  return items;
}

// The sample platform marks each keyword token as a highlight.
std::string WithoutHighlights(std::string title) {
  for (const char* tag : {"<span class=H>", "</span>"}) {
    for (size_t at = title.find(tag); at != std::string::npos; at = title.find(tag)) title.erase(at, strlen(tag));
  }
  return title;
}

TEST_F(UnionSearchTest, AThreePageSearchFillsTheListInThePlatformsOrder) {
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 80});
  Search("连衣裙", "3");
  EXPECT_EQ(TextOf(kStart), "停止搜索");
  std::vector<std::string> seen;
  ASSERT_TRUE(WaitCollectingStatus([&] { return TextOf(kStart) == "开始搜索"; }, seen));

  // Status texts in order, each behind its clock text.
  std::vector<std::string> expected = {"【开始处理第 1 页 内容有点多，请骚等一下噢...】",
                                       "【开始处理第 2 页 内容有点多，请骚等一下噢...】",
                                       "【开始处理第 3 页 内容有点多，请骚等一下噢...】", "【处理完毕...】"};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NE(seen[i].find("时"), std::string::npos) << seen[i];
    EXPECT_EQ(seen[i].substr(seen[i].find("【")), expected[i]);
  }

  const auto rows = ListRows(kList);
  const auto items = PlatformItems("连衣裙", 120);
  ASSERT_EQ(rows.size(), 120u);
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 13u);
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_EQ(rows[i][1], items[i].nick);
    EXPECT_EQ(rows[i][2], WithoutHighlights(items[i].title));
    EXPECT_EQ(rows[i][3], std::to_string(items[i].auctionId));
    EXPECT_EQ(rows[i][10], "https://detail.tmall.com/item.htm?id=" + std::to_string(items[i].auctionId));
    EXPECT_EQ(rows[i][11], items[i].pictUrl);
    EXPECT_EQ(rows[i][12], "当前主题没有天数");
  }
  EXPECT_EQ(Progress(), 0);
  EXPECT_TRUE(Enabled("按钮_还原数据"));
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), 120u);
  EXPECT_EQ(GbkToUtf8(Text(CurrentUnionState().snapshot.Cell(5, 10))), rows[5][10]);
  const auto targets = SearchTargets();
  ASSERT_EQ(targets.size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(targets[p - 1].rfind("/items/search.json?toPage=" + std::to_string(p) + "&queryType=&q=%E8%BF%9E", 0), 0u)
        << targets[p - 1];
  }

  // A second search numbers on, and its snapshot holds both searches.
  platform().ClearFaults();
  Search("衬衫", "1");
  ASSERT_TRUE(WaitIdle());
  const auto more = ListRows(kList);
  ASSERT_EQ(more.size(), 160u);
  EXPECT_EQ(more[120][0], "121");
  EXPECT_EQ(more[159][0], "160");
  EXPECT_EQ(more[120][1], PlatformItems("衬衫", 1)[0].nick);
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), 160u);
}

TEST_F(UnionSearchTest, ASearchPastTheLastPageEndsAsACompletedRunAndSaysWhere) {
  // Fifty pages of a keyword that has fewer: the page after the last is the
  // platform's short "nothing found" reply, and the run ends there.
  const size_t total = BuildSampleCatalog(nullptr, "连衣裙").size();
  const int64_t pages = static_cast<int64_t>((total + 39) / 40);
  ASSERT_LT(pages, 50);
  Search("连衣裙", "50");
  ASSERT_TRUE(WaitIdle(20000)) << "the run never ended";
  EXPECT_EQ(platform().RequestCount(), static_cast<size_t>(pages + 1));
  EXPECT_EQ(StatusText(), "【处理完毕...（第 " + std::to_string(pages + 1) + " 页起没有更多结果）】");
  EXPECT_EQ(Progress(), 0);
  EXPECT_TRUE(Enabled("按钮_还原数据"));
  const auto rows = ListRows(kList);
  ASSERT_EQ(rows.size(), total);
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), total);

  // The run's rows are in the snapshot: a restore after deleting rows
  // brings every one of them back.
  ListControl(mainWindow(), kList).DeleteAllRows();
  Click("按钮_还原数据");
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kList).size() == total; }));
  EXPECT_EQ(ListRows(kList)[total - 1][3], rows[total - 1][3]);
}

TEST_F(UnionSearchTest, ARunEndedEarlyTellsNoMoreResultsFromAPageNotFetched) {
  // Prices between 1 and 3 yuan leave fewer than 40 items: page 2 is the
  // platform's short "nothing found" reply.
  SetText("编辑框_销售价格", "1");
  SetText("编辑框_销售价格1", "3");
  Search("连衣裙", "3");
  ASSERT_TRUE(WaitIdle());
  const size_t rows = ListRows(kList).size();
  EXPECT_GT(rows, 0u);
  EXPECT_LT(rows, 40u);
  EXPECT_EQ(platform().RequestCount(), 2u);
  EXPECT_EQ(StatusText(), "【处理完毕...（第 2 页起没有更多结果）】");
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), rows);
  EXPECT_NE(SearchTargets()[1].find("&startPrice=1&endPrice=3&"), std::string::npos);

  // The second page's connection is reset: the rows of page 1 stay and are
  // kept in the snapshot, and the status names the page that failed.
  SetText("编辑框_销售价格", "");
  SetText("编辑框_销售价格1", "");
  ListControl(mainWindow(), kList).DeleteAllRows();
  platform().ClearRequests();
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 300, .times = 1});
  Search("连衣裙", "3");
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() == 1; }));
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Reset, .times = 1});
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(StatusText(), "【第 2 页获取失败，搜索到此结束...】");
  EXPECT_EQ(ListRows(kList).size(), 40u);
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), 40u);
  EXPECT_EQ(Progress(), 0);

  // Nothing at all on the first page: said so, even with rows in the list,
  // and the snapshot of the earlier run stays as it was.
  platform().ClearFaults();
  SetText("编辑框_销售价格", "1");
  SetText("编辑框_销售价格1", "1");
  Search("连衣裙", "5");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(StatusText(), "【您的要求太刻薄，没找到任何符合的信息！...】");
  EXPECT_EQ(ListRows(kList).size(), 40u);
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), 40u);
}

TEST_F(UnionSearchTest, PageCountsWithoutAPageSendNothing) {
  for (const char* pages : {"0", "abc", "-2"}) {
    SetText("编辑框_搜索页数", pages);
    Click(kStart);
    ASSERT_TRUE(WaitUntil([&] { return SearchWorkerHandle().Finished(); })) << pages;
    ServeEvents(20);
    EXPECT_EQ(StatusText(), "【您的要求太刻薄，没找到任何符合的信息！...】") << pages;
    EXPECT_EQ(TextOf(kStart), "开始搜索") << pages;
  }
  EXPECT_EQ(platform().RequestCount(), 0u);

  // With rows already in the list the caption stays on "停止搜索".
  ListControl(mainWindow(), kList).AppendNumberedRow({"someone"});
  SetText("编辑框_搜索页数", "0");
  EditControl(mainWindow(), "编辑框_搜索页数").SetText("0");
  Click(kStart);
  ASSERT_TRUE(WaitUntil([&] { return SearchWorkerHandle().Finished(); }));
  ServeEvents(20);
  EXPECT_EQ(TextOf(kStart), "停止搜索");
  EXPECT_EQ(platform().RequestCount(), 0u);
}

TEST_F(UnionSearchTest, StopDuringASlowReplyAbortsTheFetchAndAddsNothingMore) {
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 5000});
  Search("连衣裙", "2147483647");
  ASSERT_TRUE(WaitUntil([&] { return platform().RequestCount() == 1; }));
  ServeEvents(50);
  QElapsedTimer timer;
  timer.start();
  Click(kStart);
  EXPECT_EQ(StatusText(), "【搜索已终止！】");
  EXPECT_EQ(TextOf(kStart), "开始搜索");
  ASSERT_TRUE(WaitUntil([&] { return SearchWorkerHandle().Finished(); }, 1000));
  std::printf("stop during a fetch: worker quiet after %lld ms\n", static_cast<long long>(timer.elapsed()));
  // Well under the reply's 5 s; a loaded machine gets some slack over the 100 ms aim.
  EXPECT_LT(timer.elapsed(), 300) << "the stopped worker waited for its fetch";
  const std::string status = StatusMessage();
  ServeEvents(300);
  EXPECT_TRUE(ListRows(kList).empty());
  EXPECT_EQ(StatusMessage(), status);
  EXPECT_EQ(Progress(), 0);
  EXPECT_EQ(platform().RequestCount(), 1u);
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), 0u);
}

TEST_F(UnionSearchTest, StopBetweenPagesKeepsTheRowsAndTakesNoSnapshot) {
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 300});
  Search("连衣裙", "5");
  // Page 1 done, page 2 on its way.
  ASSERT_TRUE(WaitUntil([&] { return StatusText().find("第 2 页") != std::string::npos; }));
  ASSERT_EQ(ListRows(kList).size(), 40u);
  Click(kStart);
  ServeEvents(700);
  EXPECT_EQ(ListRows(kList).size(), 40u);
  EXPECT_EQ(StatusText(), "【搜索已终止！】");
  EXPECT_EQ(Progress(), 1);
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), 0u);
  EXPECT_FALSE(Enabled("按钮_还原数据"));
}

TEST_F(UnionSearchTest, ThemeScopeLoadsCategoriesAndSearchesTheChannel) {
  Click("单选框_根据主题");
  EXPECT_FALSE(Enabled(kStart));
  EXPECT_FALSE(Enabled("选择框_是否使用超级搜索模式"));
  auto* categories = FindAs<QComboBox>("组合框_商品类目");
  ASSERT_TRUE(WaitUntil([&] { return Enabled(kStart); }));
  ASSERT_GT(categories->count(), 1);
  EXPECT_EQ(categories->itemText(0), "默认");
  EXPECT_EQ(categories->currentIndex(), 0);
  for (int i = 1; i < categories->count(); ++i) {
    const QString item = categories->itemText(i);
    ASSERT_EQ(item.count('|'), 1) << item.toStdString();
    EXPECT_FALSE(item.section('|', 0, 0).isEmpty());
    EXPECT_GT(item.section('|', 1).toLongLong(), 0) << item.toStdString();
  }
  ASSERT_EQ(platform().RequestCount(), 1u);
  EXPECT_EQ(platform().Requests()[0].request.target.rfind("/items/channel/nzjh.json?toPage=1&channel=nzjh&", 0), 0u);
  for (const char* name : {"组合框_采集主题", "选择框_天猫", "选择框_淘宝", "选择框_金牌卖家", "组合框_商品类目"})
    EXPECT_TRUE(Enabled(name)) << name;
  for (const char* name : {"组合框_卖家信用", "选择框_包邮", "选择框_定向计划", "选择框_成交转化率高"})
    EXPECT_FALSE(Enabled(name)) << name;

  // The theme list switched to "高佣活动" during the run: rows written from
  // then on show their days.
  platform().ClearRequests();
  platform().SetFault("/items/channel/*", {.kind = SampleFaultKind::Delay, .delayMs = 300});
  Search("", "3");
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kList).size() >= 50; }));
  auto* themes = FindAs<QComboBox>("组合框_采集主题");
  themes->setCurrentIndex(2);
  emit themes->activated(2);
  ASSERT_TRUE(WaitIdle());
  const auto rows = ListRows(kList);
  ASSERT_EQ(rows.size(), 150u);
  EXPECT_EQ(rows[0][12], "当前主题没有天数");
  EXPECT_EQ(rows[49][12], "当前主题没有天数");
  EXPECT_GE(ToInt(rows[149][12]), 0);
  EXPECT_NE(rows[149][12], "当前主题没有天数");
  std::vector<std::string> targets = SearchTargets();
  // The run's three channel pages of "nzjh", and the category list of "qqhd".
  EXPECT_EQ(std::count_if(
                targets.begin(), targets.end(),
                [](const std::string& t) { return t.rfind("/items/channel/nzjh.json?channel=nzjh&q=&_t=", 0) == 0; }),
            3);
  EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                          [](const std::string& t) { return t.rfind("/items/channel/qqhd.json?toPage=1", 0) == 0; }),
            1);
}

TEST_F(UnionSearchTest, AllItemsScopeEndsALoadingCategoryFetch) {
  platform().SetFault("/items/channel/*", {.kind = SampleFaultKind::Delay, .delayMs = 2000});
  Click("单选框_根据主题");
  auto* categories = FindAs<QComboBox>("组合框_商品类目");
  ASSERT_TRUE(WaitUntil([&] { return categories->itemText(0) == "正在获取请骚等片刻..."; }));
  Click("单选框_所有宝贝");
  EXPECT_TRUE(Enabled(kStart));
  EXPECT_FALSE(Enabled("组合框_商品类目"));
  EXPECT_TRUE(Enabled("选择框_是否使用超级搜索模式"));
  ServeEvents(2300);
  EXPECT_EQ(categories->count(), 1);
  EXPECT_EQ(categories->itemText(0), "正在获取请骚等片刻...");
  EXPECT_TRUE(Enabled(kStart));
}

TEST_F(UnionSearchTest, SuperSearchTickedInThemeScopeStillSendsSuperAddresses) {
  Click("选择框_是否使用超级搜索模式");
  EXPECT_EQ(FindAs<QTabWidget>("选择夹2")->currentIndex(), 2);
  Click("单选框_根据主题");
  ASSERT_TRUE(WaitUntil([&] { return Enabled(kStart); }));
  platform().ClearRequests();
  Search("连衣裙", "1");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(platform().RequestCount(), 1u);
  const std::string target = platform().Requests()[0].request.target;
  EXPECT_EQ(target.rfind("/items/search.json?toPage=1&queryType=&q=", 0), 0u) << target;
  EXPECT_NE(target.find("&auctionTag=qtth&perPageSize=40&shopTag=&t="), std::string::npos) << target;
  EXPECT_EQ(ListRows(kList).size(), 40u);
}

TEST_F(UnionSearchTest, BadRepliesEndOrGoOnAsTheyShould) {
  // A reply of no JSON at all is shorter than the empty answer: nothing was
  // found. A reply padded to 10 MiB still gives its 40 rows.
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Garbage, .times = 1});
  Search("连衣裙", "1");
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(ListRows(kList).empty());
  EXPECT_EQ(StatusText(), "【您的要求太刻薄，没找到任何符合的信息！...】");

  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Huge, .hugeBytes = size_t{10} << 20, .times = 1});
  Search("连衣裙", "1");
  ASSERT_TRUE(WaitIdle(20000));
  EXPECT_EQ(ListRows(kList).size(), 40u);
}

TEST_F(UnionSearchTest, PanelRulesKeepChoicesApart) {
  // In "淘宝联盟" scope the seller boxes change nothing else.
  Click("选择框_天猫旗舰店");
  EXPECT_FALSE(Enabled("选择框_淘宝"));  // disabled from the start
  Click("选择框_天猫旗舰店");

  Click("单选框_根据主题");
  ASSERT_TRUE(WaitUntil([&] { return Enabled(kStart); }));
  Click("选择框_天猫");
  Click("选择框_天猫旗舰店");
  EXPECT_FALSE(Enabled("选择框_淘宝"));
  EXPECT_FALSE(Enabled("选择框_金牌卖家"));
  Click("选择框_天猫");  // untick: 天猫旗舰店 still holds the other side shut
  EXPECT_FALSE(Enabled("选择框_淘宝"));
  Click("选择框_天猫旗舰店");
  EXPECT_TRUE(Enabled("选择框_淘宝"));
  EXPECT_TRUE(Enabled("选择框_金牌卖家"));
  Click("选择框_淘宝");
  EXPECT_FALSE(Enabled("选择框_天猫"));
  EXPECT_FALSE(Enabled("选择框_天猫旗舰店"));
  Click("选择框_淘宝");
  EXPECT_TRUE(Enabled("选择框_天猫"));

  // One range pair at a time, both for "佣金+支出过滤".
  ClickTab("选择夹2", 1);
  struct Case {
    const char* radio;
    bool commission, payout, days;
  };
  for (const Case& c :
       {Case{"单选框_过滤_支出过滤", false, true, false}, Case{"单选框_过滤_佣金加支出过滤", true, true, false},
        Case{"单选框_过滤_天数过滤", false, false, true}, Case{"单选框_过滤_佣金过滤", true, false, false}}) {
    Click(c.radio);
    EXPECT_EQ(Enabled("编辑框_过滤_佣金过滤"), c.commission) << c.radio;
    EXPECT_EQ(Enabled("编辑框_过滤_佣金过滤1"), c.commission) << c.radio;
    EXPECT_EQ(Enabled("编辑框_过滤_支出过滤"), c.payout) << c.radio;
    EXPECT_EQ(Enabled("编辑框_过滤_支出过滤1"), c.payout) << c.radio;
    EXPECT_EQ(Enabled("编辑框_过滤_天数过滤"), c.days) << c.radio;
    EXPECT_EQ(Enabled("编辑框_过滤_天数过滤1"), c.days) << c.radio;
  }

  // Tabs recolour the result frame; the super-search box picks the page.
  LabelControl frame(mainWindow(), "分组框4");
  EXPECT_EQ(GbkToUtf8(frame.Caption()), "过滤信息");
  EXPECT_EQ(frame.CaptionColour(), 16711680u);
  ClickTab("选择夹2", 0);
  EXPECT_EQ(GbkToUtf8(frame.Caption()), "采集信息");
  EXPECT_EQ(frame.CaptionColour(), 255u);
  Click("单选框_所有宝贝");
  ClickTab("选择夹2", 1);
  Click("选择框_是否使用超级搜索模式");
  EXPECT_EQ(FindAs<QTabWidget>("选择夹2")->currentIndex(), 2);
  ClickTab("选择夹2", 1);
  Click("选择框_是否使用超级搜索模式");  // unticked: back to page 0, not to page 1
  EXPECT_EQ(FindAs<QTabWidget>("选择夹2")->currentIndex(), 0);
}

}  // namespace
