// The "淘宝" tab's search and its filters, and the stops across the tabs.
#include <QAbstractButton>

#include "soak/soak_driver.h"

namespace {

constexpr char kStart[] = "按钮_开始搜索";

struct RangeRadio {
  const char* radio;
  std::vector<const char*> boxes;  // the bound boxes the filter reads
};

}  // namespace

void SoakDriver::AddUnionActions() {
  Add("union.start", 8, [this] {
    ShowMainPage(0);
    // Nothing is pressed and false comes back unless the button shows its idle caption.
    if (CaptionOf(Main(), kStart) != Q("开始搜索")) return false;
    Retype("编辑框_搜索内容", PickKeyword().c_str());
    Retype("编辑框_搜索页数", std::to_string(Pick(2, 40)).c_str());
    if (Chance(15)) Press("选择框_是否使用超级搜索模式");
    if (Chance(10)) {
      ShowPage(Main(), "选择夹2", 0);
      ChooseInCombo(Main(), "组合框_排序方式");
    }
    Press(kStart);
    // owner_ names the tab whose search runs last; cross.stop reads it to choose which stop button
    // to press.
    owner_ = Owner::Union;
    unionFrozen_.reset();
    return true;
  });

  Add("union.stop", 6, [this] {
    ShowMainPage(0);
    if (CaptionOf(Main(), kStart) != Q("停止搜索")) return false;
    Press(kStart);
    // The request count is frozen only if this tab owned the search and the press turned the
    // caption back to idle; Union snapshots freeze 0 rows.
    if (owner_ == Owner::Union && CaptionOf(Main(), kStart) == Q("开始搜索")) {
      ServeEvents(50);  // a request already on its way is still counted
      unionFrozen_ = Frozen{0, unionRequests_.load(), Seconds()};
    }
    owner_ = Owner::None;
    return true;
  });

  // A stop on the tab whose search was not started last: it ends the
  // search the shared handle names.
  Add("cross.stop", 3, [this] {
    // A Union search is ended from page 1, the other tab's search from the page 0 button; either
    // way 50 ms of events pass before the snapshot.
    if (owner_ == Owner::Union) {
      ShowMainPage(1);
      Press("按钮_结束搜索a");
      ServeEvents(50);
      unionFrozen_ = Frozen{0, unionRequests_.load(), Seconds()};
    } else if (owner_ == Owner::HighCommission) {
      ShowMainPage(0);
      if (CaptionOf(Main(), kStart) != Q("停止搜索")) return false;
      Press(kStart);
      ServeEvents(50);
      // Unlike the Union snapshots, this one freezes the list's current row count as well.
      highCommissionFrozen_ = Frozen{RowsOf(Main(), "超级列表框1"), highCommissionRequests_.load(), Seconds()};
    } else {
      return false;
    }
    owner_ = Owner::None;
    return true;
  });

  Add("union.filter", 3, [this] {
    ShowMainPage(0);
    ShowPage(Main(), "选择夹2", 1);
    if (Chance(40)) {
      // One keyword a line.
      Retype("编辑框_过滤关键词", Chance(50) ? "壳" : "女");
      // Half the time a second keyword goes on a new line: Return in the box, then text typed
      // after it.
      if (Chance(50)) {
        real_input::Key(Main(), Qt::Key_Return);
        real_input::Type(In(Main(), "编辑框_过滤关键词"), Q("蓝"));
      }
      Press("按钮_一键过滤");
      return true;
    }
    static const std::vector<RangeRadio> radios = {
        {"单选框_过滤_佣金过滤", {"编辑框_过滤_佣金过滤", "编辑框_过滤_佣金过滤1"}},
        {"单选框_过滤_支出过滤", {"编辑框_过滤_支出过滤", "编辑框_过滤_支出过滤1"}},
        {"单选框_过滤_佣金加支出过滤",
         {"编辑框_过滤_佣金过滤", "编辑框_过滤_佣金过滤1", "编辑框_过滤_支出过滤", "编辑框_过滤_支出过滤1"}},
        {"单选框_过滤_天数过滤", {"编辑框_过滤_天数过滤", "编辑框_过滤_天数过滤1"}},
    };
    const RangeRadio& chosen = radios[Pick(0, static_cast<int>(radios.size()) - 1)];
    Press(chosen.radio);
    for (size_t i = 0; i < chosen.boxes.size(); ++i) {
      // Disabled boxes are skipped, and each enabled one is left as it is half the time, so
      // filters run with partly filled bounds.
      if (!IsEnabled(Main(), chosen.boxes[i]) || Chance(50)) continue;
      // Even indexes hold the lower bound of a pair, drawn from 0 to 40, odd ones the upper, from
      // 20 to 3000; the combined radio fills boxes 0 and 2 as lower, 1 and 3 as upper.
      const int bound = i % 2 == 0 ? Pick(0, 40) : Pick(20, 3000);
      Retype(chosen.boxes[i], std::to_string(bound).c_str());
    }
    Press("按钮_一键去重复数据");
    return true;
  });

  Add("union.restore", 2, [this] {
    ShowMainPage(0);
    ShowPage(Main(), "选择夹2", 1);
    // With the restore button disabled the action returns false and presses nothing.
    if (!IsEnabled(Main(), "按钮_还原数据")) return false;
    Press("按钮_还原数据");
    return true;
  });
}
