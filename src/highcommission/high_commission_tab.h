#pragma once
// The controls of the "高佣金【单板】" tab that its search, control, filter
// and picture preview read and write, found once in MainWindow. A copy is
// cheap and every handle works from any thread, so a worker takes its own
// copy when it starts.
#include "ui/button_control.h"
#include "ui/combo_control.h"
#include "ui/edit_control.h"
#include "ui/label_control.h"
#include "ui/list_control.h"
#include "ui/picture_control.h"
#include "ui/window.h"

struct HighCommissionTab {
  explicit HighCommissionTab(const Window& main);
  HighCommissionTab() = default;

  Window main;
  ListControl list;        // 超级列表框1
  PictureControl picture;  // 图片框1a
  EditControl keyword;     // 编辑框_搜索内容a
  ButtonControl search;    // 按钮_搜索a
  ButtonControl stop;      // 按钮_结束搜索a
  // Page "搜索设置".
  EditControl monthlySales;            // 编辑框_月销量a
  EditControl rateFrom, rateTo;        // 编辑框__收入小a, 编辑框_收入大a
  EditControl priceFrom, priceTo;      // 编辑框_价格小a, 编辑框_价格大a
  ComboControl sort;                   // 组合框1a
  ButtonControl taobao, goldSeller;    // 选择框_淘宝a, 选择框_金牌卖家a
  ButtonControl tmall, tmallFlagship;  // 选择框_天猫a, 选择框_天猫旗舰a
  // Page "过滤选项".
  ButtonControl daysMode, commissionMode, spendingMode, promotionsMode, keywordMode;
  LabelControl rangeLabel;             // 标签_过滤a
  EditControl lowerBound, upperBound;  // 编辑框_过滤_小a, 编辑框_过滤_大a
  EditControl keywords;                // 编辑框_关键词a
  ButtonControl startFilter;           // 按钮_开始过滤a
  ButtonControl restore;               // 按钮_数据复位a
};
