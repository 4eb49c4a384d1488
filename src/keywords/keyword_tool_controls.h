#pragma once
// The controls of the keyword tool window that the tools read and write,
// found once when the window is built. A copy is cheap and every handle works
// from any thread, so a worker takes its own copy.
#include "ui/button_control.h"
#include "ui/combo_control.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/tab_control.h"
#include "ui/tree_control.h"
#include "ui/window.h"

struct KeywordToolControls {
  KeywordToolControls() = default;
  explicit KeywordToolControls(const Window& toolWindow);

  Window window;
  TabControl pages;  // 选择夹1
  // "淘宝排行榜关键词"
  ComboControl rankingSource;       // 组合框_关键词
  ButtonControl rankingStart;       // 按钮_开始获取
  ButtonControl rankingClearFirst;  // 选择框_排行榜关键词
  ListControl rankingList;          // 超级列表框_排行榜关键词
  // "淘宝智能关键词"
  EditControl suggestionKeyword;       // 编辑框_智能关键词
  ButtonControl suggestionStart;       // 按钮_输完点我
  ButtonControl suggestionClearFirst;  // 选择框_智能
  ListControl suggestionList;          // 超级列表框_智能关键词
  // "淘宝分类关键词"
  ComboControl categoryTable;        // 组合框_分类选择
  ComboControl dataSource;           // 组合框_数据来源
  TreeControl tree;                  // 树型框1
  EditControl pageCount;             // 编辑框_采集页数
  EditControl topCount;              // 编辑框_前几名
  ButtonControl collect;             // 按钮_分类采集
  ButtonControl categoryClearFirst;  // 选择框_分类的
  ListControl categoryList;          // 超级列表框_分类关键词
};
