/*
 * Builds the three search addresses on the affiliate host from the settings records, one address
 * per page. QueryWriter appends keys in exactly the order each builder lists them and sends values
 * as they stand, so the records must already hold encoded text. ChooseUnionSearchKind picks the
 * builder: super search when its box is ticked, otherwise the channel search in theme scope,
 * otherwise the keyword search.
 */
#include "union/union_search_urls.h"

#include "net/remote_hosts.h"
#include "text/text_ops.h"
#include "union/random_digits.h"

namespace {

constexpr int kRandomLength = 13;

// The path begins with '/', so host and path join directly.
Text AffiliateAddress(const Text& path) { return Text("http://") + kAffiliateHost + path; }

// Appends "&key=value" (or "?key=value" for the first key).
class QueryWriter {
 public:
  explicit QueryWriter(Text address) : text_(std::move(address)) {}
  // Appends values without encoding, and an empty value still yields "key="; returns itself so
  // calls can chain.
  QueryWriter& Add(const char* key, const Text& value) {
    // Starting from "x", Add("a", "1") then Add("b", "") gives "x?a=1&b=".
    text_ += first_ ? '?' : '&';
    first_ = false;
    text_ += key;
    text_ += '=';
    text_ += value;
    return *this;
  }
  // Moves the built text out, so call it once, as the last step.
  Text Done() { return std::move(text_); }

 private:
  Text text_;
  bool first_ = true;
};

}  // namespace

Text BuildKeywordSearchUrl(const UnionSearchSettings& s, int page) {
  // The random parts are drawn in address order: _t, t, then pvid.
  const Text underscoreT = RandomDigits(kRandomLength);
  const Text t = RandomDigits(kRandomLength);
  // Each of the three values is a fresh 13-digit draw, so every page's address differs even for
  // the same page number; pvid is its fixed prefix followed by the third draw.
  const Text pvidTail = RandomDigits(kRandomLength);
  return QueryWriter(AffiliateAddress("/items/search.json"))
      .Add("toPage", IntToText(page))
      .Add("queryType", s.sort.queryType)
      .Add("q", s.keyword)
      .Add("_t", underscoreT)
      .Add("sortType", s.sort.sortType)
      .Add("startRatesum", s.sellerCredit)
      .Add("freeShipment", s.flags.freeShipment)
      .Add("dxjh", s.flags.directedPlan)
      .Add("hPayRate30", s.monthlySales)
      .Add("b2c", s.flags.flagshipStore)
      .Add("startTkRate", s.incomeRateFrom)
      .Add("endTkRate", s.incomeRateTo)
      .Add("startPrice", s.priceFrom)
      .Add("endPrice", s.priceTo)
      .Add("auctionTag", "")
      .Add("perPageSize", "40")
      .Add("shopTag", s.flags.highConversion)
      .Add("t", t)
      .Add("_tb_token_", "mock")
      .Add("pvid", kKeywordSearchPvidPrefix + pvidTail)
      .Done();
}

Text BuildSuperSearchUrl(const UnionSearchSettings& s, const SuperSearchSettings& super, int page) {
  // Drawn in the same order as the keyword search: _t, t, then the pvid tail.
  const Text underscoreT = RandomDigits(kRandomLength);
  const Text t = RandomDigits(kRandomLength);
  const Text pvidTail = RandomDigits(kRandomLength);
  const GoodsRequirements& goods = super.goods;
  const ShopRequirements& shop = super.shop;
  return QueryWriter(AffiliateAddress("/items/search.json"))
      .Add("toPage", IntToText(page))
      .Add("queryType", s.sort.queryType)
      .Add("q", s.keyword)
      .Add("_t", underscoreT)
      .Add("hPayRate30", goods.goodRating)
      .Add("b2c", s.flags.flagshipStore)
      .Add("freeShipment", s.flags.freeShipment)
      .Add("dxjh", s.flags.directedPlan)
      .Add("startBiz30day", s.monthlySales)
      .Add("startQuantity", goods.stock)
      .Add("startPayUv30", goods.monthlyPayers)
      .Add("startRlRate", goods.discountShare)
      .Add("hGoodRate", goods.goodRating)
      .Add("jhs", goods.juhuasuan)
      .Add("typeTag", goods.typeTag)
      .Add("startRatesum", shop.sellerLevel)
      .Add("startDsr", shop.dsr)
      .Add("startSpay30", shop.shopMonthlySales)
      .Add("xfzbz", shop.consumerProtection)
      .Add("qtth", shop.sevenDayReturn)
      .Add("lRfdRate", shop.lowRefundRate)
      .Add("hSellerGoodrat", shop.sellerGoodRating)
      .Add("hSpayRate30", shop.shopHighConversion)
      .Add("jpmj", shop.shopGoldSeller)
      .Add("dpyhq", shop.shopCoupon)
      .Add("npxType", super.picture.npxType)
      .Add("picQuality", super.picture.picQuality)
      .Add("startTkRate", s.incomeRateFrom)
      .Add("endTkRate", s.incomeRateTo)
      .Add("startPrice", s.priceFrom)
      .Add("endPrice", s.priceTo)
      .Add("loc", super.region)
      .Add("auctionTag", "qtth")
      .Add("perPageSize", "40")
      .Add("shopTag", super.shopTags)
      .Add("t", t)
      .Add("_tb_token_", "mock")
      .Add("pvid", kSuperSearchPvidPrefix + pvidTail)
      .Done();
}

Text BuildChannelSearchUrl(const UnionSearchSettings& s, int page) {
  // The channel code appears both in the path and as the channel key. Unlike the other two
  // builders, _t, t and pvid are fixed texts here, so pages differ only in toPage.
  return QueryWriter(AffiliateAddress("/items/channel/" + s.channelCode + ".json"))
      .Add("channel", s.channelCode)
      .Add("q", s.keyword)
      .Add("_t", "1467089749213")
      .Add("toPage", IntToText(page))
      .Add("oehd", "1")
      .Add("oedphb", "1")
      .Add("startBiz30day", s.monthlySales)
      .Add("startPrice", s.priceFrom)
      .Add("endPrice", s.priceTo)
      .Add("jpmj", s.flags.goldSeller)
      .Add("perPageSize", "50")
      .Add("auctionTag", "oehd")
      .Add("shopTag", "")
      .Add("t", "1467089773101")
      .Add("_tb_token_", "mock")
      .Add("pvid", kChannelSearchPvid)
      .Done();
}

// Super search takes precedence over theme scope: with both ticked the kind is kSuper.
UnionSearchKind ChooseUnionSearchKind(bool superSearchTicked, bool themeScopeChosen) {
  if (superSearchTicked) return UnionSearchKind::kSuper;
  return themeScopeChosen ? UnionSearchKind::kChannel : UnionSearchKind::kKeyword;
}

Text BuildUnionSearchUrl(UnionSearchKind kind, const UnionSearchSettings& settings, const SuperSearchSettings& super,
                         int page) {
  // kKeyword breaks out to the shared fall-through, so any value outside the named cases also gets
  // the keyword address.
  switch (kind) {
    case UnionSearchKind::kSuper:
      return BuildSuperSearchUrl(settings, super, page);
    case UnionSearchKind::kChannel:
      return BuildChannelSearchUrl(settings, page);
    case UnionSearchKind::kKeyword:
      break;
  }
  return BuildKeywordSearchUrl(settings, page);
}
