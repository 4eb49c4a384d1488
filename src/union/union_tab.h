#pragma once
// The controls of the "淘宝" tab that the union search reads and writes,
// found once in MainWindow. A copy is cheap and every handle works from any
// thread, so a worker takes its own copy when it starts.
#include "ui/button_control.h"
#include "ui/combo_control.h"
#include "ui/edit_control.h"
#include "ui/label_control.h"
#include "ui/list_control.h"
#include "ui/picture_control.h"
#include "ui/progress_control.h"
#include "ui/status_bar_control.h"
#include "ui/tab_control.h"
#include "ui/window.h"

struct UnionTab {
  explicit UnionTab(const Window& main);
  UnionTab() = default;

  Window main;
  ListControl list;           // 超级列表框_采集信息
  LabelControl resultFrame;   // 分组框4
  TabControl settingsPages;   // 选择夹2
  StatusBarControl status;    // 状态条1
  ProgressControl progress;   // 进度条1
  ButtonControl start;        // 按钮_开始搜索
  ButtonControl restore;      // 按钮_还原数据
  ButtonControl clearFirst;   // 选择框_是否清空表项 (hidden)
  ButtonControl superSearch;  // 选择框_是否使用超级搜索模式
  ButtonControl allItems;     // 单选框_所有宝贝 ("淘宝联盟")
  ButtonControl byTheme;      // 单选框_根据主题
  ComboControl theme;         // 组合框_采集主题
  ComboControl category;      // 组合框_商品类目
  ComboControl sort;          // 组合框_排序方式
  ComboControl sellerCredit;  // 组合框_卖家信用
  EditControl keyword;        // 编辑框_搜索内容
  EditControl pageCount;      // 编辑框_搜索页数
  EditControl incomeRateFrom, incomeRateTo, priceFrom, priceTo, monthlySales;
  ButtonControl freeShipment, directedPlan, flagshipStore, highConversion, goldSeller, tmall, taobao;
  // Page "超级搜索设置".
  EditControl stock, monthlyPayers, discountShare, dsr, shopMonthlySales;
  ButtonControl goodRating, madeInChina, globalBuy, juhuasuan;
  ButtonControl consumerProtection, sevenDayReturn, lowRefundRate, sellerGoodRating, shopHighConversion, shopGoldSeller,
      shopCoupon;
  ComboControl sellerLevel, blemish, pictureQuality, region;
  // Page "过滤选项": the range radios and their bound pairs.
  ButtonControl commissionMode, payoutMode, bothMode, daysMode;
  EditControl commissionLow, commissionHigh, payoutLow, payoutHigh, daysLow, daysHigh;
};
