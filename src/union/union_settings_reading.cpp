/*
 * Turns the plain input records into the settings records. List indexes go through the code-table
 * lookups, and a lookup that finds no row leaves its member untouched. Tick boxes become "1" or
 * "0", keyword and region are percent-encoded, and other texts are copied as typed.
 * FillUnionSearchSettings fills the union record. FillSuperSearchSettings fills the super record
 * and rebuilds its shop-tag list on every call.
 */
#include "union/union_settings_reading.h"

#include "text/text_ops.h"
#include "text/url_encoding.h"
#include "union/union_code_tables.h"

namespace {

// Overwrites only when the lookup found a row, so a list with no choice keeps the code from the
// previous fill.
void SetIf(const std::optional<Text>& value, Text& member) {
  if (value) member = *value;
}

}  // namespace

Text FlagText(bool ticked) { return ticked ? "1" : "0"; }

// An item without a bar, such as "默认", gives an empty id.
Text CategoryIdOf(const Text& categoryItem) {
  // Found as a character, never as the trail byte of a double-byte name.
  const int bar = Find(categoryItem, "|");
  return bar < 0 ? Text() : categoryItem.substr(static_cast<size_t>(bar));
}

void FillUnionSearchSettings(const UnionSettingsInput& input, UnionSearchSettings& settings) {
  SetIf(SortTypeAt(input.sortIndex), settings.sort.sortType);
  SetIf(LevelCodeAt(input.sellerCreditIndex), settings.sellerCredit);
  ShopFlags& flags = settings.flags;
  flags.freeShipment = FlagText(input.freeShipment);
  flags.directedPlan = FlagText(input.directedPlan);
  flags.flagshipStore = FlagText(input.flagshipStore);
  flags.highConversion = FlagText(input.highConversion);
  flags.goldSeller = FlagText(input.goldSeller);
  settings.keyword = UrlEncode(input.keyword, true, true);
  settings.pageCountText = input.pageCount;
  settings.incomeRateFrom = input.incomeRateFrom;
  settings.incomeRateTo = input.incomeRateTo;
  settings.priceFrom = input.priceFrom;
  settings.priceTo = input.priceTo;
  settings.monthlySales = input.monthlySales;
  // A theme index with no row leaves both channel members as an earlier fill set them.
  if (const std::optional<ThemeRow> theme = ThemeAt(input.themeIndex)) {
    settings.channelCode = theme->channelCode;
    settings.channelKind = theme->channelKind;
  }
  // This is set on every fill, so choosing an item without a bar clears an earlier id.
  settings.categoryId = CategoryIdOf(input.categoryItem);
}

void FillSuperSearchSettings(const SuperSettingsInput& input, SuperSearchSettings& settings) {
  GoodsRequirements& goods = settings.goods;
  goods.stock = input.stock;
  goods.monthlyPayers = input.monthlyPayers;
  goods.discountShare = input.discountShare;
  goods.goodRating = FlagText(input.goodRating);
  goods.juhuasuan = FlagText(input.juhuasuan);
  // Only 全球购 decides the tag; when it is unticked the tag is empty.
  goods.typeTag = input.globalBuy ? "qqg" : "";

  ShopRequirements& shop = settings.shop;
  SetIf(LevelCodeAt(input.sellerLevelIndex), shop.sellerLevel);
  shop.dsr = input.dsr;
  shop.shopMonthlySales = input.shopMonthlySales;
  shop.consumerProtection = FlagText(input.consumerProtection);
  shop.sevenDayReturn = FlagText(input.sevenDayReturn);
  shop.lowRefundRate = FlagText(input.lowRefundRate);
  shop.sellerGoodRating = FlagText(input.sellerGoodRating);
  shop.shopHighConversion = FlagText(input.shopHighConversion);
  shop.shopGoldSeller = FlagText(input.shopGoldSeller);
  shop.shopCoupon = FlagText(input.shopCoupon);

  SetIf(PictureCodeAt(input.blemishIndex), settings.picture.npxType);
  SetIf(PictureCodeAt(input.pictureQualityIndex), settings.picture.picQuality);

  // Cleared first because the loop appends; without this, tags from earlier fills would pile up.
  settings.shopTags.clear();
  // Tags come out in table order, not in tick order, each followed by an encoded comma. With two
  // ticked rows the text is "<first>%2C<second>%2C", trailing separator included.
  for (const ShopTagRow& row : ShopTagTable()) {
    bool ticked = false;
    switch (row.box) {
      case ShopTagBox::kFreeShipment:
        ticked = input.freeShipment;
        break;
      case ShopTagBox::kDirectedPlan:
        ticked = input.directedPlan;
        break;
      case ShopTagBox::kHighConversion:
        ticked = input.highConversion;
        break;
      case ShopTagBox::kFlagshipStore:
        ticked = input.flagshipStore;
        break;
    }
    if (ticked) settings.shopTags += row.tag + "%2C";
  }

  // Compared with the GBK form of "不限" because the combo item is held in that form. That choice
  // sends an empty region.
  static const Text kAnyRegion = Gbk("不限");
  settings.region = UrlEncode(input.regionItem == kAnyRegion ? Text() : input.regionItem, true, true);
}
