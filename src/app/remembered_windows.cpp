/*
 * Turns a window's named child widgets, list column layouts, geometry and checkable menu actions
 * into a JSON object, and puts such an object back. CaptureWindow writes four sections: geometry,
 * controls, lists and switches. ApplyWindow reads the last three and ApplyGeometry the first, each
 * counting entries it could not take so the caller can report them. Values are applied the way a
 * user would set them (clicks, activated signals, triggers), so the program's own reactions to a
 * choice run. Only widgets with a non-empty object name take part, since the name is the key.
 */
#include "app/remembered_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/number_input.h"
#include "ui/qt/widget_ref.h"

namespace {

// Drop-downs filled from the platform's replies: what they held last time
// may not be there now, and the choice that fills them is remembered.
bool IsFilledFromPlatform(const QComboBox* combo) { return combo->objectName() == QStringLiteral("组合框_商品类目"); }

// A longer text in a settings box is no setting.
constexpr int kLongestBoxText = 1000;
// A remembered multi-line box longer than this counts as invalid.
constexpr int kLongestListText = 1000000;

// Where the title bar must be reachable: a window is taken at its
// remembered place only when this much of its top lies on a screen.
constexpr int kReachableWidth = 120;
constexpr int kReachableHeight = 30;
// Upper bound for a remembered side. A window whose maximum width reaches it counts as freely
// resizable and may be maximized.
constexpr int kLargestSide = 20000;

// findChildren searches all descendants, so nested controls are found; unnamed ones are dropped
// because they have no key.
template <class W>
QList<W*> Named(const QWidget* window) {
  QList<W*> found;
  for (W* widget : window->findChildren<W*>()) {
    if (!widget->objectName().isEmpty()) found.push_back(widget);
  }
  return found;
}

ListControl ListOf(QWidget* window, const QString& name) {
  return ListControl(Window(MakeWidgetRef(window)), name.toStdString());
}

QJsonArray IntArray(const std::vector<int>& values) {
  QJsonArray array;
  for (int value : values) array.push_back(value);
  return array;
}

// Whole numbers only; anything else gives nothing.
std::optional<int> WholeNumber(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (number != static_cast<double>(static_cast<int>(number))) return std::nullopt;
  return static_cast<int>(number);
}

// Only a strip kReachableHeight tall along the window's top is checked. It counts when one
// screen's available area shares at least 120 px of its width (or the whole width of a narrower
// window) and 15 px of its height. Example: an 800-wide window at x = -700 shares 100 px with a
// screen starting at 0, which is not enough.
bool OnSomeScreen(const QRect& frame) {
  const QRect titleBar(frame.topLeft(), QSize(frame.width(), kReachableHeight));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect shared = screen->availableGeometry().intersected(titleBar);
    if (shared.width() >= std::min(kReachableWidth, frame.width()) && shared.height() >= kReachableHeight / 2)
      return true;
  }
  return false;
}

// All remembered widths and the order go to the list at once, then are compared with what the list
// reports. A value the list refused therefore counts as bad without this code knowing the list's
// rules.
int ApplyList(QWidget* window, ListView* view, const QJsonValue& value) {
  if (!value.isObject()) return 1;
  ListControl list = ListOf(window, view->objectName());
  ListControl::ColumnLayout wanted;
  int bad = 0;
  const QJsonArray widths = value.toObject().value(QStringLiteral("widths")).toArray();
  for (const QJsonValue& width : widths) {
    const std::optional<int> number = WholeNumber(width);
    if (!number) ++bad;
    // Out of every range: left as it is.
    wanted.widths.push_back(number.value_or(ListControl::kMostColumnWidth + 1));
  }
  const QJsonArray order = value.toObject().value(QStringLiteral("order")).toArray();
  for (const QJsonValue& column : order) wanted.order.push_back(WholeNumber(column).value_or(-1));
  list.SetColumns(wanted);
  // What the list did not take (a width out of range, a hidden column's
  // width, an order that is no order) reads back differently.
  const ListControl::ColumnLayout taken = list.Columns();
  for (size_t c = 0; c < wanted.widths.size(); ++c) {
    // Widths that were not numbers were counted above; only real numbers are checked against what
    // the list kept.
    const bool number = wanted.widths[c] <= ListControl::kMostColumnWidth;
    if (number && (c >= taken.widths.size() || taken.widths[c] != wanted.widths[c])) ++bad;
  }
  // An empty remembered order is not compared.
  if (!order.isEmpty() && taken.order != wanted.order) ++bad;
  return bad;
}

int ApplyControl(QWidget* widget, const QJsonValue& value) {
  // A false radio value changes nothing; the group's radio stored as true clears it.
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    if (!value.isBool()) return 1;
    // A radio is chosen by clicking it; the one chosen before is let go by
    // its group.
    if (value.toBool() && !radio->isChecked()) radio->click();
    return 0;
  }
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    if (!value.isBool()) return 1;
    // Clicking rather than setChecked makes the box's click handlers run as for the user.
    if (value.toBool() != box->isChecked()) box->click();
    return 0;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (!value.isString()) return 1;
    const QString text = value.toString();
    if (text.size() > kLongestBoxText || (TakesNumbersOnly(edit) && !IsNumberBoxText(edit, text))) return 1;
    if (text != edit->text()) edit->setText(text);
    return 0;
  }
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    if (!value.isString() || value.toString().size() > kLongestListText) return 1;
    if (value.toString() != box->toPlainText()) box->setPlainText(value.toString());
    return 0;
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QJsonObject chosen = value.toObject();
    const std::optional<int> index = WholeNumber(chosen.value(QStringLiteral("index")));
    const QString text = chosen.value(QStringLiteral("text")).toString();
    // The index is used only while it still points at the remembered text; otherwise the text is
    // looked up. Example: {index 2, text "B"} with items A, B, C selects index 1.
    int found = index && *index >= 0 && *index < combo->count() && combo->itemText(*index) == text
                    ? *index
                    : combo->findText(text, Qt::MatchExactly);
    if (!value.isObject() || found < 0) return 1;
    if (found != combo->currentIndex()) {
      combo->setCurrentIndex(found);
      // As if chosen with the mouse: the choice's rules run.
      emit combo->activated(found);
    }
    return 0;
  }
  if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    const std::optional<int> page = WholeNumber(value);
    if (!page || *page < 0 || *page >= tabs->count()) return 1;
    if (*page != tabs->currentIndex()) {
      tabs->setCurrentIndex(*page);
      // Emitting tabBarClicked runs what the program bound to a click on the tab, as activated
      // does for the drop-down.
      emit tabs->tabBar()->tabBarClicked(*page);
    }
    return 0;
  }
  return 0;
}

// Read-only edits, platform-filled drop-downs, buttons other than check boxes and radios, and
// every other widget except tab widgets are not settings.
bool IsSetting(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
  // A box of lines the user writes (the filter keywords), not a log.
  if (auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return !box->isReadOnly();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return !IsFilledFromPlatform(combo);
  return qobject_cast<const QAbstractButton*>(widget)
             ? qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)
             : qobject_cast<const QTabWidget*>(widget) != nullptr;
}

// Each shape must match what ApplyControl reads: a string for edits, a bool for buttons, index and
// text for drop-downs, an index for tabs.
QJsonValue ControlValue(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return box->toPlainText();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->isChecked();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
    return QJsonObject{{QStringLiteral("index"), combo->currentIndex()},
                       {QStringLiteral("text"), combo->currentText()}};
  }
  if (auto* tabs = qobject_cast<const QTabWidget*>(widget)) return tabs->currentIndex();
  return {};
}

}  // namespace

// Remembered also calls this right after a window is built, to keep what a first start shows as
// its defaults.
QJsonObject CaptureWindow(const QWidget* window) {
  QJsonObject controls;
  for (const QWidget* widget : Named<QWidget>(window)) {
    if (IsSetting(widget)) controls.insert(widget->objectName(), ControlValue(widget));
  }
  QJsonObject lists;
  for (ListView* view : Named<ListView>(window)) {
    const ListControl::ColumnLayout layout = ListOf(const_cast<QWidget*>(window), view->objectName()).Columns();
    lists.insert(view->objectName(), QJsonObject{{QStringLiteral("widths"), IntArray(layout.widths)},
                                                 {QStringLiteral("order"), IntArray(layout.order)}});
  }
  // The size and place the window has when not maximized, so that it comes
  // back there when the user leaves maximized.
  const bool maximized = window->isMaximized();
  const QRect normal = maximized ? window->normalGeometry() : window->geometry();
  // For a top-level window, geometry() is the client area and pos() the frame's corner; their
  // difference is the frame offset. Example: frame at (0,0), client at (8,31), normal client at
  // (108,131) gives (100,100).
  const QPoint framePlace =
      maximized ? normal.topLeft() - (window->geometry().topLeft() - window->pos()) : window->pos();
  const QJsonObject geometry{{QStringLiteral("x"), framePlace.x()},
                             {QStringLiteral("y"), framePlace.y()},
                             {QStringLiteral("width"), normal.width()},
                             {QStringLiteral("height"), normal.height()},
                             {QStringLiteral("maximized"), maximized}};
  // Switches in the window's menus (recording into the item library).
  QJsonObject switches;
  for (const QAction* action : window->findChildren<QAction*>()) {
    if (action->isCheckable() && !action->objectName().isEmpty())
      switches.insert(action->objectName(), action->isChecked());
  }
  return QJsonObject{{QStringLiteral("geometry"), geometry},
                     {QStringLiteral("controls"), controls},
                     {QStringLiteral("lists"), lists},
                     {QStringLiteral("switches"), switches}};
}

// Returns how many of size, place and maximized were invalid, from 0 to 3. An empty object means
// nothing was remembered and counts as nothing bad. *placed turns true only when the remembered
// position is used.
int ApplyGeometry(QWidget* window, const QJsonObject& geometry, bool* placed) {
  *placed = false;
  if (geometry.isEmpty()) return 0;
  int bad = 0;
  const std::optional<int> width = WholeNumber(geometry.value(QStringLiteral("width")));
  const std::optional<int> height = WholeNumber(geometry.value(QStringLiteral("height")));
  const QSize least = window->minimumSize();
  // Capped at kLargestSide, so a window with no set maximum still refuses an absurd size.
  const QSize most = window->maximumSize().boundedTo(QSize(kLargestSide, kLargestSide));
  QSize size = window->size();
  if (width && height && *width >= least.width() && *height >= least.height() && *width <= most.width() &&
      *height <= most.height()) {
    size = QSize(*width, *height);
    window->resize(size);
  } else {
    ++bad;
  }
  const std::optional<int> x = WholeNumber(geometry.value(QStringLiteral("x")));
  const std::optional<int> y = WholeNumber(geometry.value(QStringLiteral("y")));
  // The place is checked with the size just set, or with the current size when the remembered one
  // was refused.
  if (x && y && OnSomeScreen(QRect(QPoint(*x, *y), size))) {
    window->move(*x, *y);
    *placed = true;
  } else {
    ++bad;
  }
  const QJsonValue maximized = geometry.value(QStringLiteral("maximized"));
  if (!maximized.isBool()) {
    ++bad;
  } else if (maximized.toBool() && window->maximumSize().width() >= kLargestSide) {
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
  }
  return bad;
}

// Missing sections and entries are skipped without counting; only values that are present but
// unusable count.
int ApplyWindow(QWidget* window, const QJsonObject& remembered) {
  int bad = 0;
  const QJsonObject controls = remembered.value(QStringLiteral("controls")).toObject();
  for (QWidget* widget : Named<QWidget>(window)) {
    const auto found = controls.find(widget->objectName());
    // The IsSetting check keeps remembered values out of boxes that have since become read-only or
    // are filled from the platform.
    if (found != controls.end() && IsSetting(widget)) bad += ApplyControl(widget, *found);
  }
  const QJsonObject lists = remembered.value(QStringLiteral("lists")).toObject();
  for (ListView* view : Named<ListView>(window)) {
    const auto found = lists.find(view->objectName());
    if (found != lists.end()) bad += ApplyList(window, view, *found);
  }
  const QJsonObject switches = remembered.value(QStringLiteral("switches")).toObject();
  for (QAction* action : window->findChildren<QAction*>()) {
    const auto found = switches.find(action->objectName());
    // Entries for unnamed or non-checkable actions are ignored.
    if (found == switches.end() || !action->isCheckable() || action->objectName().isEmpty()) continue;
    if (!found->isBool()) {
      ++bad;
    } else if (found->toBool() != action->isChecked()) {
      action->trigger();  // as the user's choice: what it switches follows
    }
  }
  return bad;
}
