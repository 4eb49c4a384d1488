/*
 * Builds the page addresses of a high-commission search. The keyword is percent-encoded once into
 * a query, together with the typed bounds and the shop flags. The shop boxes pick one of three
 * address forms. BuildHighCommissionUrl joins the shared keys, the page number and that form's own
 * keys into one address.
 */
#include "highcommission/high_commission_query.h"

#include <array>

#include "net/remote_hosts.h"
#include "text/text_ops.h"
#include "text/url_encoding.h"

const char* const kHighCommissionPvidA = "10_10.103.48.22_1187_1467789246101";
const char* const kHighCommissionPvidB = "10_10.103.48.22_1190_1467790559330";
const char* const kHighCommissionPvidC = "10_10.103.48.22_1193_1467790954031";

bool SortCodeOf(int index, Text& sortCode) {
  // Item 0 maps to an empty code.
  static const std::array<const char*, 10> codes = {"", "3", "4", "9", "1", "5", "7", "13", "11", "12"};
  // An out-of-range index leaves sortCode untouched, so the caller's previous code stays in use.
  if (index < 0 || index >= static_cast<int>(codes.size())) return false;
  sortCode = codes[static_cast<size_t>(index)];
  return true;
}

ShopTypeFlags ShopTypeFlagsFor(bool taobaoTicked, bool goldSellerTicked) {
  ShopTypeFlags flags;
  // With both boxes ticked, shopTag is "jpmj" and userType is "0". Otherwise both stay empty and
  // are still sent as empty keys.
  flags.jpmj = "1";
  if (taobaoTicked && goldSellerTicked) {
    flags.shopTag = "jpmj";
    flags.userType = "0";
  }
  return flags;
}

HighCommissionQuery MakeHighCommissionQuery(const Text& keyword, const Text& startBiz30day, const Text& startTkRate,
                                            const Text& endTkRate, const Text& startPrice, const Text& endPrice,
                                            const ShopTypeFlags& flags) {
  HighCommissionQuery query;
  // Only the keyword is encoded; the bound texts go into the address exactly as typed.
  query.q = UrlEncode(keyword, true, true);
  query.startBiz30day = startBiz30day;
  query.startTkRate = startTkRate;
  query.endTkRate = endTkRate;
  query.startPrice = startPrice;
  query.endPrice = endPrice;
  query.flags = flags;
  return query;
}

HighCommissionForm ChooseHighCommissionForm(const ShopBoxes& boxes) {
  // A Tmall box wins over the other two, so Taobao and Tmall ticked together give form C.
  if (boxes.tmall || boxes.tmallFlagship) return HighCommissionForm::C;
  if (boxes.taobao || boxes.goldSeller) return HighCommissionForm::B;
  return HighCommissionForm::A;
}

Text BuildHighCommissionUrl(HighCommissionForm form, const HighCommissionQuery& query, const Text& sortCode,
                            int64_t page) {
  Text url = Text("http://") + kAffiliateHost + "/items/channel/qqhd.json";
  url += "?q=" + query.q;
  url += "&channel=qqhd&_t=1467789180239&startBiz30day=" + query.startBiz30day;
  url += "&toPage=" + IntToText(page);
  url += "&queryType=2&startTkRate=" + query.startTkRate;
  url += "&endTkRate=" + query.endTkRate;
  url += "&startPrice=" + query.startPrice;
  url += "&endPrice=" + query.endPrice;
  const ShopTypeFlags& flags = query.flags;
  switch (form) {
    case HighCommissionForm::A:
      // Form A sends the sort code under shopTag and sends none of the shop-type flags.
      url += "&perPageSize=40&shopTag=" + sortCode;
      url += Text("&t=1467789246058&_tb_token_=mock&pvid=") + kHighCommissionPvidA;
      break;
    case HighCommissionForm::B:
      // Forms B and C differ only in their fixed values and in sending jpmj or b2c. b2c is never
      // set, so form C always sends "&b2c=" empty.
      url += "&sortType=" + sortCode;
      url += "&userType=" + flags.userType;
      url += "&jpmj=" + flags.jpmj;
      // With sort code "3" and only Taobao ticked, form B ends
      // "&sortType=3&userType=&jpmj=1&perPageSize=40&shopTag=" before its fixed keys.
      url += "&perPageSize=40&shopTag=" + flags.shopTag;
      url += Text("&t=1467790559282&_tb_token_=mock&pvid=") + kHighCommissionPvidB;
      break;
    case HighCommissionForm::C:
      url += "&sortType=" + sortCode;
      url += "&userType=" + flags.userType;
      url += "&b2c=" + flags.b2c;
      url += "&perPageSize=40&shopTag=" + flags.shopTag;
      url += Text("&t=1467790953988&_tb_token_=mock&pvid=") + kHighCommissionPvidC;
      break;
  }
  return url;
}
