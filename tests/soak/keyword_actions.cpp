// The custom keyword list (its dialog, its menu, dropped keyword files) and
// the keyword tool window with its three tools.
#include <QAbstractButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/window_inventory.h"
#include "soak/file_drop.h"
#include "soak/soak_driver.h"

namespace {

constexpr char kCustomList[] = "超级列表框_自定义关键词";

}  // namespace

void SoakDriver::AddCustomKeywordActions() {
  // "增加" opens the modal keyword dialog; the click returns once it is gone.
  Add("custom.dialog", 2, [this] {
    ShowMainPage(0);
    ShowPage(Main(), "选择夹2", 0);
    // The dialog is modal and Press returns only once it closes, so its steps are queued on a
    // zero-delay timer. That timer fires inside the dialog's event loop.
    QTimer::singleShot(0, [this] {
      QWidget* custom = CustomWidget();
      // If the dialog does not appear within 3 s, any found window is closed so the pending Press
      // can return.
      if (!custom || !WaitUntil([&] { return custom->isVisible(); }, 3000)) {
        ADD_FAILURE() << "the keyword dialog did not open";
        if (custom) custom->close();
        return;
      }
      for (int i = Pick(1, 2); i > 0; --i) {
        real_input::Retype(In(custom, "编辑框1"), QString::fromStdString(PickKeyword()));
        real_input::Retype(In(custom, "编辑框2"), QString::number(Pick(1, 12)));
        real_input::Click(In(custom, "按钮__增加"));
      }
      // The dialog is closed either by a window close request or by its second button.
      if (Chance(50))
        real_input::RequestClose(custom);
      else
        real_input::Click(In(custom, "按钮__增加1"));
      // A dialog still open would keep Press blocked, so it is closed here after the failure is
      // recorded.
      if (FindOpenWindow(WindowKind::CustomKeyword).IsOpen()) {
        ADD_FAILURE() << "the keyword dialog stayed open";
        custom->close();
      }
    });
    Press("按钮_增加");
    return true;
  });

  Add("custom.delete", 1, [this] {
    ShowMainPage(0);
    ShowPage(Main(), "选择夹2", 0);
    const int rows = RowsOf(Main(), kCustomList);
    // 80% of the time a random row is selected first. Otherwise delete is pressed with whatever
    // selection exists.
    if (rows > 0 && Chance(80)) real_input::ClickCell(In<ListView>(Main(), kCustomList), Pick(0, rows - 1), 1);
    Press("按钮_删除选中");
    return true;
  });

  Add("custom.drop", 2, [this] {
    ShowMainPage(0);
    ShowPage(Main(), "选择夹2", 0);
    QStringList paths{QString::fromStdString(Chance(70) ? keywordFile_ : otherKeywordFile_)};
    // Dropping two files at once is accepted but leaves the list unchanged.
    if (Chance(10)) paths << QString::fromStdString(otherKeywordFile_);  // two files at once: nothing happens
    // The drop goes to the viewport, the widget that receives a list view's drops.
    if (!DropFilesThroughWindow(In<ListView>(Main(), kCustomList)->viewport(), paths))
      ADD_FAILURE() << "the keyword list refused a dropped file";
    return true;
  });

  struct Entry {
    const char* name;
    const char* entry;
    int weight;
    bool startsSearch;
  };
  // Entries marked startsSearch act on the list's rows and are skipped when it is empty.
  static const Entry entries[] = {
      {"custom.search_it", "搜索它", 2, true},       {"custom.search_all", "全部搜索", 1, true},
      {"custom.today", "今日关键词", 1, false},      {"custom.week", "一周内关键词", 1, false},
      {"custom.export", "导入所有关键词", 1, false}, {"custom.clear_list", "全部清空", 1, false},
  };
  for (const Entry& entry : entries) {
    Add(entry.name, entry.weight, [this, entry] {
      ShowMainPage(0);
      ShowPage(Main(), "选择夹2", 0);
      if (entry.startsSearch && RowsOf(Main(), kCustomList) == 0) return false;
      // The caption is read before the menu choice, so the code can tell afterwards whether the
      // entry started a search or stopped one.
      const bool idle = CaptionOf(Main(), "按钮_开始搜索") == Q("开始搜索");
      if (!ChooseFromMenu(Main(), kCustomList, "右键", entry.entry)) return false;
      if (entry.startsSearch && idle && CaptionOf(Main(), "按钮_开始搜索") == Q("停止搜索")) {
        owner_ = Owner::Union;
        unionFrozen_.reset();
      } else if (entry.startsSearch && !idle) {
        unionFrozen_.reset();  // "搜索它" while a search runs is the stop click
        owner_ = Owner::None;
      }
      return true;
    });
  }
}

void SoakDriver::AddKeywordToolActions() {
  Add("tool.open", 1, [this] {
    // Opening is skipped while the tool window exists; a nested open would not add one.
    if (ToolWidget()) return false;
    ShowMainPage(0);
    ShowPage(Main(), "选择夹2", 0);
    return OpenToolByClick() != nullptr;
  });

  Add("tool.close", 1, [this] {
    QWidget* tool = ToolWidget();
    if (!tool) return false;
    // The action counts even when the close is refused; the refusal is only recorded.
    EXPECT_TRUE(real_input::RequestClose(tool)) << "the keyword tool window refused to close";
    return true;
  });

  // The three tools run on the tool window's pages; each opens the window
  // when it is not open.
  const auto tool = [this](int page) -> QWidget* {
    // This shared helper reuses an open tool window or opens one with a click, then turns to the
    // given page. It returns null when the window cannot be opened.
    QWidget* window = ToolWidget();
    if (!window) {
      ShowMainPage(0);
      ShowPage(Main(), "选择夹2", 0);
      window = OpenToolByClick();
    }
    if (window) ShowPage(window, "选择夹1", page);
    return window;
  };

  Add("tool.ranking", 2, [this, tool] {
    QWidget* window = tool(0);
    if (!window) return false;
    if (Chance(30)) ChooseInCombo(window, "组合框_关键词");
    real_input::Click(In(window, "按钮_开始获取"));
    return true;
  });

  Add("tool.suggest", 2, [this, tool] {
    QWidget* window = tool(1);
    if (!window) return false;
    real_input::Retype(In(window, "编辑框_智能关键词"), QString::fromStdString(PickKeyword()));
    real_input::Click(In(window, "按钮_输完点我"));
    return true;
  });

  Add("tool.category", 2, [this, tool] {
    QWidget* window = tool(2);
    if (!window) return false;
    auto* tree = In<QTreeWidget>(window, "树型框1");
    auto* button = In<QAbstractButton>(window, "按钮_分类采集");
    if (!tree || !button) return false;
    // The button toggles, so while a collection runs this action only stops it.
    if (button->text() == Q("停止采集")) {
      real_input::Click(button);
      return true;
    }
    // The action returns false, doing nothing, when the tree still has no headings after 3 s.
    if (!WaitUntil([&] { return tree->topLevelItemCount() > 0; }, 3000)) return false;
    QTreeWidgetItem* heading = tree->topLevelItem(Pick(0, tree->topLevelItemCount() - 1));
    tree->scrollToItem(heading);
    // A double click expands the heading. A leaf is clicked only when the expansion took effect
    // and the heading has children.
    if (!heading->isExpanded()) real_input::DoubleClick(tree->viewport(), tree->visualItemRect(heading).center());
    if (heading->childCount() > 0 && heading->isExpanded()) {
      QTreeWidgetItem* leaf = heading->child(Pick(0, heading->childCount() - 1));
      tree->scrollToItem(leaf);
      real_input::Click(tree->viewport(), tree->visualItemRect(leaf).center());
    }
    real_input::Retype(In(window, "编辑框_采集页数"), QString::number(Pick(1, 5)));
    real_input::Click(button);
    return true;
  });

  // "添加" moves the ticked ranking keywords into the custom list; a double
  // click on a harvested keyword adds that one.
  Add("tool.add", 1, [this, tool] {
    QWidget* window = tool(0);
    if (!window) return false;
    real_input::Click(In(window, "按钮_添加"));
    return true;
  });

  struct ToolList {
    int page;
    const char* list;
    const char* menu;
    const char* exportEntry;
    const char* clearEntry;
  };
  static const ToolList lists[] = {{0, "超级列表框_排行榜关键词", "右键", "导出全部a", "清空"},
                                   {1, "超级列表框_智能关键词", "右键1", "导出数据", "全部删除"},
                                   {2, "超级列表框_分类关键词", "右键2", "导出全部", "清空s"}};
  Add("tool.pick", 1, [this, tool] {
    // Page 0, 1 and 2 of the tool window each hold one of these lists, together with its own menu
    // and entry names.
    const ToolList& on = lists[Pick(0, 2)];
    QWidget* window = tool(on.page);
    const int rows = RowsOf(window, on.list);
    // An empty list has no row to double-click, so the action is skipped.
    if (rows == 0) return false;
    real_input::DoubleClickCell(In<ListView>(window, on.list), Pick(0, rows - 1), 1);
    return true;
  });
  Add("tool.export", 1, [this, tool] {
    const ToolList& on = lists[Pick(0, 2)];
    QWidget* window = tool(on.page);
    if (RowsOf(window, on.list) == 0) return false;
    // The action counts only when the menu entry was found and chosen.
    return ChooseFromMenu(window, on.list, on.menu, on.exportEntry);
  });
  Add("tool.clear_list", 1, [this, tool] {
    const ToolList& on = lists[Pick(0, 2)];
    QWidget* window = tool(on.page);
    if (RowsOf(window, on.list) == 0) return false;
    return ChooseFromMenu(window, on.list, on.menu, on.clearEntry);
  });
}
