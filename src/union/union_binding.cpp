#include "union/union_binding.h"

#include "union/main_status.h"
#include "union/theme_channels.h"
#include "union/union_drop_downs.h"
#include "union/union_panel_rules.h"
#include "union/union_search_pages.h"
#include "union/union_search_run.h"
#include "union/union_tab.h"

void BindUnionTab(const Window& mainWindow) {
  BindMainStatus(mainWindow);
  UnionTab tab(mainWindow);
  FillUnionDropDowns(tab);
  tab.start.OnClick([tab] { UnionStartClicked(tab); });
  // Enter in the keyword or page count box starts a search as the button
  // does; it never stops one, and does nothing while the button is disabled.
  for (EditControl box : {tab.keyword, tab.pageCount}) {
    box.OnKeyPressed([tab](int key) {
      if (key != kKeyEnter || !tab.start.IsEnabled() || tab.start.Caption() != UnionIdleCaption()) return;
      UnionStartClicked(tab);
    });
  }
  // The radios' rules follow a radio however it is chosen (mouse, keys,
  // the program, assistive tools).
  tab.byTheme.OnChosen([tab] { ThemeScopeClicked(tab); });
  tab.allItems.OnChosen([tab] { AllItemsClicked(tab); });
  tab.theme.OnItemChosen([tab](int index) { ThemeChosen(tab, index); });
  for (ButtonControl box : {tab.tmall, tab.flagshipStore, tab.taobao, tab.goldSeller}) {
    box.OnClick([tab, box] { SellerBoxClicked(tab, box); });
  }
  for (ButtonControl radio : {tab.commissionMode, tab.payoutMode, tab.bothMode, tab.daysMode}) {
    radio.OnChosen([tab] { RangeRadioClicked(tab); });
  }
  tab.superSearch.OnClick([tab] { SuperSearchClicked(tab); });
  tab.settingsPages.OnPageClicked([tab](int page) { SettingsPageClicked(tab, page); });
}
