/*
 * Fetches the ranking site's list pages on worker threads and lists their keyword rows. The tool
 * window's run reads up to five pages into the ranking list. It rereads the chosen list for every
 * page and stops at the first empty or unreadable page. The main window's shortcut reads one page
 * and puts its first ten keywords, each with page count "1", into the custom list. Both report a
 * failed match with RegexBrokenMessage.
 */
#include "keywords/ranking_harvest.h"

#include "keywords/keyword_state.h"
#include "keywords/keyword_status.h"
#include "keywords/ranking_page.h"
#include "net/wininet_fetch.h"
#include "text/regex_matcher.h"
#include "ui/dialogs.h"
#include "ui/worker.h"

namespace {

// The name the status line gives each entry of 组合框_关键词; entry 0 is
// written this way on purpose, it is not the caption.
Text SourceName(int index) {
  if (index == 0) return Gbk("今日关键注上升榜");
  if (index == 1) return Gbk("一周关注热门榜");
  // Any other index gives an empty name.
  return Text();
}

void ShowRegexBroken() { ShowMessage(RegexBrokenMessage(), DefaultMessageCaption(), MessageIcon::Error); }

}  // namespace

Text RegexBrokenMessage() { return Gbk("正则坏了，请联系QQ：") + kMaintainerContactNumber + Gbk("，叫他更新！"); }

void RankingStartClicked(const KeywordToolControls& tool) {
  // The run is kept among toolWorkers so that the tool window's end stops it.
  KeepToolWorker(StartWorker([tool](int64_t) { RankingKeywordHarvest(tool); }));
}

void RankingKeywordHarvest(KeywordToolControls tool) {
  RegexMatcher matcher;
  Text sourceName = SourceName(tool.rankingSource.ChosenIndex());
  ShowKeywordStatus(Gbk("正在处理【") + sourceName + Gbk("】请稍后..."));
  // The list is cleared once, before the first page, and only when the tick box is set.
  if (tool.rankingClearFirst.IsTicked()) tool.rankingList.DeleteAllRows();

  std::vector<RankingMatch> matches;
  for (int p = 1; p <= 5; ++p) {
    const int index = tool.rankingSource.ChosenIndex();
    Text page;
    // Only entries 0 and 1 have a query. Any other choice leaves `page` empty, which ends the run
    // with the message below.
    if (index == 0 || index == 1) {
      sourceName = SourceName(index);
      const RankingQuery query = index == 0 ? RankingQuery::TodayRising : RankingQuery::WeekHot;
      // Page p asks for offset 20 x (p - 1), so p = 5 asks for s=80.
      page = BytesToText(WinInetFetch(RankingListUrl(query, 20 * (p - 1))));
    }
    if (page.empty()) {
      ShowMessage(Gbk("此处失效！请更新！"));
      break;
    }
    if (!MatchRankingRows(matcher, page, matches)) {
      ShowRegexBroken();
      break;
    }
    // A page's rows go in with one insertion.
    std::vector<std::vector<Text>> rows;
    rows.reserve(matches.size());
    for (const RankingMatch& match : matches) rows.push_back(RankingListCells(match));
    // A page with no matching rows appends nothing but does not stop the run.
    if (!rows.empty()) tool.rankingList.AppendNumberedRows(rows);
  }
  // Shown however the loop ended, with the name of the last list read.
  ShowKeywordStatus(Gbk("【") + sourceName + Gbk("】处理完毕"));
}

void FillCustomListFromRanking(ListControl customList, bool todays) {
  // An earlier fill is ended before the clear, so none of its rows can follow it.
  EndCustomListFill();
  customList.DeleteAllRows();
  CurrentKeywordState().customListFill =
      StartWorker([customList, todays](int64_t) { ListRankingShortcut(customList, todays); });
}

void ListRankingShortcut(ListControl customList, bool todays) {
  RegexMatcher matcher;
  const RankingQuery query = todays ? RankingQuery::TodayRising : RankingQuery::WeekHotShortcut;
  const Text page = BytesToText(WinInetFetch(RankingListUrl(query, 0)));
  std::vector<RankingMatch> matches;
  if (!MatchRankingRows(matcher, page, matches)) {
    ShowRegexBroken();
    return;
  }
  std::vector<std::vector<Text>> rows;
  // At most ten rows, in page order.
  for (size_t j = 0; j < matches.size() && j < 10; ++j) rows.push_back({ShortcutKeyword(matches[j]), Text("1")});
  if (!rows.empty()) customList.AppendNumberedRows(rows);
}
