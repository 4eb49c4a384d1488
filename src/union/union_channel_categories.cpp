/*
 * Builds the category list address for a channel code and turns a decoded reply into the list's
 * items, with "默认" always first.
 */
#include "union/union_channel_categories.h"

#include "net/remote_hosts.h"
#include "text/regex_matcher.h"

Text BuildChannelCategoriesUrl(const Text& channelCode) {
  return Text("http://") + kAffiliateHost + "/items/channel/" + channelCode + ".json?toPage=1&channel=" + channelCode +
         "&perPageSize=40&t=1466953552421&_tb_token_=mock&pvid=" + kChannelCategoriesPvid;
}

std::vector<Text> ChannelCategoryItems(const Text& decodedReply) {
  std::vector<Text> items = {Gbk("默认")};
  RegexMatcher matcher;
  matcher.Match(kChannelCategoryPattern, decodedReply);
  const int count = matcher.MatchCount();
  // Matches count from 1. A reply with no match leaves "默认" alone.
  for (int k = 1; k <= count; ++k) items.push_back(matcher.SubMatchText(k, 1) + "|" + matcher.SubMatchText(k, 2));
  return items;
}
