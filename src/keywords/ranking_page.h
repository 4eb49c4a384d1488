#pragma once
// The keyword ranking lists of the ranking site: their request addresses and
// the rows read out of one page. Pure; the harvest that fetches the pages is
// in ranking_harvest.h.
#include <cstdint>
#include <vector>

#include "text/regex_matcher.h"
#include "text/text.h"

// The three list queries. The week's list is asked for with two different
// tracking values, one per entry point, as the site's own links do.
enum class RankingQuery { TodayRising, WeekHot, WeekHotShortcut };

// https://<ranking host>/index.php?...&s=<offset>
Text RankingListUrl(RankingQuery query, int64_t offset);

// One keyword row of a ranking page, as matched: the keyword still escaped,
// the other fields exactly as the page writes them.
struct RankingMatch {
  Text rawKeyword;  // group 1
  Text attention;   // group 3
  Text rankChange;  // group 4, a number or a quoted text
  Text amplitude;   // group 6
};

// The rows of `page` in page order. False when the matcher refused the
// pattern (the rows are then empty).
bool MatchRankingRows(RegexMatcher& matcher, const Text& page, std::vector<RankingMatch>& rows);

// Columns 1 to 4 of 超级列表框_排行榜关键词: the decoded keyword and the three
// figures, the rank change as RankChangeShown gives it.
std::vector<Text> RankingListCells(const RankingMatch& row);

// The keyword as the first-ten shortcut lists it: blanks removed from the
// escaped text, then decoded.
Text ShortcutKeyword(const RankingMatch& row);
