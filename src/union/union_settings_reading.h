#pragma once
// How the union tab's controls become the two settings records, without the
// controls: ReadUnionSearchSettings and ReadSuperSearchSettings read the
// controls' states into the input records below and pass them on. Texts are
// taken as typed (no trimming, no number check); drop-down lists go through
// the code tables by index, and an index with no row (-1 for no choice)
// leaves its member as it was.
#include "text/text.h"
#include "union/union_search_settings.h"

struct UnionSettingsInput {
  Text keyword;    // 编辑框_搜索内容
  Text pageCount;  // 编辑框_搜索页数
  int themeIndex = -1;
  Text categoryItem;  // the chosen item of 组合框_商品类目, "name|id" or "默认"
  int sortIndex = -1;
  int sellerCreditIndex = -1;
  Text incomeRateFrom;  // 编辑框_收入比例
  Text incomeRateTo;    // 编辑框_收入比例1
  Text priceFrom;       // 编辑框_销售价格
  Text priceTo;         // 编辑框_销售价格1
  Text monthlySales;    // 编辑框_月销几笔
  bool freeShipment = false;
  bool directedPlan = false;
  bool flagshipStore = false;
  bool highConversion = false;
  bool goldSeller = false;
};

// Sets every member of `settings` except where a list index has no row.
void FillUnionSearchSettings(const UnionSettingsInput& input, UnionSearchSettings& settings);

struct SuperSettingsInput {
  Text stock;          // 编辑框_超级库存
  Text monthlyPayers;  // 编辑框_超级月付款
  Text discountShare;  // 编辑框_超级让利
  bool goodRating = false;
  // Read beside 全球购 but never sent: typeTag follows 全球购 alone.
  bool madeInChina = false;
  bool globalBuy = false;
  bool juhuasuan = false;
  int sellerLevelIndex = -1;
  Text dsr;               // 编辑框_店铺要求DSR
  Text shopMonthlySales;  // 编辑框_店铺要求月销量
  bool consumerProtection = false;
  bool sevenDayReturn = false;
  bool lowRefundRate = false;
  bool sellerGoodRating = false;
  bool shopHighConversion = false;
  bool shopGoldSeller = false;
  bool shopCoupon = false;
  int blemishIndex = -1;         // 组合框_图片要求牛皮程度
  int pictureQualityIndex = -1;  // 组合框_图片要求图片质量
  // The four tag boxes of "通用设置".
  bool freeShipment = false;
  bool flagshipStore = false;
  bool highConversion = false;
  bool directedPlan = false;
  Text regionItem;  // the chosen item text of 组合框_地区要求
};

void FillSuperSearchSettings(const SuperSettingsInput& input, SuperSearchSettings& settings);

// "1" for a ticked box, "0" for an unticked one.
Text FlagText(bool ticked);
// The text after the first "|" of a category item; "" when it has none.
Text CategoryIdOf(const Text& categoryItem);
