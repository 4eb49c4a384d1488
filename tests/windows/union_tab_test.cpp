// The "淘宝" tab as MainWindow builds it: every control of the settings
// notebook and the work area with its kind, caption or label, initial text
// and state, the drop-down item lists, caption colours, number input modes,
// and a layout in which every caption is read in full.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "ui/label_control.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "windows/main_window.h"
#include "windows/widget_builders.h"

namespace {

// Each kind stands for one Qt widget class, which IsKind tests: Button is QPushButton, Check is
// QCheckBox, Radio is QRadioButton, Edit is QLineEdit, MultiLine is QPlainTextEdit, Combo is
// QComboBox, Label is QLabel and Progress is QProgressBar.
enum class Kind { Button, Check, Radio, Edit, MultiLine, Combo, Label, Progress };
// How an edit box treats input, as the number-box test checks it: None keeps every typed key;
// WholeNumber and AsTyped drop letters; only WholeNumber rewrites the text on losing focus, so
// "007" becomes "7" there and stays "007" under AsTyped.
enum class Mode { None, WholeNumber, AsTyped };
// Where a control sits: a page of 选择夹2, or the work area below the list.
enum Area { kOrdinary = 0, kFilter = 1, kSuper = 2, kWork = 3 };

// One row of expected facts about a named control; the trailing fields have defaults, so most rows
// spell out only the positional values that differ from enabled, unticked and Mode::None.
struct Control {
  const char* name;
  Kind kind;
  Area area;
  const char* group;    // title of the group box around it; "" for none
  const char* caption;  // a button's caption, a label's text, or the text of the label naming a box
  const char* text;     // initial text of a box
  // Compared with isEnabled(); rows built greyed out, such as the closed filter pairs, give kOff
  // here.
  bool enabled = true;
  // Compared with isChecked() for every QAbstractButton, so push-button rows must leave it false.
  bool ticked = false;
  // Read only for Kind::Edit rows, in the number-box test.
  Mode mode = Mode::None;
  const char* accessibleName = nullptr;  // boxes: the name for assistive tools
};

// Named booleans, so the positional enabled and ticked values read as on or off in the table.
constexpr bool kOff = false;
constexpr bool kOn = true;

// Rows are looked up by object name, so their order does not matter; the hidden clear-first box is
// left out because every row here must be visible, and it is checked on its own.
const Control kControls[] = {
    // Work area.
    {"编辑框_搜索内容", Kind::Edit, kWork, "工作区", "搜索关键词：", "", kOn, kOff, Mode::None, "搜索关键词"},
    {"编辑框_搜索页数", Kind::Edit, kWork, "工作区", "采集页数：", "1", kOn, kOff, Mode::WholeNumber, "采集页数"},
    {"按钮_开始搜索", Kind::Button, kWork, "工作区", "开始搜索", ""},
    {"选择框_是否使用超级搜索模式", Kind::Check, kWork, "工作区", "是否使用超级搜索模式", ""},
    {"标签11", Kind::Label, kWork, "工作区", "注意：超级搜索只有在-采集范围-淘宝联盟中-才有效", ""},
    {"进度条1", Kind::Progress, kWork, "工作区", "总进度：", "", kOn, kOff, Mode::None, "总进度"},
    // Page "普通搜索设置".
    {"单选框_所有宝贝", Kind::Radio, kOrdinary, "", "淘宝联盟", "", kOn, kOn},
    {"单选框_根据主题", Kind::Radio, kOrdinary, "", "根据主题", ""},
    {"组合框_采集主题", Kind::Combo, kOrdinary, "", "采集主题：", "", kOff, kOff, Mode::None, "采集主题"},
    {"组合框_商品类目", Kind::Combo, kOrdinary, "", "商品类目：", "", kOff, kOff, Mode::None, "商品类目"},
    {"组合框_排序方式", Kind::Combo, kOrdinary, "", "排序方式：", "", kOn, kOff, Mode::None, "排序方式"},
    {"组合框_卖家信用", Kind::Combo, kOrdinary, "", "卖家信用：", "", kOn, kOff, Mode::None, "卖家信用"},
    {"编辑框_收入比例", Kind::Edit, kOrdinary, "通用设置", "收入比例：", "", kOn, kOff, Mode::AsTyped,
     "收入比例（最低）"},
    {"编辑框_收入比例1", Kind::Edit, kOrdinary, "通用设置", "", "", kOn, kOff, Mode::AsTyped, "收入比例（最高）"},
    {"编辑框_销售价格", Kind::Edit, kOrdinary, "通用设置", "销售价格：", "", kOn, kOff, Mode::AsTyped,
     "销售价格（最低）"},
    {"编辑框_销售价格1", Kind::Edit, kOrdinary, "通用设置", "", "", kOn, kOff, Mode::AsTyped, "销售价格（最高）"},
    {"编辑框_月销几笔", Kind::Edit, kOrdinary, "通用设置", "月销量笔：", "", kOn, kOff, Mode::AsTyped, "月销量笔"},
    {"选择框_包邮", Kind::Check, kOrdinary, "通用设置", "包邮", ""},
    {"选择框_定向计划", Kind::Check, kOrdinary, "通用设置", "定向计划", ""},
    {"选择框_天猫旗舰店", Kind::Check, kOrdinary, "通用设置", "天猫旗舰店", ""},
    {"选择框_成交转化率高", Kind::Check, kOrdinary, "通用设置", "成交高于兴业均值", ""},
    {"选择框_金牌卖家", Kind::Check, kOrdinary, "通用设置", "金牌卖家", "", kOff},
    {"选择框_天猫", Kind::Check, kOrdinary, "通用设置", "天猫", "", kOff},
    {"选择框_淘宝", Kind::Check, kOrdinary, "通用设置", "淘宝", "", kOff},
    // Page "过滤选项".
    {"编辑框_过滤关键词", Kind::MultiLine, kFilter, "过滤关键词【一行一个】", "", "", kOn, kOff, Mode::None,
     "过滤关键词"},
    {"按钮_一键过滤", Kind::Button, kFilter, "过滤关键词【一行一个】", "一键过滤关键词", ""},
    {"按钮_在线获取", Kind::Button, kFilter, "过滤关键词【一行一个】", "在线获取", ""},
    {"标签_更新时间", Kind::Label, kFilter, "过滤关键词【一行一个】", "更新时间", ""},
    {"标签_关键词数量", Kind::Label, kFilter, "过滤关键词【一行一个】", "关键词数量", ""},
    {"单选框_过滤_佣金过滤", Kind::Radio, kFilter, "佣金支出过滤", "佣金过滤", "", kOn, kOn},
    {"单选框_过滤_支出过滤", Kind::Radio, kFilter, "佣金支出过滤", "支出过滤", ""},
    {"单选框_过滤_佣金加支出过滤", Kind::Radio, kFilter, "佣金支出过滤", "佣金+支出过滤", ""},
    {"单选框_过滤_天数过滤", Kind::Radio, kFilter, "佣金支出过滤", "天数过滤", ""},
    {"编辑框_过滤_佣金过滤", Kind::Edit, kFilter, "佣金支出过滤", "佣金过滤：", "38", kOn, kOff, Mode::AsTyped,
     "佣金过滤（最低）"},
    {"编辑框_过滤_佣金过滤1", Kind::Edit, kFilter, "佣金支出过滤", "", "98", kOn, kOff, Mode::AsTyped,
     "佣金过滤（最高）"},
    {"编辑框_过滤_支出过滤", Kind::Edit, kFilter, "佣金支出过滤", "支出过滤：", "38", kOff, kOff, Mode::AsTyped,
     "支出过滤（最低）"},
    {"编辑框_过滤_支出过滤1", Kind::Edit, kFilter, "佣金支出过滤", "", "98", kOff, kOff, Mode::AsTyped,
     "支出过滤（最高）"},
    {"编辑框_过滤_天数过滤", Kind::Edit, kFilter, "佣金支出过滤", "天数过滤：", "38", kOff, kOff, Mode::AsTyped,
     "天数过滤（最低）"},
    {"编辑框_过滤_天数过滤1", Kind::Edit, kFilter, "佣金支出过滤", "", "98", kOff, kOff, Mode::AsTyped,
     "天数过滤（最高）"},
    {"按钮_一键去重复数据", Kind::Button, kFilter, "佣金支出过滤", "一键去重复数据", ""},
    {"按钮_还原数据", Kind::Button, kFilter, "佣金支出过滤", "还原数据", "", kOff},
    // Page "超级搜索设置".
    {"编辑框_超级库存", Kind::Edit, kSuper, "商品要求", "库存：", "200", kOn, kOff, Mode::AsTyped, "库存"},
    {"编辑框_超级月付款", Kind::Edit, kSuper, "商品要求", "月付款：", "10", kOn, kOff, Mode::AsTyped, "月付款"},
    {"编辑框_超级让利", Kind::Edit, kSuper, "商品要求", "让利：", "20", kOn, kOff, Mode::AsTyped, "让利"},
    {"选择框_商品要求好评高", Kind::Check, kSuper, "商品要求", "好评率高于行业均值", ""},
    {"选择框_商品要求中国制造", Kind::Check, kSuper, "商品要求", "中国制造", ""},
    {"选择框_商品要求全球购", Kind::Check, kSuper, "商品要求", "全球购", ""},
    {"选择框_商品要求聚划算商品", Kind::Check, kSuper, "商品要求", "聚划算商品", ""},
    {"组合框_卖家等级", Kind::Combo, kSuper, "店铺要求", "卖家等级：", "", kOn, kOff, Mode::None, "卖家等级"},
    {"编辑框_店铺要求DSR", Kind::Edit, kSuper, "店铺要求", "DSR：", "", kOn, kOff, Mode::AsTyped, "DSR"},
    {"编辑框_店铺要求月销量", Kind::Edit, kSuper, "店铺要求", "月销量：", "10", kOn, kOff, Mode::AsTyped, "月销量"},
    {"选择框_店铺要求消费者保障", Kind::Check, kSuper, "店铺要求", "消费者保障", ""},
    {"选择框_店铺要求七天无理由退换", Kind::Check, kSuper, "店铺要求", "七天无理由退换", ""},
    {"选择框_店铺要求退款率低于行业均值", Kind::Check, kSuper, "店铺要求", "退款率低于行业均值", ""},
    {"选择框_店铺要求好评率高于行业均值", Kind::Check, kSuper, "店铺要求", "好评率高于行业均值", ""},
    {"选择框_店铺要求成交转化率高于行业均值", Kind::Check, kSuper, "店铺要求", "成交转化率高于行业均值", ""},
    {"选择框_店铺要求金牌卖家1", Kind::Check, kSuper, "店铺要求", "金牌卖家", ""},
    {"选择框_店铺要求有店铺优惠券", Kind::Check, kSuper, "店铺要求", "有店铺优惠券", ""},
    {"组合框_图片要求牛皮程度", Kind::Combo, kSuper, "图片及地区要求", "牛皮廯程度：", "", kOn, kOff, Mode::None,
     "牛皮廯程度"},
    {"组合框_图片要求图片质量", Kind::Combo, kSuper, "图片及地区要求", "图片综合质量：", "", kOn, kOff, Mode::None,
     "图片综合质量"},
    {"组合框_地区要求", Kind::Combo, kSuper, "图片及地区要求", "地区要求：", "", kOn, kOff, Mode::None, "地区要求"},
};

// Object names and captions are UTF-8 literals, so they must go through fromUtf8 before being
// compared with Qt strings.
QString U(const char* text) { return QString::fromUtf8(text); }

// Turns Qt text into std::string so EXPECT_EQ can compare it with the table's char fields and
// print readable failures.
std::string S(const QString& text) { return text.toStdString(); }

// Item texts in index order; an empty combo gives an empty list.
QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

// The label whose buddy `control` is, if any.
QLabel* LabelOf(QWidget* control) {
  // Only the control's siblings are searched, so a label naming it from elsewhere is not found;
  // the first match wins.
  for (QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == control) return label;
  }
  return nullptr;
}

// Walks up to the nearest enclosing group box, at any depth; with none, the empty string matches
// the table's "" group.
QString GroupTitleOf(QWidget* control) {
  for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
    if (auto* group = qobject_cast<QGroupBox*>(up)) return group->title();
  }
  return QString();
}

// Buttons, check boxes and radios give their own text, labels their own text, and any other
// control the text of its buddy label. The second box of a min/max pair has no buddy, so it yields
// "", as its row expects.
QString CaptionOf(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (QLabel* label = LabelOf(control)) return label->text();
  return QString();
}

// Sends the focus-out event straight to the box, so whatever the box does on losing focus runs
// without a shown window or a real focus change.
void LoseFocus(QWidget* box) {
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &focusOut);
}

// Each test gets a fresh MainWindow, so clicks and typed text never carry over from one test to
// the next.
class UnionTabTest : public ::testing::Test {
 protected:
  // The application object must exist before any widget is built; a failed ASSERT here stops the
  // test body from running.
  void SetUp() override {
    EnsureQtApplication();
    main_ = std::make_unique<MainWindow>();
    settings_ = Find<QTabWidget>("选择夹2");
    work_ = Find<QGroupBox>("分组框_工作区");
    ASSERT_NE(settings_, nullptr);
    ASSERT_NE(work_, nullptr);
  }

  // Searches the whole window recursively by object name and yields null when no widget of type W
  // has that name.
  template <class W>
  W* Find(const char* name) const {
    return main_->findChild<W*>(U(name));
  }

  // The Area values 0 to 2 double as page indices of the notebook; for example, kFilter (1) gives
  // settings_->widget(1). kWork picks the work group box instead.
  QWidget* AreaWidget(Area area) const { return area == kWork ? work_ : settings_->widget(area); }

  // main_ owns the window; settings_ and work_ point into it and stay valid only while main_
  // lives.
  std::unique_ptr<MainWindow> main_;
  QTabWidget* settings_ = nullptr;
  QGroupBox* work_ = nullptr;
};

// qobject_cast also accepts subclasses; a check box does not pass as Button, since QCheckBox does
// not derive from QPushButton.
bool IsKind(QWidget* widget, Kind kind) {
  switch (kind) {
    case Kind::Button:
      return qobject_cast<QPushButton*>(widget);
    case Kind::Check:
      return qobject_cast<QCheckBox*>(widget);
    case Kind::Radio:
      return qobject_cast<QRadioButton*>(widget);
    case Kind::Edit:
      return qobject_cast<QLineEdit*>(widget);
    case Kind::MultiLine:
      return qobject_cast<QPlainTextEdit*>(widget);
    case Kind::Combo:
      return qobject_cast<QComboBox*>(widget);
    case Kind::Label:
      return qobject_cast<QLabel*>(widget);
    case Kind::Progress:
      return qobject_cast<QProgressBar*>(widget);
  }
  // Reached only by a value outside the enumerators.
  return false;
}

TEST_F(UnionTabTest, EveryControlWithItsKindCaptionPlaceAndInitialState) {
  // The notebook opens on its first page, the ordinary search settings.
  EXPECT_EQ(settings_->currentIndex(), 0);
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Find<QWidget>(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(IsKind(widget, c.kind));
    // isAncestorOf looks through any depth of nesting, so group boxes between the page and the
    // control do not matter.
    EXPECT_TRUE(AreaWidget(c.area)->isAncestorOf(widget));
    EXPECT_EQ(S(GroupTitleOf(widget)), c.group);
    EXPECT_EQ(S(CaptionOf(widget)), c.caption);
    EXPECT_EQ(widget->isEnabled(), c.enabled);
    // isHidden tells an explicit hide() apart from the window simply never having been shown,
    // which is the case in this test.
    EXPECT_FALSE(widget->isHidden());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(button->isChecked(), c.ticked);
      // Push buttons are not checkable, while check boxes and radios are.
      EXPECT_EQ(button->isCheckable(), c.kind != Kind::Button);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      EXPECT_EQ(S(edit->text()), c.text);
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
      EXPECT_TRUE(edit->toPlainText().isEmpty());
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      EXPECT_FALSE(combo->isEditable());
      // With items, the first one is selected; an empty combo reports -1.
      EXPECT_EQ(combo->currentIndex(), combo->count() > 0 ? 0 : -1);
    }
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
      EXPECT_EQ(bar->value(), bar->minimum());
    }
    if (c.accessibleName) {
      EXPECT_EQ(S(widget->accessibleName()), c.accessibleName);
    }
  }

  // The hidden box of the work area: there for the search run, never shown.
  auto* clearFirst = Find<QCheckBox>("选择框_是否清空表项");
  ASSERT_NE(clearFirst, nullptr);
  // The box belongs to the work area even though it is never shown.
  EXPECT_TRUE(work_->isAncestorOf(clearFirst));
  EXPECT_EQ(clearFirst->text(), U("选搜索之前是否清空表项"));
  EXPECT_TRUE(clearFirst->isHidden());
  EXPECT_FALSE(clearFirst->isEnabled());
  EXPECT_FALSE(clearFirst->isChecked());
  // "采集范围：" heads the two scope buttons.
  QStringList pageLabels;
  // Only direct children of the page are read, so this label sits on the page itself, not inside a
  // group box.
  for (QLabel* label : settings_->widget(kOrdinary)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    pageLabels << label->text();
  EXPECT_TRUE(pageLabels.contains(U("采集范围：")));
}

TEST_F(UnionTabTest, ScopeAndFilterRadiosAreTwoSeparateGroups) {
  // If both radio sets shared one exclusive group, this click would untick the scope radio as
  // well; the checks after each click show that each set switches only within itself.
  Find<QRadioButton>("单选框_过滤_天数过滤")->click();
  EXPECT_FALSE(Find<QRadioButton>("单选框_过滤_佣金过滤")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("单选框_所有宝贝")->isChecked());
  Find<QRadioButton>("单选框_根据主题")->click();
  EXPECT_FALSE(Find<QRadioButton>("单选框_所有宝贝")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("单选框_过滤_天数过滤")->isChecked());
}

TEST_F(UnionTabTest, DropDownsOfTheCodeTablesAreBuiltEmpty) {
  // Their items come from the union search's code tables when the tab is
  // bound (tests/app); only the category list has its designed first item.
  for (const char* name : {"组合框_采集主题", "组合框_排序方式", "组合框_卖家信用", "组合框_卖家等级",
                           "组合框_图片要求牛皮程度", "组合框_图片要求图片质量", "组合框_地区要求"}) {
    auto* combo = Find<QComboBox>(name);
    ASSERT_NE(combo, nullptr) << name;
    EXPECT_EQ(combo->count(), 0) << name;
  }
  // Only the category list starts with one designed item.
  EXPECT_EQ(Items(*Find<QComboBox>("组合框_商品类目")), QStringList{"默认"});
}

TEST_F(UnionTabTest, CaptionColoursReadBackThroughTheControlApi) {
  // The window is wrapped so controls can be looked up by name through the control API rather than
  // through Qt.
  const Window window(MakeWidgetRef(main_.get()));
  // 16711680 is 0xFF0000; the palette check below pairs this value with Qt::blue for the same box.
  EXPECT_EQ(LabelControl(window, "选择框_是否使用超级搜索模式").CaptionColour(), 16711680u);
  EXPECT_EQ(LabelControl(window, "选择框_是否清空表项").CaptionColour(), 255u);
  // The colour is the one the box's caption is drawn in.
  EXPECT_EQ(Find<QWidget>("选择框_是否使用超级搜索模式")->palette().color(QPalette::Active, QPalette::WindowText),
            QColor(Qt::blue));
}

TEST_F(UnionTabTest, NumberBoxesRefuseLettersAndOnlyThePageCountIsRewritten) {
  for (const Control& c : kControls) {
    // Only single-line boxes have an input mode; combos and the multi-line box are skipped.
    if (c.kind != Kind::Edit) continue;
    SCOPED_TRACE(c.name);
    auto* edit = Find<QLineEdit>(c.name);
    edit->setEnabled(true);  // the closed filter pairs take keys once their radio opens them
    edit->clear();
    // Typing key by key lets the box's input filter act on each key: "a7-" stays whole under
    // Mode::None, while the number modes drop the "a" and keep "7-".
    QTest::keyClicks(edit, QStringLiteral("a7-"));
    EXPECT_EQ(edit->text(), c.mode == Mode::None ? QStringLiteral("a7-") : QStringLiteral("7-"));
    // setText skips the key filter, so the leading zeros reach the box and only the focus-out
    // rewrite can remove them.
    edit->setText(QStringLiteral("007"));
    LoseFocus(edit);
    EXPECT_EQ(edit->text(), c.mode == Mode::WholeNumber ? QStringLiteral("7") : QStringLiteral("007"));
  }
}

// The controls placed on a container: its direct children, minus the parts
// Qt builds inside its own widgets.
QList<QWidget*> PlacedOn(QWidget* container) {
  // Names starting with "qt_" mark Qt's own inner widgets; hidden children, such as the
  // clear-first box, are skipped too, since they are never drawn.
  QList<QWidget*> placed;
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->objectName().startsWith(QLatin1String("qt_")) && !child->isHidden()) placed << child;
  }
  return placed;
}

// Used in failure messages: the object name, or for an unnamed widget its caption in quotes, such
// as "采集范围：".
QString Describe(QWidget* widget) {
  const QString caption = CaptionOf(widget);
  return widget->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(caption) : widget->objectName();
}

// Captions are read in full: each text fits the room its control gives it.
void ExpectCaptionFits(QWidget* widget) {
  // Measured in the widget's own font, because a caption's width depends on that font.
  const QFontMetrics metrics = widget->fontMetrics();
  const std::string what = S(Describe(widget));
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    EXPECT_LE(label->sizeHint().width(), label->width()) << what;
    EXPECT_LE(metrics.height(), label->height()) << what;
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // The style asks for 80 pixels however short the caption; what counts is
    // the caption with the button's margins.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    // For example, a caption 60 pixels wide with a 6-pixel margin needs a button at least 72
    // pixels wide.
    EXPECT_LE(metrics.horizontalAdvance(button->text()) + 2 * margin, button->width()) << what;
    EXPECT_LE(metrics.height(), button->height()) << what;
  } else if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
    // For check and radio boxes, the size hint covers the indicator plus the text.
    EXPECT_LE(box->sizeHint().width(), box->width()) << what;
    EXPECT_LE(metrics.height(), box->height()) << what;
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // Every item must fit in the edit field, not just the current one; an empty combo checks
    // nothing.
    for (const QString& item : Items(*combo)) EXPECT_LE(metrics.horizontalAdvance(item), field.width()) << what;
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.rect = group->rect();
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // The style places the title, so its left edge plus the wider of the normal and bold text
    // widths must stay within the group's width.
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The title may be drawn in bold.
    QFont bold = group->font();
    bold.setBold(true);
    const int textWidth =
        std::max(metrics.horizontalAdvance(group->title()), QFontMetrics(bold).horizontalAdvance(group->title()));
    EXPECT_LE(title.left() + textWidth, group->width()) << what;
  }
}

// Within `container`: every placed control lies inside it, shows its caption
// in full and overlaps none of its siblings; group boxes are checked inside.
void ExpectReadableLayout(QWidget* container) {
  // Siblings are compared pairwise, and each group box is checked again against its own children,
  // so nested layouts are covered at every level.
  const QList<QWidget*> placed = PlacedOn(container);
  for (int i = 0; i < placed.size(); ++i) {
    QWidget* widget = placed[i];
    // Child geometry is in the container's coordinates and rect() starts at 0,0, so the two are
    // compared in the same frame.
    EXPECT_TRUE(container->rect().contains(widget->geometry()))
        << S(Describe(widget)) << " leaves " << S(Describe(container));
    ExpectCaptionFits(widget);
    for (int j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(widget->geometry().intersects(placed[j]->geometry()))
          << S(Describe(widget)) << " overlaps " << S(Describe(placed[j]));
    }
    if (qobject_cast<QGroupBox*>(widget)) ExpectReadableLayout(widget);
  }
}

TEST_F(UnionTabTest, EveryCaptionIsReadInFullAndNothingOverlaps) {
  // Showing the window lets the layouts give widgets their real sizes before anything is measured.
  main_->show();
  for (int page = 0; page < settings_->count(); ++page) {
    SCOPED_TRACE(S(settings_->tabText(page)));
    // Switching pages and processing events lets the newly shown page finish its layout before it
    // is measured.
    settings_->setCurrentIndex(page);
    QCoreApplication::processEvents();
    ExpectReadableLayout(settings_->widget(page));
  }
  // The notebook's parent is the tab page itself, so this checks that the notebook and the groups
  // beside it fit and do not overlap.
  ExpectReadableLayout(settings_->parentWidget());  // the tab page: the notebook, the two groups
}

}  // namespace
