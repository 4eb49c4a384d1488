// Both result lists: header sorts, picture clicks and the row menus.
#include <QHeaderView>

#include "soak/soak_driver.h"

namespace {

constexpr char kUnionList[] = "超级列表框_采集信息";
constexpr char kHighCommissionList[] = "超级列表框1";

// Pairs a result list with the main tab that shows it and the name of its row menu, so one loop
// can register sort and picture actions for both lists.
struct ListOnTab {
  const char* prefix;  // of the action names
  int tab;
  const char* list;
  const char* menu;
};

struct MenuAction {
  const char* name;
  const char* entry;
  int weight;
  bool changesRows;
};

// A header section whose middle is on screen (the list may be scrolled
// sideways, and hidden columns have no width).
bool FullyShown(ListView* view, int section) {
  const QHeaderView* header = view->horizontalHeader();
  const int size = header->sectionSize(section);
  const int middle = header->sectionViewportPosition(section) + size / 2;
  // The middle must lie strictly inside the viewport: a section at viewport position -40 with size
  // 100 has its middle at 10 and counts, while one at -60 has its middle at -10 and does not.
  return size > 0 && !header->isSectionHidden(section) && middle > 0 && middle < header->viewport()->width();
}

}  // namespace

void SoakDriver::AddResultListActions() {
  // Tab 0 shows the union list and tab 1 the high-commission list; each prefix yields action names
  // such as union.sort and hc.picture.
  static const ListOnTab lists[] = {{"union", 0, kUnionList, "右键1"}, {"hc", 1, kHighCommissionList, "右键a"}};
  for (const ListOnTab& on : lists) {
    const std::string prefix = on.prefix;
    Add(prefix + ".sort", 3, [this, on] {
      ShowMainPage(on.tab);
      auto* view = In<ListView>(Main(), on.list);
      if (!view) return false;
      std::vector<int> shown;
      for (int section = 0; section < view->model()->columnCount(); ++section)
        if (FullyShown(view, section)) shown.push_back(section);
      if (shown.empty()) return false;
      // Only sections whose middle is visible are candidates, so the click always lands on screen;
      // with no such section the action reports that it did not apply.
      real_input::ClickHeaderSection(view, shown[Pick(0, static_cast<int>(shown.size()) - 1)]);
      return true;
    });

    // A click on a row shows the item's picture.
    Add(prefix + ".picture", 4, [this, on] {
      ShowMainPage(on.tab);
      auto* view = In<ListView>(Main(), on.list);
      // A missing view counts as zero rows, so the action reports that it did not apply instead of
      // clicking.
      const int rows = view ? view->model()->rowCount() : 0;
      if (rows == 0) return false;
      real_input::ClickCell(view, Pick(0, rows - 1), 2);
      return true;
    });
  }

  static const MenuAction unionEntries[] = {
      {"union.open", "打开看看", 1, false},       {"union.copy", "复制选中", 1, false},
      {"union.tick_all", "全部选中", 1, false},   {"union.untick_all", "取消全部", 1, false},
      {"union.export", "导出", 1, false},         {"union.export_table", "导出表格...", 1, false},
      {"union.clear_list", "全部清空1", 1, true}, {"union.delete_repeated", "删除重复商品", 1, true},
  };
  static const MenuAction highCommissionEntries[] = {
      {"hc.open", "打开看看s", 1, false},      {"hc.delete_ticked", "删除选中s", 1, true},
      {"hc.tick_all", "全部选中s", 1, false},  {"hc.untick_all", "取消选中s", 1, false},
      {"hc.export", "导出全部s", 1, false},    {"hc.export_table", "导出表格...", 1, false},
      {"hc.clear_list", "清空全部s", 1, true}, {"hc.delete_repeated", "删除重复商品", 1, true},
  };
  // Each menu entry becomes its own action; it does not apply while the list is empty, so menus
  // are only exercised over rows.
  for (const MenuAction& entry : unionEntries) {
    Add(entry.name, entry.weight, [this, entry] {
      ShowMainPage(0);
      if (RowsOf(Main(), kUnionList) == 0) return false;
      return ChooseFromMenu(Main(), kUnionList, "右键1", entry.entry);
    });
  }
  for (const MenuAction& entry : highCommissionEntries) {
    Add(entry.name, entry.weight, [this, entry] {
      ShowMainPage(1);
      if (RowsOf(Main(), kHighCommissionList) == 0) return false;
      if (std::string(entry.entry) == "删除选中s") {
        // Some rows ticked by their check boxes first.
        auto* view = In<ListView>(Main(), kHighCommissionList);
        // Clicks one to three random rows 10 pixels in from the left of column 0; the same row may
        // be drawn twice and so be toggled back.
        for (int i = Pick(1, 3); i > 0 && view; --i) {
          const QRect cell = view->visualRect(view->model()->index(Pick(0, view->model()->rowCount() - 1), 0));
          if (cell.isValid()) real_input::Click(view->viewport(), QPoint(cell.left() + 10, cell.center().y()));
        }
      }
      // Removing rows changes the row count that CheckFrozen compares against, so any recorded
      // freeze of this search is dropped before such an entry.
      if (entry.changesRows) highCommissionFrozen_.reset();
      return ChooseFromMenu(Main(), kHighCommissionList, "右键a", entry.entry);
    });
  }
}
