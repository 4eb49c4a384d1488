#pragma once
// Keywords from the ranking lists. RankingKeywordHarvest reads up to five
// pages of the list chosen in 组合框_关键词 (the choice is read again for
// every page) into 超级列表框_排行榜关键词; FillCustomListFromRanking puts the
// first ten keywords of a list's first page into MainWindow's custom keyword
// list.
#include "keywords/keyword_tool_controls.h"
#include "ui/list_control.h"

// The number in the message shown when the page layout can no longer be
// read; a placeholder, not anyone's number.
constexpr const char* kMaintainerContactNumber = "10000000";

// "正则坏了，请联系QQ：<number>，叫他更新！"
Text RegexBrokenMessage();

// 按钮_开始获取 clicked: starts a run on a worker. Window thread.
void RankingStartClicked(const KeywordToolControls& tool);
// The worker routine.
void RankingKeywordHarvest(KeywordToolControls tool);

// "今日关键词" (todays true) or "一周内关键词". Window thread: empties the
// custom keyword list at once and fetches the page on a worker, which lists
// the first ten keywords once the page is in. A newer shortcut, a drop or a
// clear ends a shortcut still waiting.
void FillCustomListFromRanking(ListControl customList, bool todays);
// Its worker routine.
void ListRankingShortcut(ListControl customList, bool todays);
