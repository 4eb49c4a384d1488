/*
 * Builds the suggestion request address and reads completions out of the reply with one regex.
 */
#include "keywords/suggestion_reply.h"

#include "net/remote_hosts.h"
#include "text/url_encoding.h"

Text SuggestionUrl(const Text& keyword) {
  return Text("https://") + kSuggestionHost + "/sug?code=utf-8&q=" + UrlEncode(keyword, true, true) +
         "&_=1466843732683";
}

std::vector<Text> SuggestionKeywords(RegexMatcher& matcher, const Text& reply) {
  const Text decoded = UrlDecode(reply, true);
  // Whether the search ran is not looked at: a refused pattern finds nothing.
  matcher.Match("\\[\"(.*?)\",\"", decoded, false, true, true);
  std::vector<Text> keywords;
  const int count = matcher.MatchCount();
  keywords.reserve(count);
  for (int i = 1; i <= count; ++i) keywords.push_back(matcher.SubMatchText(i, 1));
  return keywords;
}
