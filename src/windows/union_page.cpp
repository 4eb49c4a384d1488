// The "淘宝" page: the settings notebook 选择夹2 on the left (pages
// "普通搜索设置", "过滤选项" and "超级搜索设置"), the result list in 分组框4 on
// the right, and the work area (group "工作区") below the list.
//
// Everything sits at fixed positions sized for the program's 9-point font:
// captions are read in full, nothing overlaps. Rows of boxes are 22 pixels
// high on a 24-pixel pitch, rows of check boxes 20 pixels high.
//
// As the window grows, the result list takes the room in both directions
// and the work area moves down with its bottom edge; the settings notebook
// grows in height only, for its custom keyword list.
#include <QTabBar>

#include "windows/anchors.h"
#include "windows/main_window.h"
#include "windows/widget_builders.h"

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr NumberInputMode kAsTyped = NumberInputMode::AsTyped;

// Colour values as the program writes them (0x00BBGGRR).
constexpr uint32_t kRed = 255;
constexpr uint32_t kBlue = 16711680;

constexpr int kBoxHeight = 22;
constexpr int kTickHeight = 20;
// Inside a settings group (238 wide): labels, boxes and what follows them.
constexpr int kLabelX = 8;
constexpr int kLabelWidth = 62;
constexpr int kBoxX = 72;
constexpr int kBoxWidth = 64;
constexpr int kAfterBoxX = 140;
constexpr int kUpperBoxX = 156;

std::vector<ListColumn> UnionResultColumns() {
  return {
      {QStringLiteral("ID"), 50, kLeft},         {QStringLiteral("店主名"), 80, kCentre},
      {QStringLiteral("商品标题"), 80, kCentre}, {QStringLiteral("推广ID"), 55, kCentre},
      {QStringLiteral("月推广量"), 60, kCentre}, {QStringLiteral("支出佣金"), 70, kCentre},
      {QStringLiteral("销量"), 50, kCentre},     {QStringLiteral("单价"), 50, kCentre},
      {QStringLiteral("佣金"), 50, kCentre},     {QStringLiteral("佣金比率"), 80, kCentre},
      {QStringLiteral("宝贝地址"), 60, kCentre}, {QStringLiteral("图片网址"), 0, kLeft},
      {QStringLiteral("天数"), 50, kLeft},
  };
}

std::vector<ListColumn> CustomKeywordColumns() {
  return {{QStringLiteral("ID"), 40, kLeft},
          {QStringLiteral("自定义关键词"), 150, kCentre},
          {QStringLiteral("页数"), 0, kLeft}};
}

// The theme, sort, seller level, picture and region drop-downs are built
// empty: their items come from the code tables of the union search, which
// fill them when the tab is bound.

struct RangeBoxes {
  QLineEdit* from;
  QLineEdit* to;
};

// "caption：[from] → [to]": a lower and an upper bound, both typed as numbers
// and kept as typed.
RangeBoxes AddRangeRow(QWidget* group, int y, const QString& caption, const QString& fromName, const QString& toName,
                       const QString& fromText, const QString& toText) {
  QLabel* label = AddLabel(group, QString(), caption, QRect(kLabelX, y, kLabelWidth, kBoxHeight));
  QLineEdit* from = AddNumberEdit(group, fromName, fromText, kAsTyped, QRect(kBoxX, y, kBoxWidth, kBoxHeight));
  AddLabel(group, QString(), QStringLiteral("→"), QRect(kAfterBoxX, y, 12, kBoxHeight))->setAlignment(kCentre);
  QLineEdit* to = AddNumberEdit(group, toName, toText, kAsTyped, QRect(kUpperBoxX, y, kBoxWidth, kBoxHeight));
  NameByLabel(from, label, QStringLiteral("（最低）"));
  NameByLabel(to, label, QStringLiteral("（最高）"));
  return {from, to};
}

// "caption：[box] unit": one bound of the super search.
void AddBoundRow(QWidget* group, int y, const QString& caption, const QString& name, const QString& text,
                 const QString& unit) {
  AddLabel(group, QString(), caption, QRect(kLabelX, y, kLabelWidth, kBoxHeight));
  AddNumberEdit(group, name, text, kAsTyped, QRect(kBoxX, y, kBoxWidth, kBoxHeight));
  AddLabel(group, QString(), unit, QRect(kAfterBoxX, y, 90, kBoxHeight));
}

QComboBox* AddLabelledCombo(QWidget* parent, const QRect& labelArea, const QString& caption, const QString& name,
                            const QStringList& items, const QRect& comboArea) {
  AddLabel(parent, QString(), caption, labelArea);
  return AddCombo(parent, name, items, comboArea);
}

// The custom keyword list at the bottom of "普通搜索设置" and its three
// buttons. Keyword files dropped on the list are taken by the keyword tools.
// The list takes the page's growth in height, the buttons stay under it.
void BuildCustomKeywordArea(QWidget* page) {
  Anchor(AddList(page, QStringLiteral("超级列表框_自定义关键词"), CustomKeywordColumns(), false,
                 QRect(4, 288, 234, 136), QStringLiteral("自定义关键词列表")),
         kStay, kStretch)
      ->GrowColumnWithList(1);
  Anchor(AddButton(page, QStringLiteral("按钮_超级关键词"), QStringLiteral("超级关键词"), QRect(4, 428, 84, 26)), kStay,
         kMove);
  Anchor(AddButton(page, QStringLiteral("按钮_增加"), QStringLiteral("增加"), QRect(92, 428, 70, 26)), kStay, kMove);
  Anchor(AddButton(page, QStringLiteral("按钮_删除选中"), QStringLiteral("删除选中"), QRect(166, 428, 72, 26)), kStay,
         kMove);
}

// Page "普通搜索设置": the scope, the theme and its categories, sorting and
// seller credit, the group "通用设置", and the custom keyword list at the
// bottom.
void BuildOrdinarySettings(QWidget* page) {
  AddLabel(page, QString(), QStringLiteral("采集范围："), QRect(6, 5, 62, kTickHeight));
  AddRadio(page, QStringLiteral("单选框_所有宝贝"), QStringLiteral("淘宝联盟"), QRect(70, 5, 80, kTickHeight))
      ->setChecked(true);
  AddRadio(page, QStringLiteral("单选框_根据主题"), QStringLiteral("根据主题"), QRect(156, 5, 80, kTickHeight));

  const struct {
    const char* caption;
    const char* name;
    QStringList items;
    bool enabled;
  } combos[] = {
      {"采集主题：", "组合框_采集主题", {}, false},
      {"商品类目：", "组合框_商品类目", {QStringLiteral("默认")}, false},
      {"排序方式：", "组合框_排序方式", {}, true},
      {"卖家信用：", "组合框_卖家信用", {}, true},
  };
  int y = 29;
  for (const auto& combo : combos) {
    AddLabelledCombo(page, QRect(6, y, 62, kBoxHeight), QString::fromUtf8(combo.caption), QString::fromUtf8(combo.name),
                     combo.items, QRect(70, y, 168, kBoxHeight))
        ->setEnabled(combo.enabled);
    y += 24;
  }

  QGroupBox* common =
      AddGroup(page, QStringLiteral("分组框_通用设置"), QStringLiteral("通用设置"), QRect(3, 127, 238, 156));
  AddRangeRow(common, 20, QStringLiteral("收入比例："), QStringLiteral("编辑框_收入比例"),
              QStringLiteral("编辑框_收入比例1"), QString(), QString());
  AddRangeRow(common, 44, QStringLiteral("销售价格："), QStringLiteral("编辑框_销售价格"),
              QStringLiteral("编辑框_销售价格1"), QString(), QString());
  AddLabel(common, QString(), QStringLiteral("月销量笔："), QRect(kLabelX, 68, kLabelWidth, kBoxHeight));
  AddNumberEdit(common, QStringLiteral("编辑框_月销几笔"), QString(), kAsTyped,
                QRect(kBoxX, 68, kBoxWidth, kBoxHeight));
  AddCheckBox(common, QStringLiteral("选择框_包邮"), QStringLiteral("包邮"), QRect(156, 69, 70, kTickHeight));
  AddCheckBox(common, QStringLiteral("选择框_定向计划"), QStringLiteral("定向计划"), QRect(8, 93, 88, kTickHeight));
  AddCheckBox(common, QStringLiteral("选择框_成交转化率高"), QStringLiteral("成交高于兴业均值"),
              QRect(100, 93, 132, kTickHeight));
  // The mall boxes on the left, the marketplace boxes on the right: in theme
  // scope each side closes the other.
  AddCheckBox(common, QStringLiteral("选择框_天猫旗舰店"), QStringLiteral("天猫旗舰店"),
              QRect(8, 113, 88, kTickHeight));
  AddCheckBox(common, QStringLiteral("选择框_金牌卖家"), QStringLiteral("金牌卖家"), QRect(100, 113, 88, kTickHeight))
      ->setEnabled(false);
  AddCheckBox(common, QStringLiteral("选择框_天猫"), QStringLiteral("天猫"), QRect(8, 133, 88, kTickHeight))
      ->setEnabled(false);
  AddCheckBox(common, QStringLiteral("选择框_淘宝"), QStringLiteral("淘宝"), QRect(100, 133, 88, kTickHeight))
      ->setEnabled(false);

  BuildCustomKeywordArea(page);
}

// Page "过滤选项": the keyword filter and the commission, payout and day
// ranges with the restore button.
void BuildFilterOptions(QWidget* page) {
  QGroupBox* keywords = AddGroup(page, QStringLiteral("分组框_过滤关键词"), QStringLiteral("过滤关键词【一行一个】"),
                                 QRect(3, 4, 238, 230));
  AddMultiLineEdit(keywords, QStringLiteral("编辑框_过滤关键词"), false, QRect(6, 20, 226, 148),
                   QStringLiteral("过滤关键词"));
  AddLabel(keywords, QStringLiteral("标签_更新时间"), QStringLiteral("更新时间"), QRect(8, 172, 104, kTickHeight));
  AddLabel(keywords, QStringLiteral("标签_关键词数量"), QStringLiteral("关键词数量"),
           QRect(120, 172, 110, kTickHeight));
  AddButton(keywords, QStringLiteral("按钮_一键过滤"), QStringLiteral("一键过滤关键词"), QRect(6, 196, 112, 28));
  AddButton(keywords, QStringLiteral("按钮_在线获取"), QStringLiteral("在线获取"), QRect(122, 196, 110, 28));

  QGroupBox* ranges =
      AddGroup(page, QStringLiteral("分组框_佣金支出过滤"), QStringLiteral("佣金支出过滤"), QRect(3, 238, 238, 180));
  AddRadio(ranges, QStringLiteral("单选框_过滤_佣金过滤"), QStringLiteral("佣金过滤"), QRect(8, 20, 112, kTickHeight))
      ->setChecked(true);
  AddRadio(ranges, QStringLiteral("单选框_过滤_支出过滤"), QStringLiteral("支出过滤"),
           QRect(124, 20, 108, kTickHeight));
  AddRadio(ranges, QStringLiteral("单选框_过滤_佣金加支出过滤"), QStringLiteral("佣金+支出过滤"),
           QRect(8, 42, 112, kTickHeight));
  AddRadio(ranges, QStringLiteral("单选框_过滤_天数过滤"), QStringLiteral("天数过滤"),
           QRect(124, 42, 108, kTickHeight));
  const QString lower = QStringLiteral("38");
  const QString upper = QStringLiteral("98");
  AddRangeRow(ranges, 66, QStringLiteral("佣金过滤："), QStringLiteral("编辑框_过滤_佣金过滤"),
              QStringLiteral("编辑框_过滤_佣金过滤1"), lower, upper);
  const RangeBoxes payout =
      AddRangeRow(ranges, 90, QStringLiteral("支出过滤："), QStringLiteral("编辑框_过滤_支出过滤"),
                  QStringLiteral("编辑框_过滤_支出过滤1"), lower, upper);
  const RangeBoxes days = AddRangeRow(ranges, 114, QStringLiteral("天数过滤："), QStringLiteral("编辑框_过滤_天数过滤"),
                                      QStringLiteral("编辑框_过滤_天数过滤1"), lower, upper);
  // Only the chosen radio's pair is open for typing: at start, the commission.
  for (QLineEdit* closed : {payout.from, payout.to, days.from, days.to}) closed->setEnabled(false);
  AddButton(ranges, QStringLiteral("按钮_一键去重复数据"), QStringLiteral("一键去重复数据"), QRect(6, 144, 112, 28));
  // Nothing to restore before the first search has completed.
  AddButton(ranges, QStringLiteral("按钮_还原数据"), QStringLiteral("还原数据"), QRect(122, 144, 110, 28))
      ->setEnabled(false);
}

// Page "超级搜索设置": goods, shop, picture and region requirements.
void BuildSuperSearchSettings(QWidget* page) {
  QGroupBox* goods =
      AddGroup(page, QStringLiteral("分组框_商品要求"), QStringLiteral("商品要求"), QRect(3, 4, 238, 136));
  AddBoundRow(goods, 20, QStringLiteral("库存："), QStringLiteral("编辑框_超级库存"), QStringLiteral("200"),
              QStringLiteral("件及以上"));
  AddBoundRow(goods, 44, QStringLiteral("月付款："), QStringLiteral("编辑框_超级月付款"), QStringLiteral("10"),
              QStringLiteral("人及以上"));
  AddBoundRow(goods, 68, QStringLiteral("让利："), QStringLiteral("编辑框_超级让利"), QStringLiteral("20"),
              QStringLiteral("%及以上"));
  AddCheckBox(goods, QStringLiteral("选择框_商品要求好评高"), QStringLiteral("好评率高于行业均值"),
              QRect(8, 93, 140, kTickHeight));
  AddCheckBox(goods, QStringLiteral("选择框_商品要求中国制造"), QStringLiteral("中国制造"),
              QRect(152, 93, 80, kTickHeight));
  AddCheckBox(goods, QStringLiteral("选择框_商品要求聚划算商品"), QStringLiteral("聚划算商品"),
              QRect(8, 113, 140, kTickHeight));
  AddCheckBox(goods, QStringLiteral("选择框_商品要求全球购"), QStringLiteral("全球购"),
              QRect(152, 113, 80, kTickHeight));

  QGroupBox* shop =
      AddGroup(page, QStringLiteral("分组框_店铺要求"), QStringLiteral("店铺要求"), QRect(3, 143, 238, 196));
  AddLabelledCombo(shop, QRect(kLabelX, 20, kLabelWidth, kBoxHeight), QStringLiteral("卖家等级："),
                   QStringLiteral("组合框_卖家等级"), {}, QRect(kBoxX, 20, kBoxWidth, kBoxHeight));
  AddLabel(shop, QString(), QStringLiteral("及以上"), QRect(kAfterBoxX, 20, 90, kBoxHeight));
  AddBoundRow(shop, 44, QStringLiteral("DSR："), QStringLiteral("编辑框_店铺要求DSR"), QString(),
              QStringLiteral("人及以上"));
  AddBoundRow(shop, 68, QStringLiteral("月销量："), QStringLiteral("编辑框_店铺要求月销量"), QStringLiteral("10"),
              QStringLiteral("%及以上"));
  AddCheckBox(shop, QStringLiteral("选择框_店铺要求消费者保障"), QStringLiteral("消费者保障"),
              QRect(8, 93, 92, kTickHeight));
  AddCheckBox(shop, QStringLiteral("选择框_店铺要求七天无理由退换"), QStringLiteral("七天无理由退换"),
              QRect(104, 93, 128, kTickHeight));
  AddCheckBox(shop, QStringLiteral("选择框_店铺要求退款率低于行业均值"), QStringLiteral("退款率低于行业均值"),
              QRect(8, 113, 140, kTickHeight));
  AddCheckBox(shop, QStringLiteral("选择框_店铺要求金牌卖家1"), QStringLiteral("金牌卖家"),
              QRect(152, 113, 80, kTickHeight));
  AddCheckBox(shop, QStringLiteral("选择框_店铺要求好评率高于行业均值"), QStringLiteral("好评率高于行业均值"),
              QRect(8, 133, 140, kTickHeight));
  AddCheckBox(shop, QStringLiteral("选择框_店铺要求成交转化率高于行业均值"), QStringLiteral("成交转化率高于行业均值"),
              QRect(8, 153, 200, kTickHeight));
  AddCheckBox(shop, QStringLiteral("选择框_店铺要求有店铺优惠券"), QStringLiteral("有店铺优惠券"),
              QRect(8, 173, 140, kTickHeight));

  QGroupBox* other =
      AddGroup(page, QStringLiteral("分组框10"), QStringLiteral("图片及地区要求"), QRect(3, 342, 238, 96));
  const QRect labels(kLabelX, 20, 88, kBoxHeight);
  const QRect combos(98, 20, 134, kBoxHeight);
  AddLabelledCombo(other, labels, QStringLiteral("牛皮廯程度："), QStringLiteral("组合框_图片要求牛皮程度"), {},
                   combos);
  AddLabelledCombo(other, labels.translated(0, 24), QStringLiteral("图片综合质量："),
                   QStringLiteral("组合框_图片要求图片质量"), {}, combos.translated(0, 24));
  AddLabelledCombo(other, labels.translated(0, 48), QStringLiteral("地区要求："), QStringLiteral("组合框_地区要求"), {},
                   combos.translated(0, 48));
}

// The work area left of the picture box: keyword, page count and start
// button, the super-search box with its note, and the overall progress.
void BuildWorkArea(QGroupBox* work) {
  AddLabel(work, QString(), QStringLiteral("搜索关键词："), QRect(8, 20, 74, kBoxHeight));
  AddEdit(work, QStringLiteral("编辑框_搜索内容"), QString(), QRect(82, 20, 200, kBoxHeight));
  AddLabel(work, QString(), QStringLiteral("采集页数："), QRect(294, 20, 62, kBoxHeight));
  AddNumberEdit(work, QStringLiteral("编辑框_搜索页数"), QStringLiteral("1"), NumberInputMode::WholeNumber,
                QRect(356, 20, 56, kBoxHeight));
  AddButton(work, QStringLiteral("按钮_开始搜索"), QStringLiteral("开始搜索"), QRect(424, 17, 116, 28));

  QCheckBox* superSearch = AddCheckBox(work, QStringLiteral("选择框_是否使用超级搜索模式"),
                                       QStringLiteral("是否使用超级搜索模式"), QRect(8, 48, 170, kTickHeight));
  SetCaptionColour(superSearch, kBlue);
  // Kept for the search run to read; nothing ever shows or enables it.
  QCheckBox* clearFirst = AddCheckBox(work, QStringLiteral("选择框_是否清空表项"),
                                      QStringLiteral("选搜索之前是否清空表项"), QRect(300, 48, 180, kTickHeight));
  SetCaptionColour(clearFirst, kRed);
  clearFirst->setEnabled(false);
  clearFirst->hide();
  AddLabel(work, QStringLiteral("标签11"), QStringLiteral("注意：超级搜索只有在-采集范围-淘宝联盟中-才有效"),
           QRect(8, 70, 320, kTickHeight));

  AddLabel(work, QString(), QStringLiteral("总进度："), QRect(8, 96, 50, kTickHeight));
  // As the area widens, the progress bar does, up to the picture box.
  Anchor(AddProgress(work, QStringLiteral("进度条1"), QRect(60, 96, 480, kTickHeight)), kStretch, kStay);
}

}  // namespace

void BuildUnionPage(QWidget* page) {
  QTabWidget* settings = Anchor(
      AddTabs(page, QStringLiteral("选择夹2"), QRect(3, 3, 248, 486), QStringLiteral("淘宝搜索设置")), kStay, kStretch);
  // Three captions share 248 pixels: a slightly smaller font keeps all of
  // them readable without scroll buttons.
  QFont tabFont = settings->tabBar()->font();
  tabFont.setPointSizeF(tabFont.pointSizeF() * 0.85);
  settings->tabBar()->setFont(tabFont);
  BuildOrdinarySettings(AddPage(settings, QStringLiteral("普通搜索设置")));
  BuildFilterOptions(AddPage(settings, QStringLiteral("过滤选项")));
  BuildSuperSearchSettings(AddPage(settings, QStringLiteral("超级搜索设置")));

  QGroupBox* results =
      Anchor(AddGroup(page, QStringLiteral("分组框4"), QStringLiteral("采集信息"), QRect(254, 3, 747, 358)), kStretch,
             kStretch);
  // The titles take the width the list gains.
  Anchor(AddResultList(results, QStringLiteral("超级列表框_采集信息"), UnionResultColumns(), QRect(4, 19, 739, 335),
                       QStringLiteral("采集信息列表")),
         kStretch, kStretch)
      ->GrowColumnWithList(2);

  QGroupBox* work =
      Anchor(AddGroup(page, QStringLiteral("分组框_工作区"), QStringLiteral("工作区"), QRect(254, 364, 747, 125)),
             kStretch, kMove);
  BuildWorkArea(work);
  Anchor(AddPicture(work, QStringLiteral("图片框1"), QRect(551, 14, 192, 107), QStringLiteral("商品图片")), kMove,
         kStay);
}
