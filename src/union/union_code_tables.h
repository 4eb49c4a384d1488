#pragma once
// The fixed tables that turn the union tab's drop-down choices and tag boxes
// into query values. They are the one source of the drop-downs' item lists:
// binding the tab fills each list from the item texts here
// (FillUnionDropDowns), so the item at index i of a list is always the row
// the lookups find at i. Lookups take a list's chosen index; an index with no
// row gives nothing, and the reader then leaves its member unchanged.
#include <optional>
#include <vector>

#include "text/text.h"

// 组合框_采集主题: 13 themed channels.
struct ThemeRow {
  Text item;
  Text channelCode;
  Text channelKind;  // "channel" or "oe_channel"
};
const std::vector<ThemeRow>& ThemeTable();
std::optional<ThemeRow> ThemeAt(int index);
std::vector<Text> ThemeItems();
// "高佣活动": the one theme whose rows show their remaining days.
constexpr int kHighCommissionThemeIndex = 2;

// A drop-down item and the code it sends.
struct CodeRow {
  Text item;
  Text code;
};

// 组合框_排序方式 → sortType.
const std::vector<CodeRow>& SortTable();
std::optional<Text> SortTypeAt(int index);
std::vector<Text> SortItems();

// 组合框_卖家信用 and 组合框_卖家等级 share one table of 21 levels; only their
// first items differ ("默认" and "不限"), and both send an empty code for it.
// The level codes run in groups of five per rank, highest first: gold crowns
// 20 to 16, crowns 15 to 11, diamonds 10 to 6, hearts 5 to 1.
const std::vector<CodeRow>& LevelTable();  // item 0 is "默认"
std::optional<Text> LevelCodeAt(int index);
std::vector<Text> SellerCreditItems();  // 组合框_卖家信用, from "默认"
std::vector<Text> SellerLevelItems();   // 组合框_卖家等级, from "不限"
// The crowns below four, completing the crown run after "15" and "14".
constexpr const char* kThreeCrownsCode = "13";
constexpr const char* kTwoCrownsCode = "12";
constexpr const char* kOneCrownCode = "11";

// 组合框_地区要求: 71 places from "不限"; the item text itself is sent.
const std::vector<Text>& RegionItems();
std::optional<Text> RegionAt(int index);

// 组合框_图片要求牛皮程度 and 组合框_图片要求图片质量: their index is sent
// as "0", "1" or "2".
std::vector<Text> BlemishItems();         // "不限", "无", "轻微"
std::vector<Text> PictureQualityItems();  // "不限", "中", "高"
std::optional<Text> PictureCodeAt(int index);

// The tags of the four "通用设置" boxes that the super search sends in
// `shopTag`, in the order they are joined.
enum class ShopTagBox { kFreeShipment, kDirectedPlan, kHighConversion, kFlagshipStore };
struct ShopTagRow {
  ShopTagBox box;
  Text tag;
};
const std::vector<ShopTagRow>& ShopTagTable();
