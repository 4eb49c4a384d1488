/*
 * Fetches keyword completions and lists them. The click handler warns about an empty keyword;
 * otherwise it starts SuggestionHarvest on a worker kept by KeepToolWorker. The worker reads the
 * keyword, fetches and parses the reply, optionally clears the list, and appends one numbered row
 * per completion.
 */
#include "keywords/suggestion_harvest.h"

#include "keywords/keyword_state.h"
#include "keywords/keyword_status.h"
#include "keywords/suggestion_reply.h"
#include "net/winhttp_api_fetch.h"
#include "text/regex_matcher.h"
#include "ui/dialogs.h"
#include "ui/worker.h"

void SuggestionStartClicked(const KeywordToolControls& tool) {
  if (tool.suggestionKeyword.GetText().empty()) {
    ShowMessage(Gbk("同学，没内容你叫我搜索什么！！"), DefaultMessageCaption(), MessageIcon::Warning);
    return;
  }
  KeepToolWorker(StartWorker([tool](int64_t) { SuggestionHarvest(tool); }));
}

void SuggestionHarvest(KeywordToolControls tool) {
  RegexMatcher matcher;
  const Text keyword = tool.suggestionKeyword.GetText();
  // The fetch and the parse finish before the start status is shown.
  const std::vector<Text> keywords = SuggestionKeywords(matcher, WinHttpApiFetch(SuggestionUrl(keyword)));
  ShowKeywordStatus(Gbk("开始获取智能关键词"));
  if (tool.suggestionClearFirst.IsTicked()) tool.suggestionList.DeleteAllRows();
  std::vector<std::vector<Text>> rows;
  rows.reserve(keywords.size());
  for (const Text& suggestion : keywords) rows.push_back({suggestion});
  // With no completions nothing is appended, but a ticked clear-first has already emptied the
  // list.
  if (!rows.empty()) tool.suggestionList.AppendNumberedRows(rows);
  ShowKeywordStatus(Gbk("智能关键词获取完毕"));
}
