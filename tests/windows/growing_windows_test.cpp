// MainWindow and the keyword tool window grow: resized through the window
// system, or maximized, their lists take the room while every other control
// keeps its size beside its neighbours; nothing overlaps, nothing leaves its
// parent, and every caption is read in full. At the default size, which is
// also the smallest, every control sits exactly where it always has.
#include <gtest/gtest.h>
#include <qpa/qplatformnativeinterface.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>

#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/window.h"
#include "windows/custom_keyword_window.h"
#include "windows/keyword_tool_window.h"
#include "windows/main_window.h"
#include "windows/sign_in_window.h"

namespace {

struct Placed {
  const char* name;
  QRect geometry;  // in its parent, at the window's default size
};

// The contract that the default layout does not move: every named control
// of the two windows at their default sizes, as the fixed-size windows had
// them (taken from the code before the windows could grow).
const Placed kMainWindowAtDefault[] = {
    {"选择夹1", {2, 2, 1009, 519}},
    // The options button at the right end of the tab row (added since).
    {"按钮_选项", {969, 3, 40, 21}},
    // "淘宝": the settings notebook 选择夹2 ...
    {"选择夹2", {3, 3, 248, 486}},
    {"单选框_所有宝贝", {70, 5, 80, 20}},
    {"单选框_根据主题", {156, 5, 80, 20}},
    {"组合框_采集主题", {70, 29, 168, 22}},
    {"组合框_商品类目", {70, 53, 168, 22}},
    {"组合框_排序方式", {70, 77, 168, 22}},
    {"组合框_卖家信用", {70, 101, 168, 22}},
    {"分组框_通用设置", {3, 127, 238, 156}},
    {"编辑框_收入比例", {72, 20, 64, 22}},
    {"编辑框_收入比例1", {156, 20, 64, 22}},
    {"编辑框_销售价格", {72, 44, 64, 22}},
    {"编辑框_销售价格1", {156, 44, 64, 22}},
    {"编辑框_月销几笔", {72, 68, 64, 22}},
    {"选择框_包邮", {156, 69, 70, 20}},
    {"选择框_定向计划", {8, 93, 88, 20}},
    {"选择框_成交转化率高", {100, 93, 132, 20}},
    {"选择框_天猫旗舰店", {8, 113, 88, 20}},
    {"选择框_金牌卖家", {100, 113, 88, 20}},
    {"选择框_天猫", {8, 133, 88, 20}},
    {"选择框_淘宝", {100, 133, 88, 20}},
    {"超级列表框_自定义关键词", {4, 288, 234, 136}},
    {"按钮_超级关键词", {4, 428, 84, 26}},
    {"按钮_增加", {92, 428, 70, 26}},
    {"按钮_删除选中", {166, 428, 72, 26}},
    {"分组框_过滤关键词", {3, 4, 238, 230}},
    {"编辑框_过滤关键词", {6, 20, 226, 148}},
    {"标签_更新时间", {8, 172, 104, 20}},
    {"标签_关键词数量", {120, 172, 110, 20}},
    {"按钮_一键过滤", {6, 196, 112, 28}},
    {"按钮_在线获取", {122, 196, 110, 28}},
    {"分组框_佣金支出过滤", {3, 238, 238, 180}},
    {"单选框_过滤_佣金过滤", {8, 20, 112, 20}},
    {"单选框_过滤_支出过滤", {124, 20, 108, 20}},
    {"单选框_过滤_佣金加支出过滤", {8, 42, 112, 20}},
    {"单选框_过滤_天数过滤", {124, 42, 108, 20}},
    {"编辑框_过滤_佣金过滤", {72, 66, 64, 22}},
    {"编辑框_过滤_佣金过滤1", {156, 66, 64, 22}},
    {"编辑框_过滤_支出过滤", {72, 90, 64, 22}},
    {"编辑框_过滤_支出过滤1", {156, 90, 64, 22}},
    {"编辑框_过滤_天数过滤", {72, 114, 64, 22}},
    {"编辑框_过滤_天数过滤1", {156, 114, 64, 22}},
    {"按钮_一键去重复数据", {6, 144, 112, 28}},
    {"按钮_还原数据", {122, 144, 110, 28}},
    {"分组框_商品要求", {3, 4, 238, 136}},
    {"编辑框_超级库存", {72, 20, 64, 22}},
    {"编辑框_超级月付款", {72, 44, 64, 22}},
    {"编辑框_超级让利", {72, 68, 64, 22}},
    {"选择框_商品要求好评高", {8, 93, 140, 20}},
    {"选择框_商品要求中国制造", {152, 93, 80, 20}},
    {"选择框_商品要求聚划算商品", {8, 113, 140, 20}},
    {"选择框_商品要求全球购", {152, 113, 80, 20}},
    {"分组框_店铺要求", {3, 143, 238, 196}},
    {"组合框_卖家等级", {72, 20, 64, 22}},
    {"编辑框_店铺要求DSR", {72, 44, 64, 22}},
    {"编辑框_店铺要求月销量", {72, 68, 64, 22}},
    {"选择框_店铺要求消费者保障", {8, 93, 92, 20}},
    {"选择框_店铺要求七天无理由退换", {104, 93, 128, 20}},
    {"选择框_店铺要求退款率低于行业均值", {8, 113, 140, 20}},
    {"选择框_店铺要求金牌卖家1", {152, 113, 80, 20}},
    {"选择框_店铺要求好评率高于行业均值", {8, 133, 140, 20}},
    {"选择框_店铺要求成交转化率高于行业均值", {8, 153, 200, 20}},
    {"选择框_店铺要求有店铺优惠券", {8, 173, 140, 20}},
    {"分组框10", {3, 342, 238, 96}},
    {"组合框_图片要求牛皮程度", {98, 20, 134, 22}},
    {"组合框_图片要求图片质量", {98, 44, 134, 22}},
    {"组合框_地区要求", {98, 68, 134, 22}},
    // ... the result list and the work area.
    {"分组框4", {254, 3, 747, 358}},
    {"超级列表框_采集信息", {4, 19, 739, 335}},
    {"分组框_工作区", {254, 364, 747, 125}},
    {"编辑框_搜索内容", {82, 20, 200, 22}},
    {"编辑框_搜索页数", {356, 20, 56, 22}},
    {"按钮_开始搜索", {424, 17, 116, 28}},
    {"选择框_是否使用超级搜索模式", {8, 48, 170, 20}},
    {"选择框_是否清空表项", {300, 48, 180, 20}},
    {"标签11", {8, 70, 320, 20}},
    {"进度条1", {60, 96, 480, 20}},
    {"图片框1", {551, 14, 192, 107}},
    // "高佣金【单板】".
    {"选择夹3", {3, 3, 248, 310}},
    {"编辑框_月销量a", {74, 8, 50, 22}},
    {"编辑框__收入小a", {74, 34, 50, 22}},
    {"编辑框_收入大a", {154, 34, 50, 22}},
    {"编辑框_价格小a", {74, 60, 50, 22}},
    {"编辑框_价格大a", {154, 60, 50, 22}},
    {"组合框1a", {74, 86, 150, 22}},
    {"选择框_淘宝a", {6, 118, 80, 20}},
    {"选择框_金牌卖家a", {110, 118, 100, 20}},
    {"选择框_天猫a", {6, 142, 80, 20}},
    {"选择框_天猫旗舰a", {110, 142, 100, 20}},
    {"单选框_过滤_天数过滤a", {6, 6, 96, 20}},
    {"单选框_过滤_佣金过滤a", {120, 6, 96, 20}},
    {"单选框_过滤_月支出过滤a", {6, 28, 106, 20}},
    {"单选框_过滤_月推广过滤a", {120, 28, 106, 20}},
    {"单选框_过滤_关键词过滤a", {6, 50, 106, 20}},
    {"标签_过滤a", {6, 76, 72, 22}},
    {"编辑框_过滤_小a", {80, 76, 64, 22}},
    {"编辑框_过滤_大a", {166, 76, 64, 22}},
    {"编辑框_关键词a", {6, 126, 230, 110}},
    {"按钮_开始过滤a", {6, 244, 110, 26}},
    {"按钮_数据复位a", {126, 244, 110, 26}},
    {"分组框_商品图片", {3, 315, 248, 174}},
    {"图片框1a", {20, 18, 207, 152}},
    {"超级列表框1", {254, 3, 747, 330}},
    {"编辑框_搜索内容a", {326, 339, 455, 22}},
    {"按钮_搜索a", {789, 337, 100, 26}},
    {"按钮_结束搜索a", {897, 337, 100, 26}},
    {"分组框_输出区", {254, 368, 747, 121}},
    {"编辑框_输出", {4, 19, 739, 98}},
    // The status bar and its parts (the count part is hidden until written).
    {"状态条1", {0, 546, 1013, 24}},
    {"part0", {2, 3, 50, 19}},
    {"part1", {58, 3, 955, 19}},
    {"part2", {60, 3, 93, 25}},
};

const Placed kKeywordToolAtDefault[] = {
    {"选择夹1", {2, 2, 484, 436}},
    {"分组框_关键词", {3, 3, 474, 402}},
    {"组合框_关键词", {88, 22, 124, 22}},
    {"按钮_开始获取", {218, 20, 76, 26}},
    {"按钮_添加", {298, 20, 56, 26}},
    {"选择框_排行榜关键词", {8, 50, 200, 20}},
    {"超级列表框_排行榜关键词", {8, 74, 458, 320}},
    {"分组框_智能联想", {3, 3, 474, 402}},
    {"编辑框_智能关键词", {88, 22, 150, 22}},
    {"按钮_输完点我", {244, 20, 80, 26}},
    {"选择框_智能", {8, 50, 200, 20}},
    {"超级列表框_智能关键词", {8, 74, 458, 320}},
    {"分组框_分类关键词", {3, 3, 474, 402}},
    {"组合框_分类选择", {76, 22, 118, 22}},
    {"组合框_数据来源", {272, 22, 130, 22}},
    {"树型框1", {8, 52, 170, 342}},
    {"编辑框_采集页数", {240, 52, 40, 22}},
    {"编辑框_前几名", {344, 52, 40, 22}},
    {"按钮_分类采集", {186, 80, 80, 26}},
    {"选择框_分类的", {274, 83, 192, 20}},
    {"超级列表框_分类关键词", {186, 112, 280, 282}},
    {"状态条1", {0, 440, 488, 24}},
    {"part0", {2, 3, 40, 19}},
    {"part1", {48, 3, 440, 19}},
    {"part2", {60, 3, 93, 25}},
};

const QSize kMainDefault(1013, 570);
const QSize kToolDefault(488, 464);

std::string S(const QString& text) { return text.toStdString(); }

QString What(const QWidget* widget) {
  if (!widget->objectName().isEmpty()) return widget->objectName();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return '"' + button->text() + '"';
  if (auto* label = qobject_cast<const QLabel*>(widget)) return '"' + label->text() + '"';
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return '"' + group->title() + '"';
  return widget->accessibleName().isEmpty() ? QString::fromUtf8(widget->metaObject()->className())
                                            : widget->accessibleName();
}

// Controls the program places and names: not Qt's own parts inside its
// widgets (named "qt_..." or Qt's tab bar buttons), not the popup menus.
bool IsProgramControl(const QWidget* widget) {
  if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) return false;
  if (qobject_cast<const QMenu*>(widget)) return false;
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    if (qobject_cast<const QTabBar*>(up)) return false;
  }
  return true;
}

// Shows each page of every notebook of `window` in turn (pages of nested
// notebooks too) and calls `visit` with the page on view, so that every
// page is laid out at the window's present size when it is looked at.
void ForEachPageOnView(QWidget* window, const std::function<void()>& visit) {
  const QList<QTabWidget*> notebooks = window->findChildren<QTabWidget*>();
  std::function<void(int)> walk = [&](int which) {
    if (which == notebooks.size()) return visit();
    QTabWidget* tabs = notebooks[which];
    const int was = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      QCoreApplication::processEvents();
      walk(which + 1);
    }
    tabs->setCurrentIndex(was);
    QCoreApplication::processEvents();
  };
  walk(0);
}

// Where each named control is, in its parent, with every page on view once.
std::map<QString, QRect> NamedGeometries(QWidget* window) {
  std::map<QString, QRect> seen;
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      QCoreApplication::processEvents();
    }
    tabs->setCurrentIndex(0);
  }
  QCoreApplication::processEvents();
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (IsProgramControl(widget)) seen[widget->objectName()] = widget->geometry();
  }
  return seen;
}

template <size_t N>
void ExpectDefaultLayout(QWidget* window, const Placed (&table)[N]) {
  std::map<QString, QRect> seen = NamedGeometries(window);
  for (const Placed& placed : table) {
    const QString name = QString::fromUtf8(placed.name);
    auto found = seen.find(name);
    if (found == seen.end()) {
      ADD_FAILURE() << placed.name << " is missing";
      continue;
    }
    EXPECT_EQ(found->second, placed.geometry) << placed.name;
    seen.erase(found);
  }
  for (const auto& [name, geometry] : seen) {
    ADD_FAILURE() << S(name) << " is not in the table (it is at " << geometry.x() << ", " << geometry.y() << ", "
                  << geometry.width() << ", " << geometry.height() << ")";
  }
}

// The one check of captions: the caption's text, measured with the
// control's own font metrics, fits the rectangle the control draws it in
// (its contents rectangle as the style lays it out). Labels, buttons, check
// boxes, radio buttons, group titles and tab titles; the items of a
// drop-down list fit its field.
void ExpectCaptionReadable(QWidget* widget) {
  const QFontMetrics metrics = widget->fontMetrics();
  const std::string what = S(What(widget));
  QStyle* style = widget->style();
  auto fits = [&](const QString& text, const QRect& room, const QFontMetrics& font) {
    EXPECT_LE(font.horizontalAdvance(text), room.width()) << what << ": \"" << S(text) << "\" is cut";
    EXPECT_LE(font.height(), room.height()) << what << ": \"" << S(text) << "\" is cut";
  };
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty() || label->wordWrap()) return;
    const int margin = label->margin() + std::max(label->indent(), 0);
    for (const QString& line : label->text().split(u'\n'))
      fits(line, label->contentsRect().adjusted(margin, margin, -margin, -margin), metrics);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    fits(button->text(), room, metrics);
  } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    fits(box->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, box), metrics);
  } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    fits(radio->text(), style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio), metrics);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The style sizes the title's rectangle to the drawn text, which ends
    // before the advance of a closing full-width bracket ("【一行一个】"), and
    // clips to it; what counts is the drawn text, whole, inside the group.
    EXPECT_TRUE(group->rect().contains(title)) << what << ": the title leaves the group";
    const QRect drawn = metrics.boundingRect(group->title());
    EXPECT_LE(drawn.width(), title.width()) << what << ": the title is cut";
    EXPECT_LE(metrics.height(), title.height()) << what << ": the title is cut";
  } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
    for (int tab = 0; tab < tabs->count(); ++tab) {
      const QRect area = tabs->tabRect(tab);
      EXPECT_TRUE(tabs->rect().contains(area)) << what << ": tab \"" << S(tabs->tabText(tab)) << "\" is scrolled off";
      fits(tabs->tabText(tab), area, tabs->fontMetrics());
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int item = 0; item < combo->count(); ++item) fits(combo->itemText(item), field, metrics);
  }
}

// The visible controls on `container`: its visible children, without Qt's
// own parts, for a notebook only its tab bar and the page on view.
QList<QWidget*> VisibleChildren(QWidget* container) {
  QList<QWidget*> children;
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || !child->isVisible()) continue;
    const bool notebookPart = qobject_cast<QStackedWidget*>(child) || qobject_cast<QTabBar*>(child);
    if (child->objectName().startsWith(QLatin1String("qt_")) && !notebookPart) continue;
    children << child;
  }
  return children;
}

// Within `container`, and down through everything it holds: each visible
// control lies inside its parent and the window, overlaps none of its
// visible siblings, and reads its caption in full.
void ExpectTidy(QWidget* container, QWidget* window, QSet<QWidget*>& checked) {
  const QList<QWidget*> children = VisibleChildren(container);
  checked.unite(QSet<QWidget*>(children.begin(), children.end()));
  const bool ownLayout = qobject_cast<QTabWidget*>(container) || qobject_cast<QAbstractScrollArea*>(container) ||
                         qobject_cast<QComboBox*>(container) || qobject_cast<QTabBar*>(container);
  for (int i = 0; i < children.size(); ++i) {
    QWidget* child = children[i];
    const std::string what = S(What(child));
    EXPECT_TRUE(container->rect().contains(child->geometry()))
        << what << " " << child->geometry().x() << "," << child->geometry().y() << " " << child->width() << "x"
        << child->height() << " leaves " << S(What(container)) << " " << container->width() << "x"
        << container->height();
    const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << what << " leaves the window";
    ExpectCaptionReadable(child);
    if (!ownLayout) {
      for (int j = i + 1; j < children.size(); ++j) {
        EXPECT_FALSE(child->geometry().intersects(children[j]->geometry()))
            << what << " overlaps " << S(What(children[j]));
      }
    }
    // Into containers the program fills; not into the parts of Qt's own
    // widgets (a list's scroll bars, a box's buttons).
    if (qobject_cast<QGroupBox*>(child) || qobject_cast<QTabWidget*>(child) || qobject_cast<QStackedWidget*>(child) ||
        qobject_cast<QStatusBar*>(child) || (child->parentWidget() && qobject_cast<QStackedWidget*>(container)))
      ExpectTidy(child, window, checked);
  }
}

// On every page; and no control the program shows is left unchecked.
void ExpectTidyOnEveryPage(QWidget* window) {
  QSet<QWidget*> checked;
  ForEachPageOnView(window, [&] { ExpectTidy(window, window, checked); });
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (IsProgramControl(widget) && !widget->isHidden() && !checked.contains(widget))
      ADD_FAILURE() << S(What(widget)) << " was not checked";
  }
  EXPECT_GT(checked.size(), 30);
}

// The offscreen platform's one screen, set to a size for a test; put back
// after it. Windows are resized and maximized through the window system on
// it as on a desktop.
class ScreenOfSize {
 public:
  explicit ScreenOfSize(const QSize& size) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    get_ = reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"));
    set_ = reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration"));
    if (!get_ || !set_) return;
    was_ = get_(native);
    QJsonObject configuration = was_;
    QJsonArray screens = configuration[QStringLiteral("screens")].toArray();
    QJsonObject screen = screens.isEmpty() ? QJsonObject() : screens[0].toObject();
    screen[QStringLiteral("width")] = size.width();
    screen[QStringLiteral("height")] = size.height();
    configuration[QStringLiteral("screens")] = QJsonArray{screen};
    set_(configuration, native);
    WaitUntil([&] { return QGuiApplication::primaryScreen()->geometry().size() == size; });
  }
  ~ScreenOfSize() {
    if (!set_) return;
    set_(was_, QGuiApplication::platformNativeInterface());
    QCoreApplication::processEvents();
  }
  bool Works() const { return set_ != nullptr; }

 private:
  using Get = QJsonObject (*)(QPlatformNativeInterface*);
  using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);
  Get get_ = nullptr;
  Set set_ = nullptr;
  QJsonObject was_;
};

int ColumnsWidth(const ListView& list) {
  int width = 0;
  for (int column = 0; column < list.model()->columnCount(); ++column) {
    if (!list.isColumnHidden(column)) width += list.columnWidth(column);
  }
  return width;
}

class GrowingWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
      GTEST_SKIP() << "sizes the offscreen platform's screen";
  }

  template <class W>
  W* Find(QWidget* window, const char* name) {
    auto* found = window->findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Shown as the program shows it, at the default size.
  static void ShowAtDefault(QWidget* window, const QSize& defaultSize) {
    window->show();
    ASSERT_TRUE(WaitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    EXPECT_EQ(window->size(), defaultSize);
  }

  // Resized through the window system, as a window manager resizes it.
  static void ResizeThroughWindowSystem(QWidget* window, const QSize& size) {
    window->windowHandle()->resize(size);
    ASSERT_TRUE(WaitUntil([&] { return window->size() == size; })) << window->width() << "x" << window->height();
    QCoreApplication::processEvents();
  }

  static void Maximize(QWidget* window) {
    window->showMaximized();
    const QSize screen = window->screen()->availableGeometry().size();
    ASSERT_TRUE(WaitUntil([&] { return window->isMaximized() && window->width() > screen.width() - 20; }));
    QCoreApplication::processEvents();
  }
};

TEST_F(GrowingWindowsTest, AtTheDefaultSizeEveryControlKeepsItsPlace) {
  MainWindow main;
  ShowAtDefault(&main, kMainDefault);
  ExpectDefaultLayout(&main, kMainWindowAtDefault);
  KeywordToolWindow tool;
  ShowAtDefault(&tool, kToolDefault);
  ExpectDefaultLayout(&tool, kKeywordToolAtDefault);
}

TEST_F(GrowingWindowsTest, BothWindowsAreResizableAndMaximizableButNoSmallerThanTheirDefault) {
  MainWindow main;
  KeywordToolWindow tool;
  for (const auto& entry : {std::pair<QWidget*, QSize>{&main, kMainDefault}, {&tool, kToolDefault}}) {
    // Named copies: a lambda below uses them, which clang does not allow of
    // a structured binding.
    QWidget* window = entry.first;
    const QSize defaultSize = entry.second;
    SCOPED_TRACE(S(window->objectName()));
    EXPECT_EQ(window->size(), defaultSize);
    EXPECT_EQ(window->minimumSize(), defaultSize);
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window->show();
    ASSERT_TRUE(WaitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    // The window manager is told: the smallest size, and no largest.
    EXPECT_EQ(window->windowHandle()->minimumSize(), defaultSize);
    EXPECT_EQ(window->windowHandle()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // A smaller size is refused, by the widget and by the control API.
    window->resize(defaultSize - QSize(200, 100));
    EXPECT_EQ(window->size(), defaultSize);
    Window handle(MakeWidgetRef(window));
    handle.Resize(400, 300);
    EXPECT_EQ(window->size(), defaultSize);
    // A larger one is taken, and the window stays resizable: the program
    // (and a remembered size) set the size, never fix it.
    const QSize larger = defaultSize + QSize(187, 111);
    handle.Resize(larger.width(), larger.height());
    EXPECT_EQ(window->size(), larger);
    EXPECT_EQ(window->minimumSize(), defaultSize);
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    handle.Resize(defaultSize.width(), defaultSize.height());
    EXPECT_EQ(window->size(), defaultSize);
  }
}

TEST_F(GrowingWindowsTest, TheCustomKeywordAndSignInWindowsStayFixed) {
  CustomKeywordWindow custom;
  SignInWindow signIn;
  for (QWidget* window : {static_cast<QWidget*>(&custom), static_cast<QWidget*>(&signIn)}) {
    SCOPED_TRACE(S(window->objectName()));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), window->minimumSize());
  }
}

struct Size {
  const char* name;
  QSize screen;
  QSize window;  // empty: maximized
};

const Size kSizes[] = {
    {"1366x768", {1366, 768}, {1366, 740}},
    {"1366x768 maximized", {1366, 768}, {}},
    {"1920x1080", {1920, 1080}, {1920, 1040}},
    {"1920x1080 maximized", {1920, 1080}, {}},
};

TEST_F(GrowingWindowsTest, MainWindowGrownIsTidyAndItsListsTakeTheRoom) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    ScreenOfSize screen(size.screen);
    ASSERT_TRUE(screen.Works());
    MainWindow main;
    ShowAtDefault(&main, kMainDefault);
    size.window.isEmpty() ? Maximize(&main) : ResizeThroughWindowSystem(&main, size.window);
    const QSize growth = main.size() - kMainDefault;
    ASSERT_GT(growth.width(), 300);
    ASSERT_GT(growth.height(), 150);

    ExpectTidyOnEveryPage(&main);
    NamedGeometries(&main);  // every page laid out

    // The lists and the log take the room ...
    // The titles take the width the list gains, once all columns fit.
    auto* unionList = Find<ListView>(&main, "超级列表框_采集信息");
    EXPECT_EQ(unionList->size(), QSize(739, 335) + growth);
    EXPECT_GT(unionList->columnWidth(2), 80 + growth.width() / 2);
    EXPECT_LE(ColumnsWidth(*unionList), unionList->viewport()->width());
    auto* highList = Find<ListView>(&main, "超级列表框1");
    auto* log = Find<QPlainTextEdit>(&main, "编辑框_输出");
    EXPECT_EQ(highList->width(), 747 + growth.width());
    EXPECT_EQ(log->width(), 739 + growth.width());
    EXPECT_GT(highList->height(), 330 + growth.height() / 2);
    EXPECT_GT(log->height(), 98 + growth.height() / 5);
    EXPECT_EQ(highList->height() - 330 + log->height() - 98, growth.height());  // shared, none left over
    EXPECT_GT(highList->columnWidth(10), 70 + growth.width() / 4);
    EXPECT_LE(ColumnsWidth(*highList), highList->viewport()->width());
    auto* customList = Find<ListView>(&main, "超级列表框_自定义关键词");
    EXPECT_EQ(customList->size(), QSize(234, 136 + growth.height()));

    // ... the settings keep their size and place, the things under and right
    // of a growing list go with its edges.
    EXPECT_EQ(Find<QWidget>(&main, "选择夹2")->geometry(), QRect(3, 3, 248, 486 + growth.height()));
    EXPECT_EQ(Find<QWidget>(&main, "选择夹3")->geometry(), QRect(3, 3, 248, 310));
    EXPECT_EQ(Find<QWidget>(&main, "分组框_通用设置")->geometry(), QRect(3, 127, 238, 156));
    EXPECT_EQ(Find<QWidget>(&main, "按钮_删除选中")->geometry(), QRect(166, 428 + growth.height(), 72, 26));
    auto* work = Find<QWidget>(&main, "分组框_工作区");
    EXPECT_EQ(work->geometry(), QRect(254, 364 + growth.height(), 747 + growth.width(), 125));
    EXPECT_EQ(Find<QWidget>(&main, "图片框1")->geometry(), QRect(551 + growth.width(), 14, 192, 107));
    EXPECT_EQ(Find<QWidget>(&main, "按钮_开始搜索")->geometry(), QRect(424, 17, 116, 28));
    const QRect search = Find<QWidget>(&main, "按钮_搜索a")->geometry();
    EXPECT_EQ(search.size(), QSize(100, 26));
    EXPECT_EQ(search.left(), 789 + growth.width());
    EXPECT_EQ(search.top() - 337, highList->height() - 330);  // under the list's bottom edge
    EXPECT_EQ(Find<QWidget>(&main, "状态条1")->geometry(), QRect(0, 546 + growth.height(), main.width(), 24));

    // Back to the default size: every control where it was.
    main.showNormal();
    ResizeThroughWindowSystem(&main, kMainDefault);
    ExpectDefaultLayout(&main, kMainWindowAtDefault);
    EXPECT_EQ(unionList->columnWidth(2), 80);
  }
}

TEST_F(GrowingWindowsTest, KeywordToolWindowGrownIsTidyAndItsListsAndTreeTakeTheRoom) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    ScreenOfSize screen(size.screen);
    ASSERT_TRUE(screen.Works());
    KeywordToolWindow tool;
    ShowAtDefault(&tool, kToolDefault);
    size.window.isEmpty() ? Maximize(&tool) : ResizeThroughWindowSystem(&tool, size.window);
    const QSize growth = tool.size() - kToolDefault;
    ASSERT_GT(growth.width(), 300);

    ExpectTidyOnEveryPage(&tool);
    NamedGeometries(&tool);

    EXPECT_EQ(Find<QWidget>(&tool, "超级列表框_排行榜关键词")->size(), QSize(458, 320) + growth);
    EXPECT_EQ(Find<QWidget>(&tool, "超级列表框_智能关键词")->size(), QSize(458, 320) + growth);
    EXPECT_GT(Find<ListView>(&tool, "超级列表框_排行榜关键词")->columnWidth(1), 120 + growth.width() / 2);
    // The tree and the category list share the width, side by side.
    auto* tree = Find<QTreeWidget>(&tool, "树型框1");
    auto* categories = Find<ListView>(&tool, "超级列表框_分类关键词");
    EXPECT_GT(tree->width(), 170 + growth.width() / 4);
    EXPECT_GT(categories->width(), 280 + growth.width() / 2);
    EXPECT_EQ(tree->width() - 170 + categories->width() - 280, growth.width());
    EXPECT_EQ(tree->height(), 342 + growth.height());
    EXPECT_EQ(categories->height(), 282 + growth.height());
    EXPECT_LT(tree->geometry().right(), categories->geometry().left());
    // The collection settings stay over the list, beside the tree.
    auto* collect = Find<QWidget>(&tool, "按钮_分类采集");
    EXPECT_EQ(collect->size(), QSize(80, 26));
    EXPECT_EQ(collect->x(), categories->x());
    EXPECT_GT(collect->x(), tree->geometry().right());
    EXPECT_EQ(Find<QWidget>(&tool, "按钮_开始获取")->geometry(), QRect(218, 20, 76, 26));

    tool.showNormal();
    ResizeThroughWindowSystem(&tool, kToolDefault);
    ExpectDefaultLayout(&tool, kKeywordToolAtDefault);
  }
}

TEST_F(GrowingWindowsTest, AtTheDefaultSizeBothWindowsAreTidyToo) {
  MainWindow main;
  ShowAtDefault(&main, kMainDefault);
  ExpectTidyOnEveryPage(&main);
  KeywordToolWindow tool;
  ShowAtDefault(&tool, kToolDefault);
  ExpectTidyOnEveryPage(&tool);
}

}  // namespace
