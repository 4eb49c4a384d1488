/*
 * Holds the fixed rows behind the union tab's drop-downs and tag boxes. Each table is built once
 * on first use as a function-local static and is returned by reference. Lookups go through RowAt,
 * which bounds-checks a chosen index and returns a copy of the row, or nothing. The item lists are
 * derived from the same tables, so position i in a list and row i in its table are always the same
 * row.
 */
#include "union/union_code_tables.h"

#include <cstddef>

namespace {

// Both bounds are checked before the cast, because a negative int cast to size_t would wrap to a
// huge value. For a table of 7 rows, indices 0 to 6 return a row, and -1 or 7 return nothing.
template <typename Row>
std::optional<Row> RowAt(const std::vector<Row>& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return std::nullopt;
  return table[static_cast<size_t>(index)];
}

// Keeps table order, so item k of the list is row k of the table; reserving the table's size up
// front avoids regrowth.
std::vector<Text> Items(const std::vector<CodeRow>& table) {
  std::vector<Text> items;
  items.reserve(table.size());
  for (const CodeRow& row : table) items.push_back(row.item);
  return items;
}

// Converts each literal to GBK in the order given, so the result has exactly as many entries as
// the list passed in.
std::vector<Text> GbkList(std::initializer_list<const char*> utf8) {
  std::vector<Text> texts;
  texts.reserve(utf8.size());
  for (const char* text : utf8) texts.push_back(Gbk(text));
  return texts;
}

}  // namespace

// Each row carries the channel code and kind that a theme choice puts into the settings; row 2 is
// the one kHighCommissionThemeIndex names.
const std::vector<ThemeRow>& ThemeTable() {
  static const std::vector<ThemeRow> table = {
      {Gbk("女装尖货"), "nzjh", "channel"},  {Gbk("母婴热推"), "muying", "channel"},
      {Gbk("高佣活动"), "qqhd", "channel"},  {"iFashion", "ifs", "oe_channel"},
      {Gbk("亲宝贝"), "qbb", "oe_channel"},  {Gbk("淘宝汇吃"), "hch", "oe_channel"},
      {Gbk("潮电街"), "cdj", "oe_channel"},  {Gbk("极有家"), "jyj", "oe_channel"},
      {Gbk("酷动城"), "kdc", "oe_channel"},  {Gbk("淘宝DIY"), "diy", "oe_channel"},
      {Gbk("九块九"), "9k9", "channel"},     {Gbk("二十封顶"), "20k", "channel"},
      {Gbk("特价好货"), "tehui", "channel"},
  };
  return table;
}

std::optional<ThemeRow> ThemeAt(int index) { return RowAt(ThemeTable(), index); }

std::vector<Text> ThemeItems() {
  std::vector<Text> items;
  for (const ThemeRow& row : ThemeTable()) items.push_back(row.item);
  return items;
}

const std::vector<CodeRow>& SortTable() {
  static const std::vector<CodeRow> table = {
      {Gbk("默认"), "0"},
      {Gbk("【按】销量"), "9"},
      {Gbk("【按】价格从高到低"), "3"},
      {Gbk("【按】价格从低到高"), "4"},
      {Gbk("【按】收入比例"), "1"},
      {Gbk("【按】月推广量"), "5"},
      {Gbk("【按】月支出佣金"), "7"},
  };
  return table;
}

// Returns only the code: index 2 gives "3" (price high to low), and index 7 or beyond gives
// nothing.
std::optional<Text> SortTypeAt(int index) {
  const std::optional<CodeRow> row = RowAt(SortTable(), index);
  return row ? std::optional<Text>(row->code) : std::nullopt;
}

std::vector<Text> SortItems() { return Items(SortTable()); }

const std::vector<CodeRow>& LevelTable() {
  static const std::vector<CodeRow> table = {
      {Gbk("默认"), ""},
      {Gbk("五金冠"), "20"},
      {Gbk("五皇冠"), "15"},
      {Gbk("五砖"), "10"},
      {Gbk("五心"), "5"},
      {Gbk("四金冠"), "19"},
      {Gbk("四皇冠"), "14"},
      {Gbk("四砖"), "9"},
      {Gbk("四心"), "4"},
      {Gbk("三金冠"), "18"},
      {Gbk("三皇冠"), kThreeCrownsCode},
      {Gbk("三砖"), "8"},
      {Gbk("三心"), "3"},
      {Gbk("二金冠"), "17"},
      {Gbk("二皇冠"), kTwoCrownsCode},
      {Gbk("二砖"), "7"},
      {Gbk("二心"), "2"},
      {Gbk("一金冠"), "16"},
      {Gbk("一皇冠"), kOneCrownCode},
      {Gbk("一砖"), "6"},
      {Gbk("一心"), "1"},
  };
  return table;
}

// Index 0 yields an empty code rather than nothing, so the default choice still sends its key with
// an empty value; only indices outside 0 to 20 give nothing.
std::optional<Text> LevelCodeAt(int index) {
  const std::optional<CodeRow> row = RowAt(LevelTable(), index);
  return row ? std::optional<Text>(row->code) : std::nullopt;
}

std::vector<Text> SellerCreditItems() { return Items(LevelTable()); }

// Swaps only the first item's text; the codes stay shared with the credit list, so index 0 of
// either list still looks up the empty code. front() is valid because the table has 21 rows.
std::vector<Text> SellerLevelItems() {
  std::vector<Text> items = Items(LevelTable());
  items.front() = Gbk("不限");
  return items;
}

// Unlike the other drop-downs, the item text itself is the value; RegionAt returns the GBK text at
// the index.
const std::vector<Text>& RegionItems() {
  static const std::vector<Text> items = GbkList({
      "不限",     "北京", "上海", "广州", "深圳", "杭州", "海外",   "江浙沪", "珠三角", "京津翼", "东三省", "港澳台",
      "江浙沪皖", "长沙", "长春", "成都", "重庆", "大连", "东港",   "佛山",   "福州",   "贵阳",   "合肥",   "金华",
      "济南",     "嘉兴", "昆明", "宁波", "南昌", "南京", "青岛",   "泉州",   "沈阳",   "苏州",   "天津",   "温州",
      "无锡",     "武汉", "西安", "厦门", "郑州", "中山", "石家庄", "哈尔滨", "安徽",   "福建",   "甘肃",   "海南",
      "河北",     "河南", "湖北", "湖南", "江苏", "江西", "吉林",   "辽宁",   "宁夏",   "青海",   "山东",   "山西",
      "陕西",     "云南", "四川", "西藏", "新疆", "浙江", "澳门",   "香港",   "台湾",   "内蒙古", "黑龙江",
  });
  return items;
}

std::optional<Text> RegionAt(int index) { return RowAt(RegionItems(), index); }

// Built anew on each call, unlike the static tables above.
std::vector<Text> BlemishItems() { return GbkList({"不限", "无", "轻微"}); }

std::vector<Text> PictureQualityItems() { return GbkList({"不限", "中", "高"}); }

// Computes the code instead of looking it up, e.g. index 1 gives '0' + 1, the text "1". Only 0, 1
// and 2 produce a code, matching the three items of both picture lists.
std::optional<Text> PictureCodeAt(int index) {
  if (index < 0 || index > 2) return std::nullopt;
  return Text(1, static_cast<char>('0' + index));
}

// Row order matters: the super search joins the ticked tags in this order.
const std::vector<ShopTagRow>& ShopTagTable() {
  static const std::vector<ShopTagRow> table = {
      {ShopTagBox::kFreeShipment, "b2c"},
      {ShopTagBox::kDirectedPlan, "dxjh"},
      {ShopTagBox::kHighConversion, "dpyhq"},
      {ShopTagBox::kFlagshipStore, "jpmj"},
  };
  return table;
}
