/*
 * Builds the ranking list addresses and reads keyword rows from a fetched page with a regular
 * expression. MatchRankingRows keeps four captures of each match. RankingListCells turns a match
 * into the ranking list's cells, and ShortcutKeyword turns it into a bare keyword.
 */
#include "keywords/ranking_page.h"

#include "keywords/rank_change.h"
#include "net/remote_hosts.h"
#include "text/text_ops.h"
#include "text/unescape.h"

namespace {

// One keyword row of the page's data block.
constexpr const char* kRankingRowPattern =
    "q=(.*?)\"},\"col3\":{\"text\":\"(.*?)\"},\"col4\":{\"num\":\"(.*?)\",\"percent\":\"50\"},\"col5\":{\"text\":(.*?),"
    "\"upOrDown\":(.*?)},\"col6\":{\"text\":\"(.*?)\",\"";

const char* QueryBeforeOffset(RankingQuery query) {
  switch (query) {
    case RankingQuery::TodayRising:
      return "?spm=a1z5i.2.8.1.J1sHjp&rank=focus&type=up&from=&s=";
    case RankingQuery::WeekHot:
      return "?spm=a1z5i.2.8.1.WSiEP9&rank=focus&type=hot&from=&s=";
    case RankingQuery::WeekHotShortcut:
      return "?spm=a1z5i.2.8.1.Wago2f&rank=focus&type=hot&from=&s=";
  }
  // An unlisted query value gives an empty query part.
  return "";
}

}  // namespace

// The offset goes after s=, so offset 40 ends the address in s=40.
Text RankingListUrl(RankingQuery query, int64_t offset) {
  return Text("https://") + kRankingHost + "/index.php" + QueryBeforeOffset(query) + IntToText(offset);
}

bool MatchRankingRows(RegexMatcher& matcher, const Text& page, std::vector<RankingMatch>& rows) {
  // `rows` is emptied first, so a failed match leaves it empty.
  rows.clear();
  if (!matcher.Match(kRankingRowPattern, page, false, true, true)) return false;
  const int count = matcher.MatchCount();
  rows.reserve(count);
  // Matches count from 1. Captures 1, 3, 4 and 6 are kept, and captures 2 and 5 are dropped.
  for (int j = 1; j <= count; ++j) {
    rows.push_back({matcher.SubMatchText(j, 1), matcher.SubMatchText(j, 3), matcher.SubMatchText(j, 4),
                    matcher.SubMatchText(j, 6)});
  }
  return true;
}

std::vector<Text> RankingListCells(const RankingMatch& row) {
  // The keyword is unescaped and the rank change goes through RankChangeShown; attention and
  // amplitude pass through unchanged.
  return {UnescapeText(row.rawKeyword), row.attention, RankChangeShown(row.rankChange), row.amplitude};
}

// Blanks are removed before the keyword is unescaped.
Text ShortcutKeyword(const RankingMatch& row) { return UnescapeText(RemoveBlanks(row.rawKeyword)); }
