#pragma once
// The rules that keep the union tab's settings consistent: mall against
// marketplace sellers in theme scope, one filter range at a time, and the
// settings page that matches the chosen mode. Window thread; they change
// control states only (the settings are read when a search starts).
#include "union/union_tab.h"

// A click on one of the four seller boxes of "通用设置"; acts only in theme
// scope.
void SellerBoxClicked(const UnionTab& tab, const ButtonControl& clicked);
// A click on one of the four range radios of "佣金支出过滤".
void RangeRadioClicked(const UnionTab& tab);
// A click on 选择框_是否使用超级搜索模式.
void SuperSearchClicked(const UnionTab& tab);
// A page tab of 选择夹2 clicked; `page` is the page now shown.
void SettingsPageClicked(const UnionTab& tab, int page);

// Colour values (0x00BBGGRR) of the result frame's caption.
constexpr uint32_t kCollectedCaptionColour = 255;      // red
constexpr uint32_t kFilteredCaptionColour = 16711680;  // blue
