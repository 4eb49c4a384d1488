#pragma once
// Reading the union tab's settings controls into the program-wide records.
// Window thread (the run calls them inside one carried operation, so all
// controls are read at one moment).
#include "union/union_tab.h"

// Keyword, page count, theme, category, sort, seller credit and the group
// "通用设置" into CurrentUnionState().settings.
void ReadUnionSearchSettings(const UnionTab& tab);
// The page "超级搜索设置", the four tag boxes of "通用设置" and the region
// into CurrentUnionState().super.
void ReadSuperSearchSettings(const UnionTab& tab);
