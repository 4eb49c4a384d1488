// The ranking and suggestion tools' reading of any reply: ranking rows, the
// list cells and first-ten keywords made from them, suggestion completions,
// and a keyword file split into lines. Besides crashes and sanitizer faults
// it checks that the figures reach the list exactly as matched and that a
// keyword file never yields an empty line or a zero byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "keywords/keyword_files.h"
#include "keywords/ranking_page.h"
#include "keywords/suggestion_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Text page = BytesToText(bytes);
  RegexMatcher matcher;
  std::vector<RankingMatch> rows;
  FUZZ_CHECK(MatchRankingRows(matcher, page, rows));
  for (const RankingMatch& row : rows) {
    const std::vector<Text> cells = RankingListCells(row);
    FUZZ_CHECK(cells.size() == 4);
    FUZZ_CHECK(cells[1] == row.attention && cells[2] == row.rankChange && cells[3] == row.amplitude);
    FUZZ_CHECK(cells[0].find('\0') == Text::npos);
    FUZZ_CHECK(ShortcutKeyword(row).find('\0') == Text::npos);
  }
  for (const Text& suggestion : SuggestionKeywords(matcher, page)) FUZZ_CHECK(suggestion.find('\0') == Text::npos);
  for (const Text& line : KeywordFileLines(Bytes(bytes))) {
    FUZZ_CHECK(!line.empty());
    // A CR LF right after a lead byte is that character's second byte and
    // does not split, so only the zero byte is ruled out.
    FUZZ_CHECK(line.find('\0') == Text::npos);
  }
  return 0;
}
