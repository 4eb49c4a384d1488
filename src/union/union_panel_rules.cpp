/*
 * Keeps the union tab's controls consistent in response to clicks. It works on a copy of the tab's
 * control handles and changes only enabled states, the shown settings page and the result frame's
 * caption.
 */
#include "union/union_panel_rules.h"

namespace {

void SetEnabled(std::initializer_list<ControlHandle> controls, bool enabled) {
  for (ControlHandle control : controls) control.SetEnabled(enabled);
}

}  // namespace

void SellerBoxClicked(const UnionTab& tab, const ButtonControl& clicked) {
  if (!tab.byTheme.IsTicked()) return;
  UnionTab t = tab;
  // Identifies the clicked box by comparing control references.
  const auto same = [&](const ButtonControl& box) { return box.ref() == clicked.ref(); };
  // Mall boxes (天猫, 天猫旗舰店) shut out the marketplace boxes (淘宝,
  // 金牌卖家) and the other way round; a side opens again only when neither
  // box of the other side is ticked. Disabling never unticks.
  if (same(t.tmall) || same(t.flagshipStore)) {
    const ButtonControl& partner = same(t.tmall) ? t.flagshipStore : t.tmall;
    // Ticking 天猫 disables 淘宝 and 金牌卖家; unticking it re-enables them only if 天猫旗舰店 is also
    // unticked.
    if (clicked.IsTicked()) {
      SetEnabled({t.taobao, t.goldSeller}, false);
    } else if (!partner.IsTicked()) {
      SetEnabled({t.taobao, t.goldSeller}, true);
    }
  } else if (same(t.taobao) || same(t.goldSeller)) {
    const ButtonControl& partner = same(t.taobao) ? t.goldSeller : t.taobao;
    if (clicked.IsTicked()) {
      SetEnabled({t.tmall, t.flagshipStore}, false);
    } else if (!partner.IsTicked()) {
      SetEnabled({t.tmall, t.flagshipStore}, true);
    }
  }
}

void RangeRadioClicked(const UnionTab& tab) {
  UnionTab t = tab;
  // The first ticked radio in this order decides, and with none ticked no range changes state. The
  // "both" mode enables the commission and payout ranges together.
  bool commission = false, payout = false, days = false;
  if (t.commissionMode.IsTicked()) {
    commission = true;
  } else if (t.payoutMode.IsTicked()) {
    payout = true;
  } else if (t.bothMode.IsTicked()) {
    commission = payout = true;
  } else if (t.daysMode.IsTicked()) {
    days = true;
  } else {
    return;
  }
  SetEnabled({t.commissionLow, t.commissionHigh}, commission);
  SetEnabled({t.payoutLow, t.payoutHigh}, payout);
  SetEnabled({t.daysLow, t.daysHigh}, days);
}

void SuperSearchClicked(const UnionTab& tab) {
  UnionTab t = tab;
  // Page 2 holds the super-search settings; unticking the box goes back to page 0.
  t.settingsPages.ShowPage(t.superSearch.IsTicked() ? 2 : 0);
}

void SettingsPageClicked(const UnionTab& tab, int page) {
  UnionTab t = tab;
  // Pages other than 0 and 1 leave the caption as it was.
  if (page == 0) {
    t.resultFrame.SetCaption(Gbk("采集信息"));
    t.resultFrame.SetCaptionColour(kCollectedCaptionColour);
  } else if (page == 1) {
    t.resultFrame.SetCaption(Gbk("过滤信息"));
    t.resultFrame.SetCaptionColour(kFilteredCaptionColour);
  }
}
