#pragma once
// The item lists of the "淘宝" tab's drop-downs come from the code tables
// that turn a chosen index into a query value, so a list and its table can
// never disagree. MainWindow builds these drop-downs empty; they are filled
// when the tab is bound, before the window is shown. Window thread.
#include "union/union_tab.h"

// Fills 组合框_采集主题, 组合框_排序方式, 组合框_卖家信用, 组合框_卖家等级,
// 组合框_图片要求牛皮程度, 组合框_图片要求图片质量 and 组合框_地区要求, each on
// its first item.
void FillUnionDropDowns(const UnionTab& tab);
