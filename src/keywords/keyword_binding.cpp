/*
 * Wires the keyword features to their windows' controls through callbacks. The main window's
 * custom keyword list gets its buttons, file drop and menu, the small add window gets its Enter
 * and Esc keys, and the tool window gets its three tabs, double-click adders, menus and teardown.
 * Shared state goes through CurrentKeywordState, which BindCustomKeywordList recreates and gives
 * the main window. The main window must therefore be bound before any adder looks up state.main.
 * The tool window's destruction ends the workers that the window started.
 */
#include "keywords/keyword_binding.h"

#include "keywords/batch_search.h"
#include "keywords/category_harvest.h"
#include "keywords/keyword_exports.h"
#include "keywords/keyword_file_drop.h"
#include "keywords/keyword_state.h"
#include "keywords/keyword_status.h"
#include "keywords/keyword_tool_controls.h"
#include "keywords/ranking_harvest.h"
#include "keywords/suggestion_harvest.h"
#include "ui/button_control.h"
#include "ui/dialogs.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/menu_control.h"
#include "union/union_search_run.h"
#include "union/union_tab.h"

namespace {

ListControl CustomList(const Window& main) { return ListControl(main, "超级列表框_自定义关键词"); }

// "搜索它": the current row's keyword, ten pages, then what 按钮_开始搜索 does.
void SearchCurrentKeyword(const Window& main) {
  ListControl list = CustomList(main);
  const int row = list.CurrentRow();
  // With no current row or an empty keyword cell, no search starts.
  if (row < 0) return;
  const Text keyword = list.Cell(row, 1);
  if (keyword.empty()) return;
  // Fills the union search tab's keyword and page count boxes, then starts it as 按钮_开始搜索 would.
  UnionTab tab(main);
  tab.keyword.SetText(keyword);
  tab.pageCount.SetText("10");
  UnionStartClicked(tab);
}

void DeleteSelectedKeyword(ListControl list) {
  const int row = list.CurrentRow();
  if (row < 0) {
    ShowMessage(Gbk("没选中任何一项！"), Gbk("删除失败！"));
    return;
  }
  list.DeleteRow(row);
}

// A double click on a tool list adds the current row's keyword to the
// custom keyword list, with no page count. The click may be on the empty
// part of the list: the current row counts, as the list reports it.
void BindKeywordAdder(ListControl toolList, int column) {
  // The handler keeps its own copies of the list handle and the column.
  toolList.OnDoubleClick([toolList, column](int) {
    const int row = toolList.CurrentRow();
    const Text keyword = toolList.Cell(row, column);
    if (keyword.empty()) return;
    CustomList(CurrentKeywordState().main).AppendNumberedRow({keyword});
  });
}

void BindPopup(const Window& window, ListControl list, const char* menuName) {
  MenuControl menu(window, menuName);
  // The menu handle is copied into the handler; mutable because PopupAtPointer is called on that
  // copy.
  list.OnRightClick([menu](int) mutable { menu.PopupAtPointer(); });
}

// Each single worker is ended and then released. The tool runs are ended and their list emptied.
// customListFill is left alone because it serves MainWindow.
void ToolWindowDestroyed() {
  KeywordState& state = CurrentKeywordState();
  state.categoryWorker.End();
  state.categoryWorker.Release();
  state.treeWorker.End();
  state.treeWorker.Release();
  for (WorkerHandle& worker : state.toolWorkers) worker.End();
  state.toolWorkers.clear();
}

}  // namespace

void BindCustomKeywordList(const Window& main, KeywordWindowOpeners openers) {
  // The state is made afresh before anything is stored in it, so `main` belongs to the new state.
  CreateKeywordState();
  CurrentKeywordState().main = main;
  ListControl list = CustomList(main);
  ButtonControl(main, "按钮_超级关键词").OnClick(openers.openKeywordTool);
  ButtonControl(main, "按钮_增加").OnClick(openers.openCustomKeyword);
  ButtonControl(main, "按钮_删除选中").OnClick([list] { DeleteSelectedKeyword(list); });
  // Drops go to KeywordFilesDropped, which ignores anything but a single regular file.
  list.OnFilesDropped([list](const std::vector<std::string>& paths) { KeywordFilesDropped(list, paths); });

  MenuControl menu(main, "右键");
  list.OnRightClick([menu](int) mutable { menu.PopupAtPointer(); });
  menu.OnEntry("搜索它", [main] { SearchCurrentKeyword(main); });
  menu.OnEntry("全部搜索", [main] { SearchAllKeywords(main); });
  menu.OnEntry("今日关键词", [list] { FillCustomListFromRanking(list, true); });
  menu.OnEntry("一周内关键词", [list] { FillCustomListFromRanking(list, false); });
  menu.OnEntry("导入所有关键词", [list] { ExportCustomKeywords(list); });
  // Ending the fill first stops a worker that is still listing a file, or waiting for a page, from
  // adding rows after the clear.
  menu.OnEntry("全部清空", [list]() mutable {
    EndCustomListFill();
    list.DeleteAllRows();
  });
}

void BindCustomKeywordWindow(const Window& customWindow) {
  EditControl keyword(customWindow, "编辑框1");
  EditControl pageCount(customWindow, "编辑框2");
  // "增加", and Enter in the keyword box.
  const auto add = [keyword, pageCount] {
    const Text text = keyword.GetText();
    if (text.empty()) {
      ShowMessage(Gbk("输入点内容吧！"));
      return;
    }
    const Text pages = pageCount.GetText();
    CustomList(CurrentKeywordState().main).AppendNumberedRow({text, pages.empty() ? Text("1") : pages});
  };
  ButtonControl(customWindow, "按钮__增加").OnClick(add);
  keyword.OnKeyPressed([add](int key) {
    if (key == kKeyEnter) add();
  });
  // "关闭", and Esc anywhere in the window.
  Window window = customWindow;
  // Destroy is called on a copy of the window handle, hence mutable.
  ButtonControl(customWindow, "按钮__增加1").OnClick([window]() mutable { window.Destroy(); });
  window.OnKeyPressed([window](int key) mutable {
    if (key == kKeyEscape) window.Destroy();
  });
}

void BindKeywordToolWindow(const Window& toolWindow) {
  // The status bar is bound first so that runs started from this window can report on it.
  BindKeywordStatus(toolWindow);
  // Every handler captures `tool` by value. `t` is a non-const copy used only to attach the
  // handlers; both copies are handles to the same controls.
  const KeywordToolControls tool(toolWindow);
  KeywordToolControls t = tool;

  t.rankingStart.OnClick([tool] { RankingStartClicked(tool); });
  t.suggestionStart.OnClick([tool] { SuggestionStartClicked(tool); });

  // A new table, or a click on a tab, rereads both combo boxes into the category source and asks
  // again for the tree.
  auto refresh = [tool] {
    UpdateCategorySource(tool);
    RefreshCategoryTree(tool);
  };
  t.categoryTable.OnItemChosen([refresh](int) { refresh(); });
  t.pages.OnPageClicked([refresh](int) { refresh(); });
  t.tree.OnSelectionChanged([tool] { CategoryTreeSelectionChanged(tool); });
  t.pageCount.OnTextChanged([tool] { CategoryPageCountChanged(tool); });
  t.topCount.OnTextChanged([tool] { CategoryTopCountChanged(tool); });
  t.collect.OnClick([tool] { CategoryCollectClicked(tool); });

  BindKeywordAdder(t.rankingList, 1);
  BindKeywordAdder(t.suggestionList, 1);
  // The category list's keyword is in column 2 because its column 1 is the hidden "排名".
  BindKeywordAdder(t.categoryList, 2);

  // The popups and the entries below find their menus by the same names, so each list's right
  // click shows the entries bound here.
  BindPopup(toolWindow, t.rankingList, "右键");
  BindPopup(toolWindow, t.suggestionList, "右键1");
  BindPopup(toolWindow, t.categoryList, "右键2");
  MenuControl ranking(toolWindow, "右键");
  ranking.OnEntry("导出全部a", [list = t.rankingList] { ExportRankingKeywords(list); });
  ranking.OnEntry("清空", [list = t.rankingList]() mutable { list.DeleteAllRows(); });
  MenuControl suggestions(toolWindow, "右键1");
  suggestions.OnEntry("导出数据", [list = t.suggestionList] { ExportSuggestionKeywords(list); });
  suggestions.OnEntry("全部删除", [list = t.suggestionList]() mutable { list.DeleteAllRows(); });
  // "清空s" of the category list has no action.
  MenuControl category(toolWindow, "右键2");
  category.OnEntry("导出全部", [list = t.categoryList] { ExportCategoryKeywords(list); });

  Window window = toolWindow;
  // ToolWindowDestroyed runs as the window goes and ends the category, tree, ranking and
  // suggestion workers.
  window.OnAboutToBeDestroyed(ToolWindowDestroyed);
}
