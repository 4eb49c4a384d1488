/*
 * Generates the sample platform's item catalog from seeds and filters and sorts it.
 * BuildSampleCatalog hashes the channel code, or "search", with the keyword into a seed that fixes
 * the item count and base price. Each item then draws from its own generator, seeded by that seed
 * and the item's index. Every item is then shifted by the market day, a process-wide value set
 * through SetSampleMarketDay, so replies change with the day yet can be reproduced. Prices are in
 * cents and rates in hundredths of a percent.
 */
#include "sample_platform/item_catalog.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "net/remote_hosts.h"
#include "sample_platform/seeded_random.h"
#include "sample_platform/vocabulary.h"

namespace {

// Splits only on ASCII spaces and drops empty pieces: "  red  wool coat " gives red, wool and
// coat. An empty or all-space keyword gives no tokens. Tabs and other spaces stay inside a token.
std::vector<std::string> Tokens(const std::string& keyword) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < keyword.size()) {
    while (i < keyword.size() && keyword[i] == ' ') ++i;
    const size_t end = std::min(keyword.find(' ', i), keyword.size());
    if (end > i) tokens.push_back(keyword.substr(i, end - i));
    i = end;
  }
  return tokens;
}

// The token is not escaped here. ItemJson escapes the whole title later.
std::string Highlight(const std::string& token) { return "<span class=H>" + token + "</span>"; }

// The first token follows the prefix, and the rest follow a second style word. A search title gets
// a generic noun only when there is no keyword, so the keyword stands in for the noun. The order
// of draws matters: changing it changes every later field of the item.
std::string Title(SampleRandom& rng, const SampleChannel* channel, const std::vector<std::string>& tokens) {
  const SampleTitleWords& words = SampleTitleWordLists();
  std::string title = rng.Pick(words.prefixes);
  if (rng.Chance(60)) title += rng.Pick(words.styles);
  if (!tokens.empty()) title += Highlight(tokens.front());
  if (channel) {
    title += rng.Pick(channel->nouns);
  } else if (tokens.empty()) {
    title += rng.Pick(words.nouns);
  }
  title += rng.Pick(words.styles);
  for (size_t i = 1; i < tokens.size(); ++i) title += Highlight(tokens[i]);
  title += rng.Pick(words.suffixes);
  if (rng.Chance(50)) title += rng.Pick(words.suffixes);
  return title;
}

std::string PictureCode(SampleRandom& rng) {
  static const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string code;
  for (int i = 0; i < 14; ++i) code += kAlphabet[rng.Range(0, 61)];
  return code;
}

// Prices end the way shops price things: 59.90, 128.00, 39.80, 99.99.
int64_t ShopPrice(SampleRandom& rng, int64_t minCents, int64_t maxCents) {
  static const int kEndings[] = {0, 90, 80, 50, 99, 88, 0, 90};
  const int64_t yuan = rng.Range(minCents / 100, std::max(minCents / 100, maxCents / 100 - 1));
  int64_t price = yuan * 100 + rng.Pick(kEndings);
  return std::clamp<int64_t>(price, std::max<int64_t>(minCents, 1), maxCents);
}

// Each item has its own generator from its index and the catalog seed. Item i is therefore the
// same whenever the seed is the same, whatever the count. rootCatId is 0 for channel items and
// equals leafCatId for search items.
SampleItem MakeItem(uint64_t seed, int index, const SampleChannel* channel, const std::vector<std::string>& tokens,
                    int64_t basePrice) {
  SampleRandom rng(SampleHash(std::to_string(index), seed));
  const SampleShopWords& shops = SampleShopWordLists();
  SampleItem item;
  item.auctionId = 520000000000 + static_cast<int64_t>(rng.Next() % 20000000000ull);
  item.sellerId = 100000000 + static_cast<int64_t>(rng.Next() % 3000000000ull);
  item.userType = rng.Chance(35) ? 1 : 0;
  item.nick = std::string(rng.Pick(shops.heads)) + rng.Pick(shops.tails);
  if (rng.Chance(30)) item.nick += std::to_string(rng.Range(1, 99));
  item.shopTitle = item.nick + (item.userType == 1 ? rng.Pick(shops.mallSuffixes) : rng.Pick(shops.marketSuffixes));
  item.title = Title(rng, channel, tokens);
  const bool png = rng.Chance(25);
  item.pictUrl = std::string("http://") + kPictureHost + "/bao/uploaded/i" + std::to_string(rng.Range(1, 4)) + "/" +
                 std::to_string(item.sellerId) + "/TB1" + PictureCode(rng) + (png ? ".png" : ".jpg");

  const std::vector<SampleChannelCategory>& categories = channel ? channel->categories : SampleSearchCategories();
  item.leafCatId = rng.Pick(categories).id;
  item.rootCatId = channel ? 0 : item.leafCatId;

  if (channel) {
    item.zkPrice = ShopPrice(rng, channel->minPriceCents, channel->maxPriceCents);
  } else {
    // Most items cost about what the keyword's things cost; some are cheap
    // accessories, some premium versions.
    const int band = static_cast<int>(rng.Range(1, 100));
    const int64_t low = band <= 15 ? 300 : band <= 85 ? basePrice * 35 / 100 : basePrice * 260 / 100;
    const int64_t high = band <= 15 ? basePrice * 35 / 100 : band <= 85 ? basePrice * 260 / 100 : basePrice * 600 / 100;
    item.zkPrice = ShopPrice(rng, std::max<int64_t>(low, 190), std::max<int64_t>(high, 390));
  }
  // The list price is 110–250% of zkPrice, cut to whole units. The cut can drop it below zkPrice:
  // 905 × 110 / 100 = 995, which becomes 900. That is why the next line raises it back to 905.
  item.reservePrice = item.zkPrice * rng.Range(110, 250) / 100 / 100 * 100;
  if (item.reservePrice < item.zkPrice) item.reservePrice = item.zkPrice;

  const int band = static_cast<int>(rng.Range(1, 10));
  if (channel && channel->highCommission) {
    item.tkRate = rng.Range(2000, 6000);
  } else {
    item.tkRate = band <= 6 ? rng.Range(150, 1500) : band <= 9 ? rng.Range(1500, 3000) : rng.Range(3000, 5000);
  }
  if (rng.Chance(50)) item.tkRate = item.tkRate / 10 * 10;  // many rates have one decimal only
  // Rounded half up in cents. A price of 5990 at a rate of 1550 gives (9284500 + 5000) / 10000 =
  // 928.
  item.tkCommFee = (item.zkPrice * item.tkRate + 5000) / 10000;
  // High-commission channels get 5–30 points above tkRate, capped at 9000. Other items get an
  // eventRate equal to tkRate.
  item.eventRate =
      (channel && channel->highCommission) ? std::min<int64_t>(item.tkRate + rng.Range(500, 3000), 9000) : item.tkRate;
  item.rlRate = rng.Range(500, 6000);
  const int64_t r = rng.Range(0, 1000);
  // The cube makes low sales figures far more common than high ones: r of 100 gives 50, 500 gives
  // 6250 and 1000 gives 50000, before the small extra is added.
  item.biz30day = r * r * r / 20000 + rng.Range(0, 30);
  item.totalNum = item.biz30day * rng.Range(0, 30) / 100;
  item.totalFee = item.totalNum * item.tkCommFee;
  item.dayLeft = static_cast<int>(rng.Range(1, channel && channel->highCommission ? 45 : 90));
  return item;
}

// Atomic so one thread can set it while server threads read it without a lock. BuildSampleCatalog
// reads it once, so one catalog always uses one day.
std::atomic<int> marketDay{0};

// The item as the market has moved it by `day`: each day adds its step to
// the price (-6% to +3%) for the items that move, and now and then to the
// commission rate; commission and paid-out figures follow.
void MoveWithTheMarket(SampleItem& item, int day) {
  if (day <= 0) return;
  const std::string id = std::to_string(item.auctionId);
  if (SampleHash(id, 77) % 2 != 0) return;  // about half never move
  int64_t pricePercent = 100, rate = item.tkRate;
  for (int d = 1; d <= day; ++d) {
    SampleRandom rng(SampleHash(id, SampleHash(std::to_string(d), 91)));
    pricePercent += rng.Range(-6, 3);
    if (rng.Chance(30)) rate += rng.Range(-300, 400);
  }
  item.zkPrice = std::max<int64_t>(item.zkPrice * std::max<int64_t>(pricePercent, 40) / 100, 100);
  item.reservePrice = std::max(item.reservePrice, item.zkPrice);
  item.tkRate = std::clamp<int64_t>(rate, 100, 9000);
  item.tkCommFee = (item.zkPrice * item.tkRate + 5000) / 10000;
  item.eventRate = std::max(item.eventRate, item.tkRate);
  item.totalFee = item.totalNum * item.tkCommFee;
}

}  // namespace

// Takes effect on the next BuildSampleCatalog call.
void SetSampleMarketDay(int day) { marketDay.store(day); }
int SampleMarketDay() { return marketDay.load(); }

// The whole catalog is rebuilt on every request, and the same source, keyword and day rebuild it
// identically. Example for a search: drawing 10 and 5 gives 10 × 40 − 5 = 395 items, which is ten
// pages of 40 with a last page of 35.
std::vector<SampleItem> BuildSampleCatalog(const SampleChannel* channel, const std::string& keyword) {
  const uint64_t seed = SampleHash(keyword, SampleHash(channel ? channel->code : "search"));
  SampleRandom rng(seed);
  // How much a search finds depends on the keyword: a few pages for some,
  // dozens for others; a theme channel without a keyword lists its whole range.
  int64_t count;
  if (!channel) {
    count = rng.Range(3, 40) * 40 - rng.Range(0, 39);
  } else if (keyword.empty()) {
    count = rng.Range(150, 1800);
  } else {
    count = rng.Range(40, 600);
  }
  const int64_t basePrice = rng.Range(15, 400) * 100;
  const std::vector<std::string> tokens = Tokens(keyword);
  std::vector<SampleItem> items;
  items.reserve(static_cast<size_t>(count));
  const int day = SampleMarketDay();
  for (int i = 0; i < count; ++i) {
    items.push_back(MakeItem(seed, i, channel, tokens, basePrice));
    MoveWithTheMarket(items.back(), day);
  }
  return items;
}

// Each bound that is set removes items outside it, and the bounds are inclusive. Codes 4 and 12
// sort ascending by price and days left, and the other listed codes sort descending. Any other
// code returns after filtering, leaving generation order. stable_sort keeps generation order among
// ties, so page boundaries do not shift between equal requests.
void FilterAndSortSampleItems(std::vector<SampleItem>& items, const SampleItemFilter& f, int sortType) {
  std::erase_if(items, [&](const SampleItem& item) {
    return (f.minPrice && item.zkPrice < *f.minPrice) || (f.maxPrice && item.zkPrice > *f.maxPrice) ||
           (f.minRate && item.tkRate < *f.minRate) || (f.maxRate && item.tkRate > *f.maxRate) ||
           (f.minSales && item.biz30day < *f.minSales) || (f.minRlRate && item.rlRate < *f.minRlRate) ||
           (f.userType && item.userType != *f.userType);
  });
  std::function<int64_t(const SampleItem&)> key;
  bool ascending = false;
  switch (sortType) {
    case 9:
      key = [](const SampleItem& i) { return i.biz30day; };
      break;
    case 3:
      key = [](const SampleItem& i) { return i.zkPrice; };
      break;
    case 4:
      key = [](const SampleItem& i) { return i.zkPrice; };
      ascending = true;
      break;
    case 1:
      key = [](const SampleItem& i) { return i.tkRate; };
      break;
    case 5:
      key = [](const SampleItem& i) { return i.totalNum; };
      break;
    case 7:
      key = [](const SampleItem& i) { return i.totalFee; };
      break;
    case 11:
      key = [](const SampleItem& i) { return static_cast<int64_t>(i.dayLeft); };
      break;
    case 12:
      key = [](const SampleItem& i) { return static_cast<int64_t>(i.dayLeft); };
      ascending = true;
      break;
    case 13:
      key = [](const SampleItem& i) { return i.auctionId; };
      break;
    default:
      return;
  }
  std::stable_sort(items.begin(), items.end(), [&](const SampleItem& a, const SampleItem& b) {
    return ascending ? key(a) < key(b) : key(a) > key(b);
  });
}
