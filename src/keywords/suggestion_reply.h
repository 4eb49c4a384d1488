#pragma once
// The suggestion service: the request address for one keyword and the
// completions read out of its reply. Pure.
#include <vector>

#include "text/regex_matcher.h"
#include "text/text.h"

// https://<suggestion host>/sug?code=utf-8&q=<keyword as UTF-8 percent
// escapes>&_=1466843732683. A blank goes out as %20.
Text SuggestionUrl(const Text& keyword);

// The completions of a reply as the fetcher returned it: the whole text is
// percent-decoded from UTF-8 first, then every `["completion","` is taken.
std::vector<Text> SuggestionKeywords(RegexMatcher& matcher, const Text& reply);
