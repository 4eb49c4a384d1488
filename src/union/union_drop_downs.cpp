/*
 * Sets each drop-down's items from the code-table lists, so a list index and the lookup index
 * always name the same row.
 */
#include "union/union_drop_downs.h"

#include "union/union_code_tables.h"

void FillUnionDropDowns(const UnionTab& tab) {
  UnionTab t = tab;
  t.theme.SetItems(ThemeItems());
  t.sort.SetItems(SortItems());
  t.sellerCredit.SetItems(SellerCreditItems());
  t.sellerLevel.SetItems(SellerLevelItems());
  t.blemish.SetItems(BlemishItems());
  t.pictureQuality.SetItems(PictureQualityItems());
  t.region.SetItems(RegionItems());
}
