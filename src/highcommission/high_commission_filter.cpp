/*
 * Decides, from the backed-up snapshot, which items the list filter keeps. A range mode maps to
 * one list column, whose cells are read as integers and compared with inclusive bounds. The
 * keyword mode drops every item whose title holds any keyword.
 */
#include "highcommission/high_commission_filter.h"

#include "text/text_ops.h"

int RangeModeColumn(HighCommissionRangeMode mode) {
  switch (mode) {
    case HighCommissionRangeMode::Commission:
      return kHighCommissionCommissionColumn;
    case HighCommissionRangeMode::DaysLeft:
      return kHighCommissionDaysLeftColumn;
    case HighCommissionRangeMode::Promotions:
      return kHighCommissionPromotionsColumn;
    case HighCommissionRangeMode::Spending:
      // Spending, and any value outside the named cases, falls through to the spending column
      // below.
      break;
  }
  return kHighCommissionSpendingColumn;
}

Text RangeModeStartText(HighCommissionRangeMode mode) {
  switch (mode) {
    case HighCommissionRangeMode::Commission:
      return Gbk("开始佣金过滤！");
    case HighCommissionRangeMode::DaysLeft:
      return Gbk("开始天数过滤！");
    case HighCommissionRangeMode::Promotions:
      return Gbk("开始月推广过滤！");
    case HighCommissionRangeMode::Spending:
      break;
  }
  return Gbk("开始月支出过滤！");
}

Text RangeModeEndText(HighCommissionRangeMode mode) {
  switch (mode) {
    case HighCommissionRangeMode::Commission:
      return Gbk("佣金过滤完毕！");
    case HighCommissionRangeMode::DaysLeft:
      return Gbk("天数过滤完毕！");
    case HighCommissionRangeMode::Promotions:
      return Gbk("推广量过滤完毕！");
    case HighCommissionRangeMode::Spending:
      break;
  }
  return Gbk("月支出过滤完毕！");
}

std::vector<size_t> FilterByRange(const HighCommissionSnapshot& snapshot, HighCommissionRangeMode mode, int64_t lower,
                                  int64_t upper) {
  const int column = RangeModeColumn(mode);
  std::vector<size_t> kept;
  const size_t count = snapshot.ItemCount();
  for (size_t k = 0; k < count; ++k) {
    // A missing cell reads as "", which is 0.
    const int64_t v = ToInt64(snapshot.Cell(k, column));
    // Bounds 10 and 20 keep cells "10" and "20" and drop "21"; an empty cell reads 0 and is kept
    // only when lower is at most 0.
    if (v < lower || v > upper) continue;
    kept.push_back(k);
  }
  return kept;
}

std::vector<Text> FilterKeywords(const Text& keywordText) {
  // "a|b" splits into a and b, while "a\r\nb" with no bar splits at the line break; one bar
  // anywhere means line breaks are not split at.
  return Split(keywordText, Contains(keywordText, "|") ? std::string_view("|") : std::string_view("\r\n"));
}

std::vector<size_t> FilterByKeywords(const HighCommissionSnapshot& snapshot, const std::vector<Text>& keywords) {
  std::vector<size_t> kept;
  if (keywords.empty()) return kept;
  const size_t count = snapshot.ItemCount();
  for (size_t k = 0; k < count; ++k) {
    const std::string_view title = snapshot.Cell(k, kHighCommissionTitleColumn);
    bool found = false;
    for (const Text& keyword : keywords) {
      // An empty keyword matches any non-empty title, so the keywords {""} keep only items whose
      // title is empty.
      found = keyword.empty() ? !title.empty() : Contains(title, keyword);
      if (found) break;
    }
    // The items kept are those no keyword matches, so this filter removes matches rather than
    // selecting them.
    if (!found) kept.push_back(k);
  }
  return kept;
}
