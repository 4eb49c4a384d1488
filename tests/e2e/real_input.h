#pragma once
// Input as a person gives it: every event enters through the window system
// (the QWindow of the widget's top-level window), so modality, focus, popup
// menus and close requests behave as they do on a desktop. QTest's QWidget
// overloads deliver straight to the widget and go around all of that; use
// these where the point of a test is what a user can do.
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractItemView;
class QMenu;
class QTabWidget;
class QTableView;
class QTreeWidgetItem;
class QWidget;

namespace real_input {

// A left click (or `button`) at `pos` in the widget's coordinates, the
// centre when `pos` is left out.
void Click(QWidget* widget, QPoint pos = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QWidget* widget, QPoint pos = QPoint(-1, -1));
// A key pressed and released in the widget's window; the window's focus
// widget receives it.
void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks the edit box (which gives it the focus), moves to its end and
// types `text` key by key; characters beyond ASCII arrive as an input method
// delivers them, as key events carrying the text.
void Type(QWidget* edit, const QString& text);
// Selects all of an edit box's text with the keyboard and types over it.
void Retype(QWidget* edit, const QString& text);
// The window manager's close request (the title bar's close button). True
// when the window went away; false when it stayed (a modal window blocks it,
// or the window refused).
bool RequestClose(QWidget* window);

// Mouse targets inside composite widgets.
void ClickTab(QTabWidget* notebook, int index);
void ClickHeaderSection(QTableView* view, int section);
void ClickCell(QAbstractItemView* view, int row, int column, Qt::MouseButton button = Qt::LeftButton);
void DoubleClickCell(QAbstractItemView* view, int row, int column);
// Clicks the entry captioned `entry` of a popup menu that is on screen.
// False when the menu is not shown or has no such entry.
bool ClickMenuEntry(QMenu* menu, const QString& entry);

}  // namespace real_input
