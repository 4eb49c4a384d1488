#pragma once
// The two scopes of the union search ("淘宝联盟" and "根据主题"), the theme
// list, and LoadChannelCategories, which fetches the chosen theme channel's
// categories into 组合框_商品类目 on a worker of its own. Handlers run on the
// window thread.
#include <cstdint>

#include "union/union_tab.h"

void ThemeScopeClicked(const UnionTab& tab);  // 单选框_根据主题
void AllItemsClicked(const UnionTab& tab);    // 单选框_所有宝贝
void ThemeChosen(const UnionTab& tab, int index);

// The worker routine.
void LoadChannelCategories(UnionTab tab);
