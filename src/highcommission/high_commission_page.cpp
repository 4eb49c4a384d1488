/*
 * Turns one reply page into row cells. The body is cut at its first zero byte and percent-decoded.
 * Each of the thirteen field patterns is then matched over the whole page into its own array, with
 * one matcher reused for all of them. Finally the arrays are paired by position into rows.
 */
#include "highcommission/high_commission_page.h"

#include <algorithm>

#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "text/url_encoding.h"

const std::array<HighCommissionField, kHighCommissionFieldCount>& HighCommissionFields() {
  // Order matters: entry f feeds list column f + 1, and the first entry's match count sets the row
  // count.
  static const std::array<HighCommissionField, kHighCommissionFieldCount> fields = {{
      {Text("shopTitle\":\"(.*?)\",\""), Gbk("开始处理店铺名"), Gbk("店铺名处理完毕")},
      {Text("zkPrice\":(.*?),\""), Gbk("开始处理商品价格"), Gbk("商品价格处理完毕")},
      {Text("tkCommFee\":(.*?),\""), Gbk("开始处理佣金"), Gbk("佣金处理完毕")},
      {Text("eventRate\":(.*?),\""), Gbk("开始处理比率"), Gbk("比率处理完毕")},
      {Text("dayLeft\":(.*?),\""), Gbk("开始处理天数"), Gbk("天数处理完毕")},
      {Text("tkRate\":(.*?),\""), Gbk("开始处理通用比率"), Gbk("通用比率处理完毕")},
      {Text("biz30day\":(.*?),\""), Gbk("开始处理月销量"), Gbk("月销量处理完毕")},
      {Text("totalFee\":(.*?),\""), Gbk("开始处理月支出"), Gbk("月支出处理完毕")},
      {Text("totalNum\":(.*?),\""), Gbk("开始处理推广量"), Gbk("推广量处理完毕")},
      {Text("title\":\"(.*?)\",\""), Gbk("开始处理商品标题"), Gbk("商品标题处理完毕")},
      {Text("auctionUrl\":\"(.*?)\",\""), Gbk("开始处理店铺地址"), Gbk("店铺地址处理完毕")},
      {Text("pictUrl\":\"(.*?)\",\""), Gbk("开始处理图片地址"), Gbk("图片地址处理完毕")},
      {Text("auctionId\":(.*?),\""), Gbk("开始处理店铺ID"), Gbk("店铺ID处理完毕")},
  }};
  return fields;
}

Text DecodeHighCommissionReply(std::string_view body) {
  const size_t zero = body.find('\0');
  // Anything after the first zero byte is dropped before decoding.
  if (zero != std::string_view::npos) body = body.substr(0, zero);
  return UrlDecode(body, true);
}

void ExtractHighCommissionField(RegexMatcher& matcher, const Text& page, size_t field,
                                HighCommissionPageValues& values) {
  std::vector<Text>& array = values[field];
  // Cleared first, so a values object reused for another page holds only this page's matches.
  array.clear();
  matcher.Match(HighCommissionFields()[field].pattern, page, true, true, true);
  const int count = matcher.MatchCount();
  // A negative count reserves nothing instead of wrapping round to a huge size.
  array.reserve(static_cast<size_t>(std::max(count, 0)));
  // Matches are numbered from 1, and group 1 is the pattern's one captured value.
  for (int i = 1; i <= count; ++i) array.push_back(matcher.SubMatchText(i, 1));
  if (field == kHighCommissionTitleField) {
    for (Text& title : array) title = WithoutHighlightMarkup(title);
  }
}

HighCommissionPageValues ExtractHighCommissionPage(const Text& page) {
  RegexMatcher matcher;
  HighCommissionPageValues values;
  for (size_t field = 0; field < kHighCommissionFieldCount; ++field) {
    ExtractHighCommissionField(matcher, page, field, values);
  }
  return values;
}

std::vector<std::vector<Text>> HighCommissionPageRows(const HighCommissionPageValues& values) {
  // Shop names set the row count. With 40 shop names and 38 picture addresses, rows 39 and 40 get
  // an empty picture cell. Matches past the 40th in any field are dropped.
  const size_t count = values[0].size();
  std::vector<std::vector<Text>> rows(count);
  for (size_t k = 0; k < count; ++k) {
    std::vector<Text>& cells = rows[k];
    cells.reserve(kHighCommissionFieldCount);
    for (const std::vector<Text>& array : values) cells.push_back(k < array.size() ? array[k] : Text());
  }
  return rows;
}
