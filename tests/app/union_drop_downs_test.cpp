// The "淘宝" tab's drop-downs as the program shows them: filled from the
// union search's code tables when MainWindow is bound, on their first item,
// each item read in full, and item i of each list the row that the code
// tables look up at i.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QStyleOptionComboBox>

#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "text/codepage.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "union/union_code_tables.h"

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// Turns each code-table entry from GBK into a QString so it can be compared with the texts the
// combo shows.
QStringList FromGbk(const std::vector<Text>& items) {
  QStringList list;
  for (const Text& item : items) list << QString::fromStdString(GbkToUtf8(item));
  return list;
}

QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

// Builds the 21 credit levels: the given "any" label first (it is "默认" in one list and "不限" in the
// other), then four grades for each tier from five down to one.
QStringList Levels(const char* anyLevel) {
  return {U(anyLevel), "五金冠", "五皇冠", "五砖",   "五心", "四金冠", "四皇冠", "四砖",   "四心", "三金冠", "三皇冠",
          "三砖",      "三心",   "二金冠", "二皇冠", "二砖", "二心",   "一金冠", "一皇冠", "一砖", "一心"};
}

class UnionDropDownsTest : public ::testing::Test {
 protected:
  // The program state is created only if it is absent, so tests in one process share it. The
  // ASSERT ends the test when creating the main window yields no widget.
  void SetUp() override {
    EnsureQtApplication();
    if (!ProgramStateExists()) CreateProgramState();
    ClearWindowCreatedHandlers();
    BindWindows();
    main_ = WidgetAs<QWidget>(CreateWindow(WindowKind::Main).ref());
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    delete main_.data();  // not closed: closing MainWindow ends the process
    ClearWindowCreatedHandlers();
  }

  // Searches the whole widget tree under the main window by object name and returns nullptr when
  // nothing matches, which is why each lookup is checked before use.
  QComboBox* Combo(const char* name) const { return main_->findChild<QComboBox*>(U(name)); }

  // Becomes null if the window is destroyed elsewhere, so deleting it in TearDown is then a no-op.
  QPointer<QWidget> main_;
};

TEST_F(UnionDropDownsTest, ItemsAreTheCodeTablesItems) {
  const QStringList themes = {"女装尖货", "母婴热推", "高佣活动", "iFashion", "亲宝贝",   "淘宝汇吃", "潮电街",
                              "极有家",   "酷动城",   "淘宝DIY",  "九块九",   "二十封顶", "特价好货"};
  const QStringList sorts = {"默认",           "【按】销量",     "【按】价格从高到低", "【按】价格从低到高",
                             "【按】收入比例", "【按】月推广量", "【按】月支出佣金"};
  // Each row holds the widget's object name, the items written out in full (empty when only the
  // code table is compared), and the code table itself.
  const struct {
    const char* name;
    QStringList designed;
    std::vector<Text> table;
  } lists[] = {
      {"组合框_采集主题", themes, ThemeItems()},
      {"组合框_排序方式", sorts, SortItems()},
      {"组合框_卖家信用", Levels("默认"), SellerCreditItems()},
      {"组合框_卖家等级", Levels("不限"), SellerLevelItems()},
      {"组合框_图片要求牛皮程度", {"不限", "无", "轻微"}, BlemishItems()},
      {"组合框_图片要求图片质量", {"不限", "中", "高"}, PictureQualityItems()},
      {"组合框_地区要求", {}, RegionItems()},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    QComboBox* combo = Combo(list.name);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Items(*combo), FromGbk(list.table));
    if (!list.designed.isEmpty()) {
      EXPECT_EQ(Items(*combo), list.designed);
    }
    // Every list starts on its first item and accepts no typed text.
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(combo->isEditable());
  }
  // The themes' codes line up with the shown items.
  for (int i = 0; i < Combo("组合框_采集主题")->count(); ++i) {
    // Item i of the theme combo must be the entry that ThemeAt(i) returns, so an index read from
    // the combo finds its own code.
    EXPECT_EQ(QString::fromStdString(GbkToUtf8(ThemeAt(i)->item)), Combo("组合框_采集主题")->itemText(i));
  }
  QComboBox* regions = Combo("组合框_地区要求");
  ASSERT_EQ(regions->count(), 71);
  EXPECT_EQ(regions->itemText(0), U("不限"));
  EXPECT_EQ(regions->itemText(12), U("江浙沪皖"));
  EXPECT_EQ(regions->itemText(35), U("温州"));
  EXPECT_EQ(regions->itemText(43), U("哈尔滨"));
  EXPECT_EQ(regions->itemText(70), U("黑龙江"));
  // removeDuplicates returns how many entries it dropped, so 0 means all 71 regions are distinct.
  EXPECT_EQ(Items(*regions).removeDuplicates(), 0);
  EXPECT_EQ(Items(*Combo("组合框_商品类目")), QStringList{"默认"});
}

TEST_F(UnionDropDownsTest, EveryItemIsReadInFull) {
  // Shown so the combos have real sizes before their edit fields are measured.
  main_->show();
  for (QComboBox* combo : main_->findChildren<QComboBox*>()) {
    SCOPED_TRACE(combo->objectName().toStdString());
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    // The edit field excludes the drop-down arrow. Each item's text width must fit inside it, or
    // the item would be cut off.
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (const QString& item : Items(*combo)) {
      EXPECT_LE(combo->fontMetrics().horizontalAdvance(item), field.width()) << item.toStdString();
    }
  }
}

}  // namespace
