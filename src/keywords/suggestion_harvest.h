#pragma once
// Keyword suggestions: 按钮_输完点我 asks the suggestion service for the
// completions of the keyword in 编辑框_智能关键词 and lists them in
// 超级列表框_智能关键词.
#include "keywords/keyword_tool_controls.h"

// Window thread: the warning for an empty keyword, or a run on a worker.
void SuggestionStartClicked(const KeywordToolControls& tool);
// The worker routine; reads the keyword again.
void SuggestionHarvest(KeywordToolControls tool);
