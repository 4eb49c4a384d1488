#pragma once
// The two settings records of the union search. Both are program-wide and
// live from start-up to exit. At the start of every search run
// ReadUnionSearchSettings refills UnionSearchSettings and, only while the
// super-search box is ticked, ReadSuperSearchSettings refills
// SuperSearchSettings (the pure halves: union_settings_reading.h); the run
// then reads them for every page through the address builders
// (union_search_urls.h). A record that is not refilled keeps the values of
// the previous run.
//
// Every member is a text exactly as it is sent: a ticked box is "1", an
// unticked one "0", a drop-down choice its code from union_code_tables.h,
// an edit box its text as typed. Only `keyword` and `region` are already
// percent-encoded. An empty member is sent as nothing after its key's "=".
#include "text/text.h"

struct SortChoice {
  Text sortType;   // code of the sort table
  Text queryType;  // nothing ever fills it: always sent empty
};

// The five boxes of the group "通用设置".
struct ShopFlags {
  Text freeShipment;    // 选择框_包邮
  Text directedPlan;    // 选择框_定向计划
  Text flagshipStore;   // 选择框_天猫旗舰店
  Text highConversion;  // 选择框_成交转化率高
  Text goldSeller;      // 选择框_金牌卖家
};

struct UnionSearchSettings {
  Text categoryId;     // after the first "|" of the chosen category item; not sent
  Text channelKind;    // theme table; not sent
  Text pageCountText;  // as typed; the run takes its page count from the box itself
  Text keyword;        // percent-encoded as UTF-8
  Text channelCode;    // theme table
  SortChoice sort;
  Text sellerCredit;  // level code
  Text incomeRateFrom;
  Text incomeRateTo;
  Text priceFrom;
  Text priceTo;
  Text monthlySales;
  ShopFlags flags;
};

struct GoodsRequirements {
  Text stock;
  Text monthlyPayers;
  Text discountShare;
  Text goodRating;  // flag
  Text juhuasuan;   // flag
  Text typeTag;     // "qqg" or empty
};

struct ShopRequirements {
  Text sellerLevel;  // level code
  Text dsr;
  Text shopMonthlySales;
  Text consumerProtection;  // the flags from here on
  Text sevenDayReturn;
  Text lowRefundRate;
  Text sellerGoodRating;
  Text shopHighConversion;
  Text shopGoldSeller;
  Text shopCoupon;
};

struct PictureRequirements {
  Text npxType;     // "0", "1" or "2"
  Text picQuality;  // "0", "1" or "2"
};

struct SuperSearchSettings {
  GoodsRequirements goods;
  ShopRequirements shop;
  PictureRequirements picture;
  Text shopTags;  // each ticked tag followed by "%2C"
  Text region;    // percent-encoded as UTF-8; empty for "不限"
};
