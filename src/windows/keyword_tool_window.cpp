/*
 * Builds the keyword tool window at fixed pixel positions: a three-page notebook above a status
 * bar, plus three popup menus. Each page builder fills one notebook page with a group box holding
 * a source control, its buttons, a clear-first check box and a keyword list. Anchor calls record
 * how each widget follows the window as it grows. No signals are connected here. Each control
 * carries an object name by which it can be looked up, as the constructor does for the menus.
 */
#include "windows/keyword_tool_window.h"

#include "ui/qt/popup_menu.h"
#include "ui/qt/status_bar.h"
#include "ui/qt/tree_widget.h"
#include "windows/anchors.h"
#include "windows/widget_builders.h"

namespace {

// Left alignment keeps vertical centring so cell text sits mid-row; kCentre is used only by the
// suggestion list's keyword column.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
// Height of every one-line box and label. The 26-pixel buttons start 2 pixels higher, at y 20
// against 22, so both centre on y 33.
constexpr int kBoxHeight = 22;

// The function-local static is built on the first call and then shared, so all three pages' check
// boxes get their caption text from this one place.
const QString& ClearFirstCaption() {
  static const QString caption = QStringLiteral("搜索之前是否清空");
  return caption;
}

// Page "淘宝排行榜关键词": the ranking list to read and its keyword rows.
void BuildRankingPage(QWidget* page) {
  // The group fills the page, inset 3 pixels, and stretches both ways; every child below is placed
  // in the group's coordinates.
  QGroupBox* group =
      Anchor(AddGroup(page, QStringLiteral("分组框_关键词"), QStringLiteral("关键词"), QRect(3, 3, 474, 402)), kStretch,
             kStretch);
  AddLabel(group, QString(), QStringLiteral("关键词来源："), QRect(8, 22, 78, kBoxHeight));
  // Item order fixes each entry's index in the combo box.
  AddCombo(group, QStringLiteral("组合框_关键词"), {QStringLiteral("今日关注上升榜"), QStringLiteral("一周关注热门榜")},
           QRect(88, 22, 124, kBoxHeight));
  AddButton(group, QStringLiteral("按钮_开始获取"), QStringLiteral("开始获取"), QRect(218, 20, 76, 26));
  AddButton(group, QStringLiteral("按钮_添加"), QStringLiteral("添加"), QRect(298, 20, 56, 26));
  AddCheckBox(group, QStringLiteral("选择框_排行榜关键词"), ClearFirstCaption(), QRect(8, 50, 200, 20));
  // The list takes the room, its keywords the width.
  Anchor(AddList(group, QStringLiteral("超级列表框_排行榜关键词"),
                 {{QStringLiteral("序号"), 45, kLeft},
                  {QStringLiteral("关键词"), 120, kLeft},
                  {QStringLiteral("关注指数"), 100, kLeft},
                  {QStringLiteral("升降位次"), 100, kLeft},
                  {QStringLiteral("升价幅度"), 100, kLeft}},
                 false, QRect(8, 74, 458, 320), QStringLiteral("排行榜关键词列表")),
         kStretch, kStretch)
      ->GrowColumnWithList(1);
}

// Page "淘宝智能关键词": one keyword and its completions.
void BuildSuggestionPage(QWidget* page) {
  QGroupBox* group =
      Anchor(AddGroup(page, QStringLiteral("分组框_智能联想"), QStringLiteral("智能联想"), QRect(3, 3, 474, 402)),
             kStretch, kStretch);
  AddLabel(group, QString(), QStringLiteral("输入关键词："), QRect(8, 22, 78, kBoxHeight));
  AddEdit(group, QStringLiteral("编辑框_智能关键词"), QStringLiteral("牛逼"), QRect(88, 22, 150, kBoxHeight));
  AddButton(group, QStringLiteral("按钮_输完点我"), QStringLiteral("输完点我"), QRect(244, 20, 80, 26));
  AddCheckBox(group, QStringLiteral("选择框_智能"), ClearFirstCaption(), QRect(8, 50, 200, 20));
  // Column 1, counted from zero, is the keyword column, so the list's extra width goes to the
  // keywords while the 50-pixel number column stays fixed.
  Anchor(AddList(group, QStringLiteral("超级列表框_智能关键词"),
                 {{QStringLiteral("序号"), 50, kLeft}, {QStringLiteral("关键词"), 400, kCentre}}, false,
                 QRect(8, 74, 458, 320), QStringLiteral("智能联想关键词列表")),
         kStretch, kStretch)
      ->GrowColumnWithList(1);
}

// Page "淘宝分类关键词": table and data source, the sub-category tree on the
// left, the collection settings and the keyword rows on the right.
void BuildCategoryPage(QWidget* page) {
  QGroupBox* group =
      Anchor(AddGroup(page, QStringLiteral("分组框_分类关键词"), QStringLiteral("分类关键词"), QRect(3, 3, 474, 402)),
             kStretch, kStretch);
  AddLabel(group, QString(), QStringLiteral("分类选择："), QRect(8, 22, 66, kBoxHeight));
  AddCombo(group, QStringLiteral("组合框_分类选择"),
           {QStringLiteral("服饰"), QStringLiteral("数码家电"), QStringLiteral("化妆品"), QStringLiteral("母婴"),
            QStringLiteral("食品"), QStringLiteral("文体"), QStringLiteral("家居"), QStringLiteral("车玩具宠物等")},
           QRect(76, 22, 118, kBoxHeight));
  AddLabel(group, QString(), QStringLiteral("数据来源："), QRect(204, 22, 66, kBoxHeight));
  AddCombo(group, QStringLiteral("组合框_数据来源"),
           {QStringLiteral("销售上升榜"), QStringLiteral("销售热门排行"), QStringLiteral("搜索上升榜"),
            QStringLiteral("搜索热门排行"), QStringLiteral("品牌上升榜"), QStringLiteral("品牌热门排行")},
           QRect(272, 22, 130, kBoxHeight));

  // The tree and the list side by side share the growth in width in
  // proportion to their widths; the settings over the list move with the
  // tree's right edge.
  constexpr double kTreeShare = ShareOf(170, 280);
  // Both ends of the span sit at the tree's share, so these controls ride the boundary between
  // tree and list: they shift as the tree's right edge does and never widen.
  const Follow rightOfTree = Share(kTreeShare, kTreeShare);

  // The tree is built by hand rather than through a helper, so its name, accessible name and
  // geometry are each set here.
  auto* tree = new TreeWidget(group);
  tree->setObjectName(QStringLiteral("树型框1"));
  tree->setAccessibleName(QStringLiteral("分类树"));
  tree->setHeaderHidden(true);
  // At 170 wide from x 8, the tree ends at 178. The settings and the list start at 186, leaving an
  // 8-pixel gap. The tree's 170 and the list's 280 are the widths passed to ShareOf.
  tree->setGeometry(8, 52, 170, 342);
  // The tree takes the span from 0 to kTreeShare of the growth and the list the span from
  // kTreeShare to 1. The two spans meet at one point, so as the window widens they neither overlap
  // nor leave a gap.
  Anchor(tree, Share(0, kTreeShare), kStretch);

  Anchor(AddLabel(group, QString(), QStringLiteral("采集页："), QRect(186, 52, 52, kBoxHeight)), rightOfTree, kStay);
  Anchor(AddNumberEdit(group, QStringLiteral("编辑框_采集页数"), QStringLiteral("1"), NumberInputMode::WholeNumber,
                       QRect(240, 52, 40, kBoxHeight)),
         rightOfTree, kStay);
  Anchor(AddLabel(group, QString(), QStringLiteral("采集前："), QRect(290, 52, 52, kBoxHeight)), rightOfTree, kStay);
  Anchor(AddNumberEdit(group, QStringLiteral("编辑框_前几名"), QStringLiteral("5"), NumberInputMode::WholeNumber,
                       QRect(344, 52, 40, kBoxHeight)),
         rightOfTree, kStay);
  Anchor(AddLabel(group, QString(), QStringLiteral("名"), QRect(388, 52, 20, kBoxHeight)), rightOfTree, kStay);
  Anchor(AddButton(group, QStringLiteral("按钮_分类采集"), QStringLiteral("开始采集"), QRect(186, 80, 80, 26)),
         rightOfTree, kStay);
  Anchor(AddCheckBox(group, QStringLiteral("选择框_分类的"), ClearFirstCaption(), QRect(274, 83, 192, 20)), rightOfTree,
         kStay);
  // The keyword column is index 2, because the two 排名 columns take indices 0 and 1, the second
  // with zero width.
  Anchor(AddList(group, QStringLiteral("超级列表框_分类关键词"),
                 {{QStringLiteral("排名"), 45, kLeft},
                  {QStringLiteral("排名"), 0, kLeft},
                  {QStringLiteral("关键词"), 80, kLeft},
                  {QStringLiteral("参考价"), 50, kLeft},
                  {QStringLiteral("成交指数"), 60, kLeft},
                  {QStringLiteral("升降位次"), 60, kLeft}},
                 false, QRect(186, 112, 280, 282), QStringLiteral("分类关键词列表")),
         Share(kTreeShare, 1), kStretch)
      ->GrowColumnWithList(2);
}

}  // namespace

KeywordToolWindow::KeywordToolWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("KeywordToolWindow"));
  setWindowTitle(QStringLiteral("超级关键词"));
  // The default size, and the smallest: the window grows, and each page's
  // group and its list (the tree too) take the room.
  MakeGrowable(this, QSize(488, 464));

  // The notebook spans x 2 to 486 and y 2 to 438 of the 488 by 464 window; the status bar fills
  // the 24 pixels from y 440 down.
  QTabWidget* notebook =
      Anchor(AddTabs(this, QStringLiteral("选择夹1"), QRect(2, 2, 484, 436), QStringLiteral("关键词来源")), kStretch,
             kStretch);
  // Pages are added in this order, so tab indices 0, 1 and 2 are the ranking, suggestion and
  // category pages.
  BuildRankingPage(AddPage(notebook, QStringLiteral("淘宝排行榜关键词")));
  BuildSuggestionPage(AddPage(notebook, QStringLiteral("淘宝智能关键词")));
  BuildCategoryPage(AddPage(notebook, QStringLiteral("淘宝分类关键词")));

  auto* status = new TwoPartStatusBar(this, 40);
  status->setObjectName(QStringLiteral("状态条1"));
  status->setAccessibleName(QStringLiteral("状态栏"));
  status->setGeometry(0, 440, 488, 24);
  // The bar stretches in width and moves down, keeping its 24-pixel height at the window's bottom
  // edge.
  Anchor(status, kStretch, kMove);

  BuildPopupMenu(this, QStringLiteral("右键"), {QStringLiteral("导出全部a"), QStringLiteral("清空")});
  BuildPopupMenu(this, QStringLiteral("右键1"), {QStringLiteral("导出数据"), QStringLiteral("全部删除")});
  BuildPopupMenu(this, QStringLiteral("右键2"), {QStringLiteral("导出全部"), QStringLiteral("清空s")});
  // findChild finds the menus by the object names BuildPopupMenu was just given. These lines must
  // therefore follow the builds and repeat those names exactly.
  findChild<QMenu*>(QStringLiteral("右键"))->setAccessibleName(QStringLiteral("排行榜关键词菜单"));
  findChild<QMenu*>(QStringLiteral("右键1"))->setAccessibleName(QStringLiteral("智能联想关键词菜单"));
  findChild<QMenu*>(QStringLiteral("右键2"))->setAccessibleName(QStringLiteral("分类关键词菜单"));
}
