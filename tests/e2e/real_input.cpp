/*
 * Sends mouse, key and close input to the QWindow of a widget's top-level window, with widget
 * coordinates translated into that window's, so events take the same path as desktop input. Every
 * public helper processes pending events before returning, so a test sees the effect at once.
 * Tabs, header sections, cells and menu entries are each reduced to a point inside a child widget
 * and passed to Click or DoubleClick.
 */
#include "e2e/real_input.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace real_input {
namespace {

QWindow* WindowOf(QWidget* widget) {
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  // Only a top-level window that has been shown has a QWindow to send events to.
  Q_ASSERT_X(window, "real_input", "the widget's window is not on screen");
  return window;
}

QPoint InWindow(QWidget* widget, QPoint pos) {
  // A hidden control (on a page not shown) cannot be hit: the click would
  // land on whatever is on screen there.
  if (!widget->isVisible()) ADD_FAILURE() << widget->objectName().toStdString() << " is not on screen";
  // (-1, -1) is the default meaning "no point given", so the centre is used.
  if (pos == QPoint(-1, -1)) pos = widget->rect().center();
  // QTest's QWindow overloads take window coordinates. For example, an 80×30 button whose top-left
  // is at (10, 20) in the window, clicked at its default centre (39, 14), is hit at (49, 34).
  return widget->mapTo(widget->window(), pos);
}

void Settle() { QCoreApplication::processEvents(); }

}  // namespace

void Click(QWidget* widget, QPoint pos, Qt::MouseButton button) {
  QTest::mouseClick(WindowOf(widget), button, Qt::NoModifier, InWindow(widget, pos));
  Settle();
}

void DoubleClick(QWidget* widget, QPoint pos) {
  // Two clicks at one spot in quick succession; the window system makes the
  // second press a double click.
  QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, InWindow(widget, pos));
  Settle();
}

void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(WindowOf(widget), key, modifiers);
  Settle();
}

void Type(QWidget* edit, const QString& text) {
  Click(edit);
  // The click may leave the cursor mid-text; End moves it so typing appends.
  Key(edit, Qt::Key_End);
  QWindow* window = WindowOf(edit);
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(window, ch.toLatin1());
    } else {
      // Key_unknown names no key, so the character travels in the event's text, entering through
      // the window system as input-method text does.
      qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    }
  }
  Settle();
}

void Retype(QWidget* edit, const QString& text) {
  Click(edit);
  // Ctrl+A then Delete empties the box, so Type's own click and End start from an empty box.
  Key(edit, Qt::Key_A, Qt::ControlModifier);
  Key(edit, Qt::Key_Delete);
  Type(edit, text);
}

bool RequestClose(QWidget* window) {
  // What handleCloseEvent returns does not tell a refusal by a modal window
  // apart: whether the window is still on screen does.
  QPointer<QWidget> guard(window);
  // Synchronous delivery handles the close before the call returns, so the check below sees its
  // outcome.
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(WindowOf(window));
  Settle();
  // A deleted window (null guard) or a hidden one counts as gone.
  return !guard || !guard->isVisible();
}

void ClickTab(QTabWidget* notebook, int index) {
  QTabBar* bar = notebook->tabBar();
  Click(bar, bar->tabRect(index).center());
}

void ClickHeaderSection(QTableView* view, int section) {
  QHeaderView* header = view->horizontalHeader();
  // The middle of the section in viewport coordinates: a section starting at 300 and 80 wide gives
  // x = 340.
  const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
  Click(header->viewport(), QPoint(x, header->height() / 2));
}

void ClickCell(QAbstractItemView* view, int row, int column, Qt::MouseButton button) {
  const QModelIndex index = view->model()->index(row, column);
  // Scrolled into view first, since an off-screen row's visualRect would give a point outside the
  // viewport.
  view->scrollTo(index);
  Click(view->viewport(), view->visualRect(index).center(), button);
}

void DoubleClickCell(QAbstractItemView* view, int row, int column) {
  const QModelIndex index = view->model()->index(row, column);
  view->scrollTo(index);
  DoubleClick(view->viewport(), view->visualRect(index).center());
}

bool ClickMenuEntry(QMenu* menu, const QString& entry) {
  // A menu that is not on screen cannot take a click through the window system.
  if (!menu->isVisible()) return false;
  for (QAction* action : menu->actions()) {
    // The caption must match exactly, including any & shortcut marker; the first matching action
    // is clicked.
    if (action->text() != entry) continue;
    Click(menu, menu->actionGeometry(action).center());
    return true;
  }
  return false;
}

}  // namespace real_input
