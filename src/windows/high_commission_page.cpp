// The "高佣金【单板】" page: the settings notebook 选择夹3 and the group
// "商品图片" on the left; the result list, the search row under it and the
// output log (group "输出区") on the right.
//
// Fixed positions sized for the program's 9-point font, rows of boxes 22
// pixels high on a 26-pixel pitch.
//
// As the window grows, the result list and the output log share the room in
// height in proportion to their heights, the search row between them moves
// with the list's bottom edge, and all three take the room in width; the
// settings and the picture stay.
#include "windows/anchors.h"
#include "windows/main_window.h"
#include "windows/widget_builders.h"

namespace {

// The range and count boxes accept whole numbers only.
constexpr NumberInputMode kWholeNumber = NumberInputMode::WholeNumber;
constexpr int kBoxHeight = 22;
constexpr int kTickHeight = 20;
constexpr int kPitch = 26;
// Captions take x 6 to 72 and boxes start at x 74, just right of them.
constexpr int kLabelX = 6;
constexpr int kLabelWidth = 66;
constexpr int kBoxX = 74;
constexpr int kBoxWidth = 50;

// There are fourteen columns. Index 12 (图片地址) has zero width, so it holds data without taking
// room, and index 10 is 商品信息.
std::vector<ListColumn> HighCommissionColumns() {
  return {
      {QStringLiteral("序号"), 50},     {QStringLiteral("店铺名"), 200},  {QStringLiteral("商品价格"), 70},
      {QStringLiteral("佣金"), 50},     {QStringLiteral("比率"), 50},     {QStringLiteral("剩余天数"), 70},
      {QStringLiteral("通用比率"), 70}, {QStringLiteral("月销"), 50},     {QStringLiteral("月支出"), 55},
      {QStringLiteral("月推广"), 55},   {QStringLiteral("商品信息"), 70}, {QStringLiteral("宝贝地址"), 65},
      {QStringLiteral("图片地址"), 0},  {QStringLiteral("宝贝ID"), 70},
  };
}

// The sort orders in the order of the code table that maps them to sortCode.
QStringList SortOrders() {
  // The order must match the code table, because the chosen index is the lookup key; inserting an
  // item would shift every later code.
  return {QStringLiteral("默认排序"),           QStringLiteral("价格高到低"),
          QStringLiteral("价格低到高"),         QStringLiteral("销量"),
          QStringLiteral("收入比率"),           QStringLiteral("月推广量"),
          QStringLiteral("月支出佣金"),         QStringLiteral("活动开始时间"),
          QStringLiteral("活动剩余时间长到短"), QStringLiteral("活动剩余时间短到长")};
}

// "收入比率：" [lower] "%-" [upper] "%" on one row.
void AddRangeRow(QWidget* page, int y, const QString& caption, const QString& lowerName, const QString& between,
                 const QString& upperName, const QString& after) {
  // Across the row: the lower box spans x 74 to 124, the middle text starts at 126, the upper box
  // spans 154 to 204 and the unit ends at 226. The row therefore fits the 248-pixel notebook.
  QLabel* label = AddLabel(page, QString(), caption, QRect(kLabelX, y, kLabelWidth, kBoxHeight));
  QLineEdit* lower = AddNumberEdit(page, lowerName, QString(), kWholeNumber, QRect(kBoxX, y, kBoxWidth, kBoxHeight));
  AddLabel(page, QString(), between, QRect(kBoxX + kBoxWidth + 2, y, 26, kBoxHeight));
  QLineEdit* upper =
      AddNumberEdit(page, upperName, QString(), kWholeNumber, QRect(kBoxX + kBoxWidth + 30, y, kBoxWidth, kBoxHeight));
  AddLabel(page, QString(), after, QRect(kBoxX + 2 * kBoxWidth + 32, y, 20, kBoxHeight));
  NameByLabel(lower, label);
  // The upper box is named after the same caption with " 上限" added, which keeps the two names
  // apart.
  NameByLabel(upper, label, QStringLiteral(" 上限"));
}

void BuildSearchSettings(QWidget* page) {
  // Rows step by kPitch from y 8: sales at 8, income rate at 34, price at 60 and sort at 86. The
  // tick rows start 6 pixels lower, at 118 and then 142.
  int y = 8;
  QLabel* sales = AddLabel(page, QString(), QStringLiteral("月销量："), QRect(kLabelX, y, kLabelWidth, kBoxHeight));
  NameByLabel(AddNumberEdit(page, QStringLiteral("编辑框_月销量a"), QString(), kWholeNumber,
                            QRect(kBoxX, y, kBoxWidth, kBoxHeight)),
              sales);
  AddLabel(page, QString(), QStringLiteral("笔及以上"), QRect(kBoxX + kBoxWidth + 4, y, 70, kBoxHeight));
  y += kPitch;
  AddRangeRow(page, y, QStringLiteral("收入比率："), QStringLiteral("编辑框__收入小a"), QStringLiteral("%-"),
              QStringLiteral("编辑框_收入大a"), QStringLiteral("%"));
  y += kPitch;
  AddRangeRow(page, y, QStringLiteral("价格："), QStringLiteral("编辑框_价格小a"), QStringLiteral("元-"),
              QStringLiteral("编辑框_价格大a"), QStringLiteral("元"));
  y += kPitch;
  QLabel* sort = AddLabel(page, QString(), QStringLiteral("排序："), QRect(kLabelX, y, kLabelWidth, kBoxHeight));
  NameByLabel(AddCombo(page, QStringLiteral("组合框1a"), SortOrders(), QRect(kBoxX, y, 150, kBoxHeight)), sort);
  y += kPitch + 6;
  AddCheckBox(page, QStringLiteral("选择框_淘宝a"), QStringLiteral("淘宝"), QRect(kLabelX, y, 80, kTickHeight));
  AddCheckBox(page, QStringLiteral("选择框_金牌卖家a"), QStringLiteral("金牌卖家"), QRect(110, y, 100, kTickHeight));
  y += kTickHeight + 4;
  AddCheckBox(page, QStringLiteral("选择框_天猫a"), QStringLiteral("天猫"), QRect(kLabelX, y, 80, kTickHeight));
  AddCheckBox(page, QStringLiteral("选择框_天猫旗舰a"), QStringLiteral("天猫旗舰"), QRect(110, y, 100, kTickHeight));
}

void BuildFilterOptions(QWidget* page) {
  // 天数过滤 starts checked, matching the initial caption "天数过滤：" of the bound row below.
  AddRadio(page, QStringLiteral("单选框_过滤_天数过滤a"), QStringLiteral("天数过滤"),
           QRect(kLabelX, 6, 96, kTickHeight))
      ->setChecked(true);
  AddRadio(page, QStringLiteral("单选框_过滤_佣金过滤a"), QStringLiteral("佣金过滤"), QRect(120, 6, 96, kTickHeight));
  AddRadio(page, QStringLiteral("单选框_过滤_月支出过滤a"), QStringLiteral("月支出过滤"),
           QRect(kLabelX, 28, 106, kTickHeight));
  AddRadio(page, QStringLiteral("单选框_过滤_月推广过滤a"), QStringLiteral("月推广过滤"),
           QRect(120, 28, 106, kTickHeight));
  AddRadio(page, QStringLiteral("单选框_过滤_关键词过滤a"), QStringLiteral("关键词过滤"),
           QRect(kLabelX, 50, 106, kTickHeight));

  const int y = 76;
  AddLabel(page, QStringLiteral("标签_过滤a"), QStringLiteral("天数过滤："),
           QRect(kLabelX, y, kLabelWidth + 6, kBoxHeight));
  // The lower box spans x 80 to 144, "至" sits at 146 and the upper box spans 166 to 230.
  QLineEdit* lower = AddNumberEdit(page, QStringLiteral("编辑框_过滤_小a"), QString(), kWholeNumber,
                                   QRect(kBoxX + 6, y, kBoxWidth + 14, kBoxHeight));
  AddLabel(page, QString(), QStringLiteral("至"), QRect(kBoxX + kBoxWidth + 22, y, 18, kBoxHeight));
  QLineEdit* upper = AddNumberEdit(page, QStringLiteral("编辑框_过滤_大a"), QString(), kWholeNumber,
                                   QRect(kBoxX + kBoxWidth + 42, y, kBoxWidth + 14, kBoxHeight));
  // Both boxes get their accessible names directly, because their visible caption is the named
  // label above rather than one passed to NameByLabel.
  lower->setAccessibleName(QStringLiteral("过滤下限"));
  upper->setAccessibleName(QStringLiteral("过滤上限"));

  AddLabel(page, QString(), QStringLiteral("关键词（每行一个，或用|分隔）："), QRect(kLabelX, 104, 230, kTickHeight));
  AddMultiLineEdit(page, QStringLiteral("编辑框_关键词a"), false, QRect(kLabelX, 126, 230, 110),
                   QStringLiteral("过滤关键词"));
  AddButton(page, QStringLiteral("按钮_开始过滤a"), QStringLiteral("开始过滤"), QRect(kLabelX, 244, 110, 26));
  AddButton(page, QStringLiteral("按钮_数据复位a"), QStringLiteral("数据复位"), QRect(126, 244, 110, 26));
}

}  // namespace

void BuildHighCommissionPage(QWidget* page) {
  // The notebook occupies (3,3) to 251 by 313, and the picture group below it starts at y 315, so
  // the left column ends at 489.
  QTabWidget* settings =
      AddTabs(page, QStringLiteral("选择夹3"), QRect(3, 3, 248, 310), QStringLiteral("高佣金搜索设置"));
  BuildSearchSettings(AddPage(settings, QStringLiteral("搜索设置")));
  BuildFilterOptions(AddPage(settings, QStringLiteral("过滤选项")));

  QGroupBox* pictures =
      AddGroup(page, QStringLiteral("分组框_商品图片"), QStringLiteral("商品图片"), QRect(3, 315, 248, 174));
  AddPicture(pictures, QStringLiteral("图片框1a"), QRect(20, 18, 207, 152), QStringLiteral("商品图片"));

  // The list (330 high) and the output group (121 high) split the height growth in proportion,
  // 330/451 ≈ 0.73 to the list. With 100 more pixels of height, the list grows by 73, the search
  // row moves down 73, and the output group moves down 73 and grows 27.
  constexpr double kListShare = ShareOf(330, 121);
  // Both edges of the search row move by the list's share, so the row keeps its height and stays
  // just under the list.
  const Follow underList = Share(kListShare, kListShare);

  // The goods' titles (商品信息) take the width the list gains.
  Anchor(AddResultList(page, QStringLiteral("超级列表框1"), HighCommissionColumns(), QRect(254, 3, 747, 330),
                       QStringLiteral("高佣金商品列表")),
         kStretch, Share(0, kListShare))
      ->GrowColumnWithList(10);

  // Anchored horizontally with kStay, the caption keeps its place at the left of the row.
  QLabel* keyword = Anchor(AddLabel(page, QString(), QStringLiteral("搜索内容："), QRect(258, 339, 66, kBoxHeight)),
                           kStay, underList);
  QLineEdit* box =
      Anchor(AddEdit(page, QStringLiteral("编辑框_搜索内容a"), QString(), QRect(326, 339, 455, kBoxHeight)), kStretch,
             underList);
  NameByLabel(box, keyword);
  // Both buttons keep their size and move right by the full width growth. Because the search box
  // stretches by the same amount, they stay at the row's right end.
  Anchor(AddButton(page, QStringLiteral("按钮_搜索a"), QStringLiteral("开始搜索"), QRect(789, 337, 100, 26)), kMove,
         underList);
  Anchor(AddButton(page, QStringLiteral("按钮_结束搜索a"), QStringLiteral("终止搜索"), QRect(897, 337, 100, 26)), kMove,
         underList);

  // Its top follows the list's bottom share and its bottom goes with the page, so the group takes
  // the remaining height.
  QGroupBox* output =
      Anchor(AddGroup(page, QStringLiteral("分组框_输出区"), QStringLiteral("输出区"), QRect(254, 368, 747, 121)),
             kStretch, Share(kListShare, 1));
  // The log fills its group. The group has its own default size from being anchored, so the log
  // follows that growth.
  Anchor(
      AddMultiLineEdit(output, QStringLiteral("编辑框_输出"), true, QRect(4, 19, 739, 98), QStringLiteral("输出日志")),
      kStretch, kStretch);
}
