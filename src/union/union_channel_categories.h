#pragma once
// The category list of a theme channel, which LoadChannelCategories fetches
// into 组合框_商品类目: its address, the pattern that reads it and the items
// the list then holds.
#include <vector>

#include "text/text.h"

// The fixed `pvid` of the category list request (ending in a millisecond time).
inline constexpr const char* kChannelCategoriesPvid = "10_101.226.4.6_655_1466953552425";
// Group 1 the category's name, group 2 its numeric id.
inline constexpr const char* kChannelCategoryPattern = R"P({"name":"(.*?)","id":(.*?),)P";

// http://<affiliate host>/items/channel/<code>.json?toPage=1&channel=<code>&perPageSize=40&…
Text BuildChannelCategoriesUrl(const Text& channelCode);

// The items of 组合框_商品类目 for a decoded reply: "默认", then name "|" id
// for every match in reply order. A failed or empty fetch gives "默认" alone.
std::vector<Text> ChannelCategoryItems(const Text& decodedReply);
