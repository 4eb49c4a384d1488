/*
 * Turns a fetched reply body into page text, pulls eleven fields out of it with one regex matcher,
 * and pairs the fields into row cells. ExtractUnionPage refills one list per field in match order.
 * UnionRowCells then reads the same position from every list, bounded by RowCount, which is the
 * length of the shortest list.
 */
#include "union/union_page.h"

#include <algorithm>

#include "net/remote_hosts.h"
#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "text/url_encoding.h"

// Each pattern has one lazy group, which SubMatchText(k, 1) reads. The array order must follow the
// UnionField enum, since the fields are indexed by it.
const std::array<Text, kUnionFieldCount>& UnionFieldPatterns() {
  // The item host stays plain text: its dots match any character, as they
  // always have.
  static const std::array<Text, kUnionFieldCount> patterns = {
      R"P(nick":"(.*?)",")P",
      R"P(g","title":"(.*?)",")P",
      Text("http://") + kItemHost + R"P(/item.htm\?id=(.*?)",")P",
      R"P(totalNum":(.*?),")P",
      R"P(totalFee":(.*?),")P",
      R"P(biz30day":(.*?),"rlRate)P",
      R"P(zkPrice":(.*?),)P",
      R"P(tkCommFee":(.*?),")P",
      R"P(tkRate":(.*?),"tkCommFe)P",
      R"P(pictUrl":"(.*?)",)P",
      R"P("dayLeft":(.*?),")P",
  };
  return patterns;
}

Text DecodeUnionReply(std::string_view body) { return UrlDecode(BytesToText(body), true); }

bool IsNoResultPage(const Text& page) { return page.size() < kNoResultLength; }

Text CleanUnionTitle(const Text& title) { return WithoutHighlightMarkup(title); }

// Starts from the first count and keeps the minimum over all eleven: lists of 40, 40 and 39 give
// 39 rows, and one empty list gives none.
size_t UnionPageFields::RowCount() const {
  size_t rows = fields[0].size();
  for (const std::vector<Text>& values : fields) rows = std::min(rows, values.size());
  return rows;
}

void ExtractUnionPage(RegexMatcher& matcher, const Text& page, UnionPageFields& out) {
  const std::array<Text, kUnionFieldCount>& patterns = UnionFieldPatterns();
  for (size_t f = 0; f < kUnionFieldCount; ++f) {
    std::vector<Text>& values = out.fields[f];
    values.clear();
    matcher.Match(patterns[f], page);
    const int count = matcher.MatchCount();
    // Clamps a negative match count to zero before it becomes a size_t reserve.
    values.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int k = 1; k <= count; ++k) values.push_back(matcher.SubMatchText(k, 1));
  }
  // Titles are cleaned only after every field is extracted, so the stored titles are the ones the
  // cells show.
  for (Text& title : out.fields[kUnionFieldTitle]) title = CleanUnionTitle(title);
}

UnionPageFields ExtractUnionPage(const Text& page) {
  RegexMatcher matcher;
  UnionPageFields out;
  ExtractUnionPage(matcher, page, out);
  return out;
}

std::vector<Text> UnionRowCells(const UnionPageFields& page, size_t row, bool highCommissionTheme) {
  if (row >= page.RowCount()) return {};
  static const Text kNoDays = Gbk("当前主题没有天数");
  const auto& f = page.fields;
  std::vector<Text> cells;
  cells.reserve(12);
  // Fields nick through tkRate, in enum order, fill columns 1 to 9; the item id follows them as a
  // full mall address.
  for (size_t field = kUnionFieldNick; field <= kUnionFieldTkRate; ++field) cells.push_back(f[field][row]);
  cells.push_back(Text("https://") + kMallItemHost + "/item.htm?id=" + f[kUnionFieldItemId][row]);
  cells.push_back(f[kUnionFieldPictUrl][row]);
  cells.push_back(highCommissionTheme ? f[kUnionFieldDayLeft][row] : kNoDays);
  return cells;
}
