#include "library/library_find.h"

#include "text/codepage.h"
#include "text/text_ops.h"

namespace {

// Parameters by number, the same whichever clauses a query has.
enum Parameter : int {
  kKindParameter = 1,
  kTextParameter,
  kPriceMinParameter,
  kPriceMaxParameter,
  kRateMinParameter,
  kRateMaxParameter,
  kFirstSeenParameter,
  kLimitParameter,
  kOffsetParameter,
};

const char* SortColumn(FindSort sort) {
  switch (sort) {
    case FindSort::kLastSeen:
      return "i.last_seen";
    case FindSort::kFirstSeen:
      return "i.first_seen";
    case FindSort::kTimesSeen:
      return "i.times_seen";
    case FindSort::kTitle:
      return "i.title";
    case FindSort::kShop:
      return "i.shop";
    case FindSort::kPrice:
      return "i.price";
    case FindSort::kCommission:
      return "i.commission";
    case FindSort::kRate:
      return "i.rate";
    case FindSort::kMonthlySales:
      return "i.monthly_sales";
    case FindSort::kMonthlyPromotions:
      return "i.monthly_promotions";
    case FindSort::kPaidOut:
      return "i.paid_out";
    case FindSort::kDaysLeft:
      return "i.days_left";
    case FindSort::kPickedAt:
      return "p.picked_at";
    case FindSort::kItemId:
      return "i.item_id";
    case FindSort::kPickedPrice:
      return "p.price";
    case FindSort::kPickedRate:
      return "p.rate";
    case FindSort::kPriceChange:
      return "(i.price - p.price)";
    case FindSort::kRateChange:
      return "(i.rate - p.rate)";
  }
  return "i.last_seen";
}

size_t Utf8CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The text as one phrase of the index's query language: quoted, with its
// quotes doubled, so nothing in it is read as an operator.
std::string IndexPhrase(std::string_view utf8) {
  std::string phrase = "\"";
  for (const char c : utf8) {
    if (c == '"') phrase += '"';
    phrase += c;
  }
  return phrase + '"';
}

// A LIKE pattern that finds the text anywhere, its own % _ and \ taken
// literally.
std::string LikePattern(std::string_view utf8) {
  std::string pattern = "%";
  for (const char c : utf8) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + '%';
}

}  // namespace

namespace {

// FROM and WHERE of a find, with its text parameter.
std::string FromAndWhere(const FindQuery& query, FindPlan plan, FindSql& out) {
  // The picks are few (the user chose each): a find among them starts from
  // them, whatever the sort (CROSS JOIN keeps SQLite to that order).
  std::string sql = query.picksOnly ? "FROM picks AS p CROSS JOIN items AS i ON i.id = p.item "
                                    : "FROM items AS i LEFT JOIN picks AS p ON p.item = i.id ";
  sql += "WHERE 1";
  if (query.kind) sql += " AND i.kind = ?1";
  const std::string text = GbkToUtf8(Trim(query.text));
  if (!text.empty()) {
    // The trigram index needs three characters; shorter texts are looked
    // for in every title and shop.
    out.textByIndex = Utf8CharacterCount(text) >= 3;
    if (out.textByIndex) {
      sql += " AND i.id IN (SELECT rowid FROM items_text WHERE items_text MATCH ?2)";
      out.textParameter = IndexPhrase(text);
    } else {
      sql += " AND (i.title LIKE ?2 ESCAPE '\\' OR i.shop LIKE ?2 ESCAPE '\\')";
      out.textParameter = LikePattern(text);
    }
  }
  // A unary + keeps SQLite from answering a range by its index.
  const char* column = plan == FindPlan::kBySortOrder ? " AND +i." : " AND i.";
  if (query.priceMin) sql += std::string(column) + "price >= ?3";
  if (query.priceMax) sql += std::string(column) + "price <= ?4";
  if (query.rateMin) sql += std::string(column) + "rate >= ?5";
  if (query.rateMax) sql += std::string(column) + "rate <= ?6";
  if (query.firstSeenWithinDays > 0) sql += std::string(column) + "first_seen >= ?7";
  return sql;
}

}  // namespace

FindSql BuildFindSql(const FindQuery& query, FindPlan plan) {
  FindSql out;
  std::string& sql = out.sql;
  sql =
      "SELECT i.kind, i.item_id, i.title, i.shop, i.keyword, i.first_seen, i.last_seen, i.times_seen, i.price, "
      "i.commission, i.rate, i.monthly_sales, i.monthly_promotions, i.paid_out, i.days_left, "
      "i.id, p.picked_at, "
      "p.price, p.commission, p.rate, p.monthly_sales, p.monthly_promotions, p.paid_out, p.days_left ";
  sql += FromAndWhere(query, plan, out);
  const char* direction = query.descending ? " DESC" : "";
  sql += std::string(" ORDER BY ") + SortColumn(query.sort) + direction + ", i.id" + direction;
  sql += " LIMIT ?8 OFFSET ?9";
  return out;
}

bool FindPlanMatters(const FindQuery& query) {
  const bool ranges =
      query.priceMin || query.priceMax || query.rateMin || query.rateMax || query.firstSeenWithinDays > 0;
  const bool sortIndexed = query.sort == FindSort::kLastSeen || query.sort == FindSort::kFirstSeen ||
                           query.sort == FindSort::kPrice || query.sort == FindSort::kRate;
  return ranges && sortIndexed && !query.picksOnly && Trim(query.text).empty();
}

std::string BuildFindCountSql(const FindQuery& query) {
  FindSql unused;
  return "SELECT count(*) FROM (SELECT 1 " + FromAndWhere(query, FindPlan::kByFilters, unused) + " LIMIT ?10)";
}
