#pragma once
// What a high-commission run asks the platform for, and the page addresses
// built from it. The query and the sort code are read once at the start of a
// run; the shop check boxes are read again for every page and choose one of
// three address forms.
#include <cstdint>

#include "text/text.h"

// The shop-type values sent in forms B and C. jpmj is always "1"; shopTag
// and userType are "jpmj" and "0" only when both "淘宝" and "金牌卖家" are
// ticked; b2c is never set.
struct ShopTypeFlags {
  Text shopTag;
  Text jpmj;
  Text b2c;
  Text userType;
};

// Written at the start of every run (ReadHighCommissionQuery), window thread.
struct HighCommissionQuery {
  Text q;  // the keyword, UTF-8 percent-encoded
  Text startBiz30day;
  Text startTkRate;
  Text endTkRate;
  Text startPrice;
  Text endPrice;
  ShopTypeFlags flags;
};

// The four shop check boxes as ticked when a page's address is built.
struct ShopBoxes {
  bool taobao = false;
  bool goldSeller = false;
  bool tmall = false;
  bool tmallFlagship = false;
};

enum class HighCommissionForm { A, B, C };

// The fixed search ids the three forms send as "pvid".
extern const char* const kHighCommissionPvidA;
extern const char* const kHighCommissionPvidB;
extern const char* const kHighCommissionPvidC;

// The sort code of the sort drop-down's item `index`; false for an index
// outside the ten items (no item chosen), when the previous code stays.
bool SortCodeOf(int index, Text& sortCode);

ShopTypeFlags ShopTypeFlagsFor(bool taobaoTicked, bool goldSellerTicked);

// The query from the boxes' texts as typed (the keyword still unencoded).
HighCommissionQuery MakeHighCommissionQuery(const Text& keyword, const Text& startBiz30day, const Text& startTkRate,
                                            const Text& endTkRate, const Text& startPrice, const Text& endPrice,
                                            const ShopTypeFlags& flags);

// None ticked: A; "淘宝" or "金牌卖家": B; "天猫" or "天猫旗舰" (also with
// either of the first two): C.
HighCommissionForm ChooseHighCommissionForm(const ShopBoxes& boxes);

// The address of page `page` (from 1). Form A carries the sort code as the
// value of shopTag and has no sortType key.
Text BuildHighCommissionUrl(HighCommissionForm form, const HighCommissionQuery& query, const Text& sortCode,
                            int64_t page);
