#pragma once
// The find of the 选品库 window: text in title or shop, ranges of price and
// commission rate, items first seen within the last N days, picks only or
// everything recorded, sorted by a column, one page at a time (LIMIT and
// OFFSET) so that a view fetches rows as it shows them.
#include <optional>
#include <string>
#include <vector>

#include "library/library_rows.h"
#include "library/library_time.h"

enum class FindSort {
  kLastSeen,
  kFirstSeen,
  kTimesSeen,
  kTitle,
  kShop,
  kPrice,
  kCommission,
  kRate,
  kMonthlySales,
  kMonthlyPromotions,
  kPaidOut,
  kDaysLeft,
  kPickedAt,
  // Columns of the 选品库 window beyond the figures.
  kItemId,
  kPickedPrice,  // the price when it was picked
  kPickedRate,   // the commission rate when it was picked
  kPriceChange,  // the price now less the price when picked
  kRateChange,   // the rate now less the rate when picked
};

struct FindQuery {
  std::optional<ListKind> kind;  // both lists when unset
  bool picksOnly = false;
  Text text;  // GBK; blanks around it are ignored, empty finds everything
  // Bounds in the figures' units (hundredths), both inclusive.
  std::optional<int64_t> priceMin, priceMax, rateMin, rateMax;
  int firstSeenWithinDays = 0;  // 0: any time
  LibrarySeconds now = 0;       // what "within N days" counts back from
  FindSort sort = FindSort::kLastSeen;
  bool descending = true;
  int limit = 100;
  int64_t offset = 0;
};

struct FoundItem {
  ListKind kind = ListKind::kUnion;
  int64_t itemId = 0;
  Text title, shop, keyword;
  LibrarySeconds firstSeen = 0, lastSeen = 0;
  int64_t timesSeen = 0;
  ItemFigures figures;
  std::optional<LibrarySeconds> pickedAt;  // set for a picked item
  ItemFigures pickedFigures;               // its figures when it was picked
  std::vector<Text> cells;                 // the latest cells, from column 1
};

// The SQL of a query and its text parameter (for tests of the plan).
struct FindSql {
  std::string sql;
  std::optional<std::string> textParameter;  // UTF-8, ready to bind
  bool textByIndex = false;                  // the trigram index answers the text
};
// How a find with range filters is answered. kByFilters: the index of a
// range gives the matching items, which are then sorted (quick when few
// match). kBySortOrder: the items are read in the sort column's index order
// and the ranges checked on each, until a page is full (quick when many
// match; the ranges' indexes are not used).
enum class FindPlan { kByFilters, kBySortOrder };

FindSql BuildFindSql(const FindQuery& query, FindPlan plan = FindPlan::kByFilters);
// Whether the choice between the plans matters: ranges to filter by and a
// sort column with an index of its own, no text and not only the picks.
bool FindPlanMatters(const FindQuery& query);
// Counts the items the query's filters match, up to ?10 (the bound); the
// same parameters as the find.
std::string BuildFindCountSql(const FindQuery& query);
