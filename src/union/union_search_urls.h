#pragma once
// The request addresses of the union search, one per result page, built
// from the settings records as they stand. Values go in exactly as the
// records hold them (only `keyword` and `region` are percent-encoded, by the
// readers). `_t`, `t` and the tail of `pvid` are 13 fresh random digits each
// in the keyword and super searches; the theme channel address is fixed but
// for its keyword, channel and page.
//
// A theme search sends neither `categoryId` nor `channelKind`: the chosen
// category changes no address.
#include "text/text.h"
#include "union/union_search_settings.h"

// The `pvid` prefixes of the keyword and super searches (digits, "_", an IPv4
// address, "_", digits, "_"), followed in the address by 13 random digits,
// and the fixed `pvid` of the theme channel search (ending in a millisecond
// time).
inline constexpr const char* kKeywordSearchPvidPrefix = "10_58.215.21.6_421_";
inline constexpr const char* kSuperSearchPvidPrefix = "12_61.135.1.9_388_";
inline constexpr const char* kChannelSearchPvid = "10_101.226.4.6_712_1467089773103";

// http://<affiliate host>/items/search.json?toPage=…&queryType=&q=…  (20 keys)
Text BuildKeywordSearchUrl(const UnionSearchSettings& settings, int page);
// The same path with the super-search filters (37 keys); the keyword, the
// "通用设置" flags, monthly sales, rates and prices come from `settings`.
Text BuildSuperSearchUrl(const UnionSearchSettings& settings, const SuperSearchSettings& super, int page);
// http://<affiliate host>/items/channel/<channelCode>.json?channel=…  (16 keys)
Text BuildChannelSearchUrl(const UnionSearchSettings& settings, int page);

// Which address a page asks for, chosen afresh for every page: the super
// search whenever its box is ticked (even while disabled), otherwise the
// keyword search in "淘宝联盟" scope and the channel search in "根据主题" scope.
enum class UnionSearchKind { kKeyword, kSuper, kChannel };
UnionSearchKind ChooseUnionSearchKind(bool superSearchTicked, bool themeScopeChosen);
Text BuildUnionSearchUrl(UnionSearchKind kind, const UnionSearchSettings& settings, const SuperSearchSettings& super,
                         int page);
