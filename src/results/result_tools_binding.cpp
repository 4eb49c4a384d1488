/*
 * Connects the filter-page buttons, both result lists' popup menus, header sorting and a
 * status-bar row count to controls found by name on the main window. BindResultTools is the single
 * entry point. It builds one UnionTab and copies it, along with ListControl handles, into the
 * click and menu lambdas, so each handler acts on the controls as they are at click time. The menu
 * entries only forward to the list actions, the table export and the union filters. The column
 * constant given to each entry decides which cell it reads.
 */
#include "results/result_tools_binding.h"

#include "results/result_list_actions.h"
#include "results/table_export.h"
#include "results/union_list_filter.h"
#include "text/text_ops.h"
#include "ui/dialogs.h"
#include "ui/edit_control.h"
#include "ui/menu_control.h"
#include "ui/status_bar_control.h"
#include "ui/tab_control.h"
#include "ui/worker.h"
#include "union/union_tab.h"

namespace {

void KeywordFilterClicked(const UnionTab& tab) {
  // An empty keyword box does nothing; otherwise mode 1 runs straight from the click handler.
  if (EditControl(tab.main, "编辑框_过滤关键词").GetText().empty()) return;
  FilterUnionList(tab, 1);
}

void RangeFilterClicked(const UnionTab& tab) {
  // The mode is fixed at click time: 3 (days) when the days radio is ticked, otherwise 2 (amount).
  // The bounds are still reread for each item during the run.
  const int mode = tab.daysMode.IsTicked() ? 3 : 2;
  // Not kept: nothing ends a range-filter run but its own end.
  StartWorker([tab, mode](int64_t) { FilterUnionList(tab, mode); });
}

void BindUnionListMenu(const Window& main, const UnionTab& tab) {
  MenuControl menu(main, "右键1");
  ListControl list = tab.list;
  // A right click anywhere in the list pops the menu up at the pointer; the row argument is
  // ignored.
  list.OnRightClick([menu](int) mutable { menu.PopupAtPointer(); });
  menu.OnEntry("打开看看", [list] { OpenCurrentRowAddress(list, kUnionAddressColumn); });
  menu.OnEntry("复制选中", [list] { CopyCheckedAddresses(list, kUnionAddressColumn); });
  menu.OnEntry("全部选中", [list]() mutable { list.SetAllTicked(true); });
  menu.OnEntry("取消全部", [list]() mutable { list.SetAllTicked(false); });
  menu.OnEntry("导出", [list] { ExportAddressList(list, kUnionAddressColumn); });
  menu.OnEntry("全部清空1", [list]() mutable { list.DeleteAllRows(); });
  // Both menus have an entry titled "导出表格..."; each one binds its own list and its own table
  // layout.
  menu.OnEntry("导出表格...", [list] { ExportTable(list, UnionResultTable()); });
  menu.OnEntry("删除重复商品", [list] { DeleteRepeatedItems(list, kUnionItemIdColumn); });
}

void BindHighCommissionListMenu(const Window& main) {
  MenuControl menu(main, "右键a");
  ListControl list(main, "超级列表框1");
  list.OnRightClick([menu](int) mutable { menu.PopupAtPointer(); });
  menu.OnEntry("打开看看s", [list] { OpenCurrentRowAddress(list, kHighCommissionAddressColumn); });
  menu.OnEntry("删除选中s", [list]() mutable { list.DeleteTickedRows(); });
  menu.OnEntry("全部选中s", [list]() mutable { list.SetAllTicked(true); });
  menu.OnEntry("取消选中s", [list]() mutable { list.SetAllTicked(false); });
  menu.OnEntry("导出全部s", [list] { ExportAddressList(list, kHighCommissionAddressColumn); });
  menu.OnEntry("清空全部s", [list]() mutable { list.DeleteAllRows(); });
  menu.OnEntry("导出表格...", [list] { ExportTable(list, HighCommissionResultTable()); });
  menu.OnEntry("删除重复商品", [list] { DeleteRepeatedItems(list, kHighCommissionItemIdColumn); });
  // For this table the numeric columns are 0, 2 to 9, and 13 (宝贝ID, an identifier).
  list.EnableHeaderSorting(NumberColumns(HighCommissionResultTable()));
}

// For example, 25 rows gives "共 25 条".
Text RowCountText(int rows) { return Gbk("共 ") + IntToText(rows) + Gbk(" 条"); }

// The status bar's right end counts the rows of the result list on the tab
// shown, kept current as rows arrive, go or come back.
void BindRowCount(const Window& main) {
  TabControl tabs(main, "选择夹1");
  StatusBarControl bar(main, "状态条1");
  // A list's position in this vector is compared with the tab's current page, so index 0 must be
  // the union list's page and index 1 the high-commission list's.
  const std::vector<ListControl> lists = {ListControl(main, "超级列表框_采集信息"), ListControl(main, "超级列表框1")};
  for (size_t page = 0; page < lists.size(); ++page) {
    ListControl(lists[page]).OnRowCountChanged([tabs, bar, page](int rows) mutable {
      // A change on a list whose page is hidden is ignored here; `show` brings the count up to
      // date when that page is shown.
      if (tabs.CurrentPage() == static_cast<int>(page)) bar.SetPartText(2, RowCountText(rows));
    });
  }
  auto show = [lists, bar](int page) mutable {
    // A page past the two lists, or -1 when no page is current, leaves the part's text as it was.
    if (page >= 0 && page < static_cast<int>(lists.size())) bar.SetPartText(2, RowCountText(lists[page].RowCount()));
  };
  tabs.OnPageShown(show);
  // Called once here so the count is right before any page switch or row change.
  show(tabs.CurrentPage());
}

}  // namespace

void BindResultTools(const Window& main) {
  const UnionTab tab(main);
  ButtonControl(main, "按钮_一键过滤").OnClick([tab] { KeywordFilterClicked(tab); });
  ButtonControl(main, "按钮_一键去重复数据").OnClick([tab] { RangeFilterClicked(tab); });
  ButtonControl(main, "按钮_还原数据").OnClick([tab] { RestoreUnionList(tab); });
  // This button does nothing but show the message.
  ButtonControl(main, "按钮_在线获取").OnClick([] { ShowMessage(Gbk("这是别人的接口。现在失效了！")); });
  BindUnionListMenu(main, tab);
  // The union list sorts columns 0, 3 to 9, and 12 as numbers.
  ListControl(tab.list).EnableHeaderSorting(NumberColumns(UnionResultTable()));
  BindHighCommissionListMenu(main);
  BindRowCount(main);
}
