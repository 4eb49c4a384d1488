/*
 * Copies the union tab's control states into plain input records and hands each record to its
 * filler, which writes the program-wide records in CurrentUnionState(). These functions only read
 * controls. Mapping list choices to codes, turning ticks into "1" or "0" and percent-encoding all
 * happen in the fillers. The four tag boxes of "通用设置" are read by both functions, so each record
 * gets its own copy of the same ticks.
 */
#include "union/union_settings_controls.h"

#include "union/union_settings_reading.h"
#include "union/union_state.h"

void ReadUnionSearchSettings(const UnionTab& tab) {
  UnionSettingsInput input;
  input.keyword = tab.keyword.GetText();
  input.pageCount = tab.pageCount.GetText();
  input.themeIndex = tab.theme.ChosenIndex();
  // The category is taken as item text, not as an index, because its id travels after the "|" in
  // the item text itself.
  input.categoryItem = tab.category.ChosenText();
  input.sortIndex = tab.sort.ChosenIndex();
  input.sellerCreditIndex = tab.sellerCredit.ChosenIndex();
  input.incomeRateFrom = tab.incomeRateFrom.GetText();
  input.incomeRateTo = tab.incomeRateTo.GetText();
  input.priceFrom = tab.priceFrom.GetText();
  input.priceTo = tab.priceTo.GetText();
  input.monthlySales = tab.monthlySales.GetText();
  input.freeShipment = tab.freeShipment.IsTicked();
  input.directedPlan = tab.directedPlan.IsTicked();
  input.flagshipStore = tab.flagshipStore.IsTicked();
  input.highConversion = tab.highConversion.IsTicked();
  input.goldSeller = tab.goldSeller.IsTicked();
  // This writes straight into the shared record, which is why it must run on the window thread.
  FillUnionSearchSettings(input, CurrentUnionState().settings);
}

void ReadSuperSearchSettings(const UnionTab& tab) {
  SuperSettingsInput input;
  input.stock = tab.stock.GetText();
  input.monthlyPayers = tab.monthlyPayers.GetText();
  input.discountShare = tab.discountShare.GetText();
  input.goodRating = tab.goodRating.IsTicked();
  input.madeInChina = tab.madeInChina.IsTicked();
  input.globalBuy = tab.globalBuy.IsTicked();
  input.juhuasuan = tab.juhuasuan.IsTicked();
  input.sellerLevelIndex = tab.sellerLevel.ChosenIndex();
  input.dsr = tab.dsr.GetText();
  input.shopMonthlySales = tab.shopMonthlySales.GetText();
  input.consumerProtection = tab.consumerProtection.IsTicked();
  input.sevenDayReturn = tab.sevenDayReturn.IsTicked();
  input.lowRefundRate = tab.lowRefundRate.IsTicked();
  input.sellerGoodRating = tab.sellerGoodRating.IsTicked();
  input.shopHighConversion = tab.shopHighConversion.IsTicked();
  input.shopGoldSeller = tab.shopGoldSeller.IsTicked();
  input.shopCoupon = tab.shopCoupon.IsTicked();
  input.blemishIndex = tab.blemish.ChosenIndex();
  input.pictureQualityIndex = tab.pictureQuality.ChosenIndex();
  // These are read again rather than copied from the union record, because the super filler builds
  // its shop-tag list from the raw ticks.
  input.freeShipment = tab.freeShipment.IsTicked();
  input.flagshipStore = tab.flagshipStore.IsTicked();
  input.highConversion = tab.highConversion.IsTicked();
  input.directedPlan = tab.directedPlan.IsTicked();
  // The region goes in as item text; the filler turns "不限" into an empty region.
  input.regionItem = tab.region.ChosenText();
  FillSuperSearchSettings(input, CurrentUnionState().super);
}
