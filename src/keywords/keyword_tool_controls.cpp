/*
 * Finds each control of the keyword tool window by its designer name once, so the tools work
 * through a plain, copyable record of handles.
 */
#include "keywords/keyword_tool_controls.h"

// The members are initialised in their header order, tab by tab, each from the control name noted
// beside it there.
KeywordToolControls::KeywordToolControls(const Window& toolWindow)
    : window(toolWindow),
      pages(toolWindow, "选择夹1"),
      rankingSource(toolWindow, "组合框_关键词"),
      rankingStart(toolWindow, "按钮_开始获取"),
      rankingClearFirst(toolWindow, "选择框_排行榜关键词"),
      rankingList(toolWindow, "超级列表框_排行榜关键词"),
      suggestionKeyword(toolWindow, "编辑框_智能关键词"),
      suggestionStart(toolWindow, "按钮_输完点我"),
      suggestionClearFirst(toolWindow, "选择框_智能"),
      suggestionList(toolWindow, "超级列表框_智能关键词"),
      categoryTable(toolWindow, "组合框_分类选择"),
      dataSource(toolWindow, "组合框_数据来源"),
      tree(toolWindow, "树型框1"),
      pageCount(toolWindow, "编辑框_采集页数"),
      topCount(toolWindow, "编辑框_前几名"),
      collect(toolWindow, "按钮_分类采集"),
      categoryClearFirst(toolWindow, "选择框_分类的"),
      categoryList(toolWindow, "超级列表框_分类关键词") {}
