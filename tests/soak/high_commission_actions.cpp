// The "高佣金【单板】" tab: its search started, paused, resumed and stopped,
// and its filters.
#include "soak/soak_driver.h"

namespace {

// Object names are used as they stand. The one kSearch button moves through the start, pause and
// resume captions.
constexpr char kSearch[] = "按钮_搜索a";
constexpr char kStop[] = "按钮_结束搜索a";
constexpr char kList[] = "超级列表框1";

}  // namespace

void SoakDriver::AddHighCommissionActions() {
  // The action does nothing and returns false unless the button shows Q("开始搜索") and the keyword
  // box is enabled.
  Add("hc.start", 6, [this] {
    ShowMainPage(1);
    if (CaptionOf(Main(), kSearch) != Q("开始搜索") || !IsEnabled(Main(), "编辑框_搜索内容a")) return false;
    // An empty keyword lists the whole channel: dozens of pages.
    Retype("编辑框_搜索内容a", Chance(30) ? "" : PickKeyword().c_str());
    if (Chance(20)) {
      ShowPage(Main(), "选择夹3", 0);
      ChooseInCombo(Main(), "组合框1a");
    }
    if (Chance(25)) {
      real_input::Click(In(Main(), "编辑框_搜索内容a"));
      real_input::Key(Main(), Qt::Key_Return);  // Enter in the box starts it too
    } else {
      Press(kSearch);
    }
    // A press that leaves the caption anything other than Q("暂停搜索") is a test failure.
    if (CaptionOf(Main(), kSearch) != Q("暂停搜索")) {
      ADD_FAILURE() << "the high-commission search did not start (at " << Seconds() << " s)";
      return false;
    }
    // owner_ marks this tab's search as the running one. Any frozen snapshot is dropped because
    // the rows will change again.
    owner_ = Owner::HighCommission;
    highCommissionFrozen_.reset();
    return true;
  });

  Add("hc.pause", 8, [this] {
    ShowMainPage(1);
    if (CaptionOf(Main(), kSearch) != Q("暂停搜索")) return false;
    Press(kSearch);
    // Only for this tab's own search: after a 50 ms event pass, the rows, request count and time
    // are stored, so later checks can tell whether anything still grows while paused.
    if (owner_ == Owner::HighCommission) {
      ServeEvents(50);
      highCommissionFrozen_ = Frozen{RowsOf(Main(), kList), highCommissionRequests_.load(), Seconds()};
    }
    return true;
  });

  Add("hc.resume", 6, [this] {
    ShowMainPage(1);
    if (CaptionOf(Main(), kSearch) != Q("恢复搜索")) return false;
    Press(kSearch);
    highCommissionFrozen_.reset();
    return true;
  });

  Add("hc.stop", 3, [this] {
    ShowMainPage(1);
    Press(kStop);
    if (CaptionOf(Main(), kSearch) != Q("开始搜索"))
      ADD_FAILURE() << "the stop left the search button at " << CaptionOf(Main(), kSearch).toStdString();
    // Stopping freezes the same snapshot as a pause, before owner_ is cleared.
    if (owner_ == Owner::HighCommission) {
      ServeEvents(50);
      highCommissionFrozen_ = Frozen{RowsOf(Main(), kList), highCommissionRequests_.load(), Seconds()};
    }
    owner_ = Owner::None;
    return true;
  });

  Add("hc.filter", 3, [this] {
    ShowMainPage(1);
    ShowPage(Main(), "选择夹3", 1);
    static const char* const radios[] = {"单选框_过滤_天数过滤a", "单选框_过滤_佣金过滤a", "单选框_过滤_月支出过滤a",
                                         "单选框_过滤_月推广过滤a", "单选框_过滤_关键词过滤a"};
    // Index 4 is the keyword filter; the others take number bounds in whichever boxes are enabled.
    const int chosen = Pick(0, 4);
    Press(radios[chosen]);
    if (chosen == 4) {
      Retype("编辑框_关键词a", Chance(50) ? "壳|女" : "蓝");
    } else {
      if (IsEnabled(Main(), "编辑框_过滤_小a")) Retype("编辑框_过滤_小a", std::to_string(Pick(0, 30)).c_str());
      if (IsEnabled(Main(), "编辑框_过滤_大a")) Retype("编辑框_过滤_大a", std::to_string(Pick(10, 5000)).c_str());
    }
    if (!IsEnabled(Main(), "按钮_开始过滤a")) return false;
    // A filter rewrites the list, so the snapshot is dropped before the press.
    highCommissionFrozen_.reset();
    Press("按钮_开始过滤a");
    return true;
  });

  Add("hc.restore", 2, [this] {
    ShowMainPage(1);
    ShowPage(Main(), "选择夹3", 1);
    if (!IsEnabled(Main(), "按钮_数据复位a")) return false;
    highCommissionFrozen_.reset();
    Press("按钮_数据复位a");
    return true;
  });
}
