/*
 * Wires the high-commission tab of a freshly built main window. The shared records are reset
 * first. Then each control's event calls the search, stop, shop-box, filter or restore routine
 * with its own copy of the tab's handles.
 */
#include "highcommission/high_commission_binding.h"

#include "highcommission/high_commission_filtering.h"
#include "highcommission/high_commission_list.h"
#include "highcommission/high_commission_search.h"
#include "highcommission/high_commission_state.h"
#include "highcommission/high_commission_tab.h"
#include "highcommission/picture_preview.h"

void BindHighCommissionTab(const Window& mainWindow) {
  // The tab's records start empty with its window.
  ResetHighCommissionState();
  HighCommissionTab tab(mainWindow);
  tab.search.OnClick([tab] { HighCommissionSearchClicked(tab); });
  tab.keyword.OnKeyPressed([tab](int key) {
    if (key == kKeyEnter) HighCommissionSearchClicked(tab);
  });
  tab.stop.OnClick([tab] { HighCommissionStopClicked(tab); });
  // The first two shop boxes pass false to ShopBoxClicked and the Tmall pair below passes true.
  for (ButtonControl box : {tab.taobao, tab.goldSeller}) box.OnClick([tab] { ShopBoxClicked(tab, false); });
  for (ButtonControl box : {tab.tmall, tab.tmallFlagship}) box.OnClick([tab] { ShopBoxClicked(tab, true); });
  tab.startFilter.OnClick([tab] { FilterHighCommissionList(tab); });
  // mutable because SyncHighCommissionSnapshot takes the lambda's own copy of the tab by non-const
  // reference.
  tab.restore.OnClick([tab]() mutable { SyncHighCommissionSnapshot(tab, true); });
  BindFilterModeCaptions(tab);
  BindPicturePreview(mainWindow);
}
