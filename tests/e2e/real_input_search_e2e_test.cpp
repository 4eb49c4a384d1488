// The two search tabs and their result lists driven through the window
// system: searches started, paused, resumed and stopped by clicks, a filter,
// a restore, a header sort and a row menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QTabWidget>

#include "e2e/real_input_test.h"
#include "text/text_ops.h"
#include "ui/list_control.h"

namespace {

constexpr char kUnionList[] = "超级列表框_采集信息";

class RealInputSearchTest : public RealInputTest {
 protected:
  std::string Caption(const char* button) { return TextOf(button); }
  size_t RequestsTo(const std::string& path) {
    size_t n = 0;
    for (const auto& r : platform().Requests()) n += r.request.target.rfind(path, 0) == 0;
    return n;
  }
  std::vector<std::string> Column(const char* list, int column) {
    std::vector<std::string> cells;
    for (const auto& row : ListRows(list)) cells.push_back(row[column]);
    return cells;
  }
  // A finished union search of `pages` pages for `keyword`, started by clicks.
  void SearchByClicks(const char* keyword, const char* pages) {
    Retype("编辑框_搜索内容", keyword);
    Retype("编辑框_搜索页数", pages);
    Press("按钮_开始搜索");
    EXPECT_EQ(Caption("按钮_开始搜索"), "停止搜索");
    ASSERT_TRUE(WaitUntil([&] { return Caption("按钮_开始搜索") == "开始搜索"; }, 15000));
  }
};

TEST_F(RealInputSearchTest, AUnionSearchRunsAndStopsFromClicks) {
  SearchByClicks("手机壳", "2");
  EXPECT_NE(StatusMessage().find("处理完毕..."), std::string::npos);
  EXPECT_EQ(RequestsTo("/items/search.json"), 2u);
  const size_t rows = ListRows(kUnionList).size();
  EXPECT_GT(rows, 40u);
  EXPECT_TRUE(In(MainWidget(), "按钮_还原数据")->isEnabled());

  // A slow search stopped by a second click on the same button.
  platform().ClearRequests();
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 500});
  Retype("编辑框_搜索页数", "5");
  Press("按钮_开始搜索");
  ASSERT_TRUE(WaitUntil([&] { return RequestsTo("/items/search.json") == 1; }));
  Press("按钮_开始搜索");
  EXPECT_EQ(Caption("按钮_开始搜索"), "开始搜索");
  EXPECT_NE(StatusMessage().find("搜索已终止！"), std::string::npos);
  const auto held = ListRows(kUnionList);
  ServeEvents(1200);
  EXPECT_EQ(ListRows(kUnionList), held);
  EXPECT_EQ(RequestsTo("/items/search.json"), 1u);
}

TEST_F(RealInputSearchTest, EnterInTheKeywordOrPageCountBoxStartsAUnionSearch) {
  Retype("编辑框_搜索内容", "手机壳");
  Retype("编辑框_搜索页数", "1");
  real_input::Key(MainWidget(), Qt::Key_Return);
  EXPECT_EQ(Caption("按钮_开始搜索"), "停止搜索");
  ASSERT_TRUE(WaitUntil([&] { return Caption("按钮_开始搜索") == "开始搜索"; }, 15000));
  EXPECT_EQ(RequestsTo("/items/search.json"), 1u);

  // From the keyword box, on a slow platform: a second Enter while the
  // search runs neither stops it nor starts another.
  platform().SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 400});
  Retype("编辑框_搜索内容", "保温杯");
  real_input::Key(MainWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Caption("按钮_开始搜索"), "停止搜索");
  real_input::Key(MainWidget(), Qt::Key_Return);
  EXPECT_EQ(Caption("按钮_开始搜索"), "停止搜索");
  ASSERT_TRUE(WaitUntil([&] { return Caption("按钮_开始搜索") == "开始搜索"; }, 15000));
  EXPECT_EQ(RequestsTo("/items/search.json"), 2u);
  EXPECT_NE(platform().Requests().back().request.target.find("q=%E4%BF%9D%E6%B8%A9%E6%9D%AF"), std::string::npos);
}

TEST_F(RealInputSearchTest, TheUnionListIsSortedFilteredRestoredAndTickedFromClicks) {
  SearchByClicks("保温杯", "2");
  const auto all = ListRows(kUnionList);
  ASSERT_GT(all.size(), 10u);
  auto* view = In<ListView>(MainWidget(), kUnionList);

  // A click on the header of "单价" sorts the rows by price as numbers.
  real_input::ClickHeaderSection(view, 7);
  std::vector<int> prices;
  for (const std::string& cell : Column(kUnionList, 7)) prices.push_back(ToInt(Utf8ToGbk(cell)));
  EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
  EXPECT_EQ(ListRows(kUnionList).size(), all.size());

  // The keyword filter, on the settings page "过滤选项", drops every title
  // holding the typed keyword.
  real_input::ClickTab(In<QTabWidget>(MainWidget(), "选择夹2"), 1);
  const std::string title = all.front()[2];
  const std::string keyword = QString::fromStdString(title).left(2).toStdString();
  Retype("编辑框_过滤关键词", keyword.c_str());
  Press("按钮_一键过滤");
  const auto kept = ListRows(kUnionList);
  EXPECT_LT(kept.size(), all.size());
  for (const auto& row : kept) EXPECT_EQ(row[2].find(keyword), std::string::npos) << row[2];

  // The restore brings every row back.
  Press("按钮_还原数据");
  EXPECT_TRUE(WaitUntil([&] { return ListRows(kUnionList).size() == all.size(); }));

  // A right click on a row opens the list's menu; its entry ticks every row.
  real_input::ClickCell(view, 1, 2, Qt::RightButton);
  auto* menu = In<QMenu>(MainWidget(), "右键1");
  ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
  ASSERT_TRUE(real_input::ClickMenuEntry(menu, Q("全部选中")));
  EXPECT_FALSE(menu->isVisible());
  ListControl list(mainWindow(), kUnionList);
  for (int row = 0; row < list.RowCount(); ++row) EXPECT_TRUE(list.IsTicked(row)) << row;
}

TEST_F(RealInputSearchTest, AHighCommissionSearchStartsPausesResumesAndStopsFromClicks) {
  real_input::ClickTab(In<QTabWidget>(MainWidget(), "选择夹1"), 1);
  ASSERT_TRUE(In(MainWidget(), "按钮_搜索a")->isVisible());
  platform().SetFault("/items/channel/qqhd.json", {.kind = SampleFaultKind::Delay, .delayMs = 400});
  Retype("编辑框_搜索内容a", "kw7");
  Press("按钮_搜索a");
  EXPECT_EQ(Caption("按钮_搜索a"), "暂停搜索");
  ASSERT_TRUE(WaitUntil([&] { return RequestsTo("/items/channel/qqhd.json") == 1; }));

  Press("按钮_搜索a");
  EXPECT_EQ(Caption("按钮_搜索a"), "恢复搜索");
  EXPECT_NE(Log().rfind("暂停搜索，点击恢复继续搜索"), std::string::npos);
  const std::string paused = Log();
  ServeEvents(900);
  EXPECT_EQ(Log(), paused);  // nothing moves while paused

  Press("按钮_搜索a");
  EXPECT_EQ(Caption("按钮_搜索a"), "暂停搜索");
  EXPECT_NE(Log().find("搜索已恢复", paused.size()), std::string::npos);

  Press("按钮_结束搜索a");
  EXPECT_EQ(Caption("按钮_搜索a"), "开始搜索");
  const std::string stopped = Log();
  EXPECT_NE(stopped.find("搜索已终止，如需开始请点击开始搜索", paused.size()), std::string::npos);
  ServeEvents(900);
  EXPECT_EQ(Log(), stopped);
}

}  // namespace
