/*
 * Turns the two combo box choices into the four codes of CategorySource and builds the ranking
 * site's request addresses from them. UpdateCategorySourceFrom fills the record from two fixed
 * tables by index. CategoryTreeUrl and CategoryKeywordPageUrl both go through PageUrl and differ
 * only in the leaf id and the row offset.
 */
#include "keywords/category_source.h"

#include "net/remote_hosts.h"
#include "text/text_ops.h"

namespace {

struct TableCodes {
  const char* topId;
  const char* categoryId;
};

// In the order of 组合框_分类选择: 服饰, 数码家电, 化妆品, 母婴, 食品, 文体, 家居,
// 车玩具宠物等.
constexpr TableCodes kTables[] = {
    {"TR_FS", "50010850"}, {"TR_SM", "1101"},     {"TR_HZP", "121454013"}, {"TR_MY", "50013618"},
    {"TR_SP", "50008055"}, {"TR_WT", "50014075"}, {"TR_JJ", "50016434"},   {"TR_ZH", "50011975"},
};

struct RankCodes {
  const char* rank;
  const char* type;
};

// In the order of 组合框_数据来源: sales rising and hot, searches rising and
// hot, brands rising and hot.
constexpr RankCodes kRanks[] = {{"sale", "up"},    {"sale", "hot"}, {"search", "up"},
                                {"search", "hot"}, {"brand", "up"}, {"brand", "hot"}};

// A bounds-checked lookup: -1 (nothing chosen) or any index at or past N gives null, so with the
// eight tables index 8 finds nothing.
template <class T, size_t N>
const T* At(const T (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

// The four codes come from `source`, so only the leaf id and the row offset differ between the
// tree request and the keyword requests.
Text PageUrl(const CategorySource& source, const Text& leafId, int64_t offset) {
  return Text("https://") + kRankingHost + "/index.php?topId=" + source.topId + "&leafId=" + leafId +
         "&rank=" + source.rank + "&type=" + source.type + "&s=" + IntToText(offset);
}

}  // namespace

// The two halves are independent: a valid table index with an out-of-range source index still
// updates topId and categoryId.
void UpdateCategorySourceFrom(int tableIndex, int sourceIndex, CategorySource& source) {
  if (const TableCodes* table = At(kTables, tableIndex)) {
    source.topId = table->topId;
    source.categoryId = table->categoryId;
  }
  if (const RankCodes* rank = At(kRanks, sourceIndex)) {
    source.rank = rank->rank;
    source.type = rank->type;
  }
}

Text CategoryTreeUrl(const CategorySource& source) { return PageUrl(source, source.categoryId, 0); }

// There are twenty rows per page, so page 1 asks for s=0 and page 3 for s=40.
Text CategoryKeywordPageUrl(const CategorySource& source, const Text& leafId, int64_t page) {
  return PageUrl(source, leafId, 20 * (page - 1));
}
