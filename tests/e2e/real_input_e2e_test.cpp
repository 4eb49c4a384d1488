// What a person does, done the way a person does it: mouse clicks, double
// clicks, keys and typed text delivered through the window system to the
// windows on screen, and the window manager's close request. Modality, focus
// and popup menus only exist on this road (see README.md in this folder).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include "app/window_inventory.h"
#include "e2e/real_input_test.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/status_bar_control.h"

namespace {

using real_input::Key;
using real_input::RequestClose;

// The keyword tool window is a window of its own beside MainWindow: with the
// windows opened as the program opens them, it takes clicks, typed text and
// a close request, and MainWindow goes on taking input after it is gone.
TEST_F(RealInputTest, TheKeywordToolWindowTakesInputBesideMainWindow) {
  bool ran = false;
  StartAsTheProgramDoes([&] {
    ran = true;
    ASSERT_TRUE(MainWidget()->isVisible());
    Retype("编辑框_搜索内容", "连衣裙 women");
    EXPECT_EQ(TextOf("编辑框_搜索内容"), "连衣裙 women");

    QWidget* tool = OpenToolByClick();
    ASSERT_NE(tool, nullptr);
    // Kept above MainWindow by the window system, and modal to nothing.
    EXPECT_EQ(tool->windowHandle()->transientParent(), MainWidget()->windowHandle());
    EXPECT_EQ(tool->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    real_input::ClickTab(In<QTabWidget>(tool, "选择夹1"), 1);
    EXPECT_EQ(In<QTabWidget>(tool, "选择夹1")->currentIndex(), 1);
    real_input::Retype(In(tool, "编辑框_智能关键词"), Q("手机壳"));
    EXPECT_EQ(In<QLineEdit>(tool, "编辑框_智能关键词")->text(), Q("手机壳"));
    real_input::Click(In(tool, "按钮_输完点我"));
    EXPECT_TRUE(WaitUntil([&] { return Rows(tool, "超级列表框_智能关键词") > 0; }));
    EXPECT_TRUE(WaitUntil([&] { return ToolStatus().find("智能关键词获取完毕") != std::string::npos; }));

    // The title bar's close button closes it, and only it.
    EXPECT_TRUE(RequestClose(tool));
    EXPECT_TRUE(WaitUntil([] { return !FindOpenWindow(WindowKind::KeywordTool).IsOpen(); }));
    ASSERT_TRUE(MainWidget() && MainWidget()->isVisible());
    Retype("编辑框_搜索内容", "abc");
    EXPECT_EQ(TextOf("编辑框_搜索内容"), "abc");
    // And it opens again from its button.
    EXPECT_NE(OpenToolByClick(), nullptr);
  });
  EXPECT_TRUE(ran);
}

// CustomKeywordWindow is modal to MainWindow: while it is open MainWindow
// (and the tool window kept above it) ignore clicks and keys; the dialog
// itself takes typed text and clicks, and its close request gives MainWindow
// back.
TEST_F(RealInputTest, CustomKeywordWindowBlocksMainWindowWhileOpen) {
  QWidget* tool = OpenToolByClick();
  ASSERT_NE(tool, nullptr);
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    QWidget* custom = CustomWidget();
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return custom->isVisible(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), custom);

    // MainWindow: a click on a button and typed text have no effect.
    Press("按钮_删除选中");
    EXPECT_TRUE(Messages().empty());
    const std::string keyword = TextOf("编辑框_搜索内容");
    real_input::Type(In(MainWidget(), "编辑框_搜索内容"), Q("xyz"));
    EXPECT_EQ(TextOf("编辑框_搜索内容"), keyword);
    // The tool window waits with it; a close request is refused.
    EXPECT_FALSE(RequestClose(tool));
    EXPECT_TRUE(FindOpenWindow(WindowKind::KeywordTool).IsOpen());

    // The dialog takes the keyword and adds it, and stays open for more.
    real_input::Type(In(custom, "编辑框1"), Q("手机壳 x"));
    real_input::Click(In(custom, "按钮__增加"));
    real_input::Retype(In(custom, "编辑框1"), Q("连衣裙"));
    Key(custom, Qt::Key_Tab);  // the keyboard moves on to the page count
    real_input::Type(In(custom, "编辑框2"), Q("3"));
    real_input::Click(In(custom, "按钮__增加"));
    EXPECT_TRUE(custom->isVisible());
    EXPECT_TRUE(RequestClose(custom));
  });
  Press("按钮_增加");  // returns once the dialog is gone
  EXPECT_TRUE(ran);
  EXPECT_FALSE(FindOpenWindow(WindowKind::CustomKeyword).IsOpen());
  EXPECT_EQ(ListRows("超级列表框_自定义关键词"),
            (std::vector<std::vector<std::string>>{{"1", "手机壳 x", "1"}, {"2", "连衣裙", "3"}}));

  // MainWindow takes input again.
  ASSERT_EQ(ListControl(mainWindow(), "超级列表框_自定义关键词").CurrentRow(), -1);
  Press("按钮_删除选中");
  EXPECT_EQ(Messages(), std::vector<std::string>{"没选中任何一项！"});
  EXPECT_TRUE(RequestClose(tool));
}

// CustomKeywordWindow's keyboard: Enter in the keyword box does what "增加"
// does, the warning for an empty box included, and the window stays open;
// Esc closes it as "关闭" does and gives MainWindow back.
TEST_F(RealInputTest, CustomKeywordWindowTakesEnterAndEsc) {
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    QWidget* custom = CustomWidget();
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return custom->isVisible(); }));
    QWidget* keyword = In(custom, "编辑框1");
    real_input::Type(keyword, Q("手机壳 x"));
    Key(custom, Qt::Key_Return);
    real_input::Type(In(custom, "编辑框2"), Q("3"));
    real_input::Retype(keyword, Q("连衣裙"));
    Key(custom, Qt::Key_Enter);  // the keypad's
    real_input::Retype(keyword, Q(""));
    Key(custom, Qt::Key_Return);
    EXPECT_TRUE(custom->isVisible());
    EXPECT_EQ(ListRows("超级列表框_自定义关键词"),
              (std::vector<std::vector<std::string>>{{"1", "手机壳 x", "1"}, {"2", "连衣裙", "3"}}));

    Key(custom, Qt::Key_Escape);
    if (FindOpenWindow(WindowKind::CustomKeyword).IsOpen()) {
      ADD_FAILURE() << "Esc left the window open";
      RequestClose(custom);
    }
  });
  Press("按钮_增加");  // returns once the dialog is gone
  EXPECT_TRUE(ran);
  EXPECT_FALSE(FindOpenWindow(WindowKind::CustomKeyword).IsOpen());
  EXPECT_EQ(Messages(), std::vector<std::string>{"输入点内容吧！"});
  EXPECT_EQ(ListRows("超级列表框_自定义关键词").size(), 2u);

  // MainWindow takes input again.
  Press("按钮_删除选中");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"输入点内容吧！", "没选中任何一项！"}));
}

// The three keyword tools, each run from real clicks: the ranking list, the
// category tree (a heading opened by double click and by the keyboard, a
// leaf picked by a click) and its collection.
TEST_F(RealInputTest, TheKeywordToolsRunFromRealClicks) {
  QWidget* tool = OpenToolByClick();
  ASSERT_NE(tool, nullptr);

  real_input::Click(In(tool, "按钮_开始获取"));
  EXPECT_TRUE(WaitUntil([&] { return ToolStatus().find("【今日关键注上升榜】处理完毕") != std::string::npos; }));
  EXPECT_GT(Rows(tool, "超级列表框_排行榜关键词"), 0);

  auto* notebook = In<QTabWidget>(tool, "选择夹1");
  real_input::ClickTab(notebook, 2);
  auto* tree = In<QTreeWidget>(tool, "树型框1");
  ASSERT_TRUE(WaitUntil([&] { return tree->topLevelItemCount() > 1; }));
  QTreeWidgetItem* first = tree->topLevelItem(0);
  QTreeWidgetItem* second = tree->topLevelItem(1);
  ASSERT_GT(first->childCount(), 0);
  ASSERT_GT(second->childCount(), 0);

  // A double click on a heading opens it.
  real_input::DoubleClick(tree->viewport(), tree->visualItemRect(second).center());
  EXPECT_TRUE(second->isExpanded());
  // The keyboard: a click selects the first heading, the right arrow opens
  // it, the down arrow walks onto its first leaf.
  real_input::Click(tree->viewport(), tree->visualItemRect(first).center());
  EXPECT_NE(ToolStatus().find("请选择【"), std::string::npos);
  Key(tree, Qt::Key_Right);
  EXPECT_TRUE(first->isExpanded());
  Key(tree, Qt::Key_Down);
  const std::string leaf = first->child(0)->text(0).toStdString();
  const std::string name = leaf.substr(0, leaf.find('|'));
  const std::string id = leaf.substr(leaf.find('|') + 1);
  EXPECT_NE(ToolStatus().find("当前选择为【" + name + "-" + id + "】可以点击采集了"), std::string::npos);
  // And a click picks a leaf of the other heading.
  QTreeWidgetItem* picked = second->child(0);
  real_input::Click(tree->viewport(), tree->visualItemRect(picked).center());
  const std::string pickedText = picked->text(0).toStdString();
  EXPECT_NE(ToolStatus().find("当前选择为【" + pickedText.substr(0, pickedText.find('|'))), std::string::npos);

  real_input::Retype(In(tool, "编辑框_采集页数"), Q("2"));
  real_input::Click(In(tool, "按钮_分类采集"));
  EXPECT_EQ(In<QAbstractButton>(tool, "按钮_分类采集")->text(), Q("停止采集"));
  ASSERT_TRUE(WaitUntil([&] { return Rows(tool, "超级列表框_分类关键词") > 0; }));
  // Every page asked for the picked leaf.
  std::vector<std::string> pages;
  for (const auto& r : platform().Requests())
    if (r.request.target.find("&s=") != std::string::npos &&
        r.request.target.find("leafId=" + pickedText.substr(pickedText.find('|') + 1) + "&") != std::string::npos)
      pages.push_back(r.request.target);
  EXPECT_FALSE(pages.empty());
  // Its two pages in, the collection ends by itself and says so.
  EXPECT_TRUE(WaitUntil([&] { return In<QAbstractButton>(tool, "按钮_分类采集")->text() == Q("开始采集"); }));
  EXPECT_NE(ToolStatus().find("【" + pickedText.substr(0, pickedText.find('|')) + "】分类关键词采集完毕"),
            std::string::npos);
}

// A close request while the tool's runs are under way: the window goes, the
// runs end (no further request, clipboard text or row), and MainWindow goes
// on working.
TEST_F(RealInputTest, ACloseRequestEndsTheToolWindowsRuns) {
  QWidget* tool = OpenToolByClick();
  ASSERT_NE(tool, nullptr);
  real_input::ClickTab(In<QTabWidget>(tool, "选择夹1"), 2);
  auto* tree = In<QTreeWidget>(tool, "树型框1");
  ASSERT_TRUE(WaitUntil([&] { return tree->topLevelItemCount() > 0; }));
  QTreeWidgetItem* heading = tree->topLevelItem(0);
  ASSERT_GT(heading->childCount(), 0);
  tree->expandItem(heading);
  real_input::Click(tree->viewport(), tree->visualItemRect(heading->child(0)).center());

  // Every page of the ranking site now answers slowly.
  platform().SetFault("/index.php", {.kind = SampleFaultKind::Delay, .delayMs = 700});
  real_input::Retype(In(tool, "编辑框_采集页数"), Q("5"));
  real_input::Click(In(tool, "按钮_分类采集"));
  real_input::ClickTab(In<QTabWidget>(tool, "选择夹1"), 0);
  real_input::Click(In(tool, "按钮_开始获取"));
  ASSERT_TRUE(WaitUntil([&] { return platform().Requests().size() >= 3; }));

  EXPECT_TRUE(RequestClose(tool));
  EXPECT_TRUE(WaitUntil([] { return !FindOpenWindow(WindowKind::KeywordTool).IsOpen(); }));
  const size_t requests = platform().Requests().size();
  const size_t clipboardWrites = dialogs().CallsOf(RecordedDialogs::Kind::ClipboardWrite).size();
  ServeEvents(1800);
  // The replies in flight were dropped: nothing more was asked for, and the
  // collection put no page on the clipboard.
  EXPECT_EQ(platform().Requests().size(), requests);
  EXPECT_EQ(dialogs().CallsOf(RecordedDialogs::Kind::ClipboardWrite).size(), clipboardWrites);
  EXPECT_TRUE(Messages().empty());

  Retype("编辑框_搜索内容", "still here");
  EXPECT_EQ(TextOf("编辑框_搜索内容"), "still here");
}

}  // namespace
