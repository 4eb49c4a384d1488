#include "union/theme_channels.h"

#include "net/winhttp_api_fetch.h"
#include "text/url_encoding.h"
#include "ui/window_thread.h"
#include "union/union_channel_categories.h"
#include "union/union_code_tables.h"
#include "union/union_state.h"

namespace {

void SetEnabled(std::initializer_list<ControlHandle> controls, bool enabled) {
  for (ControlHandle control : controls) control.SetEnabled(enabled);
}

void StartCategoryFetch(const UnionTab& tab) {
  CurrentUnionState().themeCategoryWorker = StartWorker([tab](int64_t) { LoadChannelCategories(tab); });
}

}  // namespace

void ThemeScopeClicked(const UnionTab& tab) {
  UnionTab t = tab;
  t.superSearch.SetEnabled(false);  // its tick stays: a ticked box still sends super searches
  if (!t.byTheme.IsTicked()) return;
  // A fetch still running from an earlier click goes on beside this one.
  StartCategoryFetch(t);
  SetEnabled({t.theme, t.tmall, t.taobao, t.goldSeller, t.category}, true);
  SetEnabled({t.sellerCredit, t.freeShipment, t.directedPlan, t.highConversion, t.start}, false);
}

void AllItemsClicked(const UnionTab& tab) {
  CurrentUnionState().themeCategoryWorker.End();
  UnionTab t = tab;
  SetEnabled({t.superSearch, t.start}, true);
  t.category.SetEnabled(false);
  if (!t.allItems.IsTicked()) return;
  SetEnabled({t.theme, t.tmall, t.taobao, t.goldSeller, t.category}, false);
  SetEnabled({t.sellerCredit, t.freeShipment, t.directedPlan, t.highConversion}, true);
}

void ThemeChosen(const UnionTab& tab, int index) {
  // "女装尖货" keeps whatever categories the list holds.
  if (index == 0) return;
  CurrentUnionState().themeCategoryWorker.End();
  PumpMessages();
  StartCategoryFetch(tab);
}

void LoadChannelCategories(UnionTab tab) {
  Text channelCode;
  RunControlOperation([&] {
    if (std::optional<ThemeRow> theme = ThemeAt(tab.theme.ChosenIndex())) channelCode = theme->channelCode;
    tab.category.DeleteAllItems();
    tab.category.AddItem(Gbk("正在获取请骚等片刻..."));
    tab.category.Choose(0);
  });
  const Text reply = UrlDecode(WinHttpApiFetch(BuildChannelCategoriesUrl(channelCode)), true);
  const std::vector<Text> items = ChannelCategoryItems(reply);
  // The new list and the start button in one operation: a fetch ended now
  // leaves the waiting item, never half a list.
  RunControlOperation([&] {
    tab.category.DeleteAllItems();
    for (const Text& item : items) tab.category.AddItem(item);
    tab.category.Choose(0);
    tab.start.SetEnabled(true);
  });
}
