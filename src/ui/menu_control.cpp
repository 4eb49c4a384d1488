/*
 * Attaches handlers to a popup menu's entries found by object name, and lists the entries'
 * captions.
 */
#include "ui/menu_control.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"

void MenuControl::PopupAtPointer() {
  WithWidget<QMenu>(ref_, [&](QMenu& menu) { menu.popup(QCursor::pos()); });
}

void MenuControl::OnEntry(std::string_view entry, std::function<void()> handler) {
  WithWidget<QMenu>(ref_, [&](QMenu& menu) {
    // The entry is converted from UTF-8 and matched against each action's objectName. Every match
    // gets the handler, and no match connects nothing.
    QString name = QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
    for (QAction* action : menu.actions()) {
      if (action->objectName() == name) {
        // The checked flag is dropped; with the menu as context, the connection ends with the
        // menu.
        QObject::connect(action, &QAction::triggered, &menu, [handler](bool) { handler(); });
      }
    }
  });
}

std::vector<Text> MenuControl::Entries() const {
  std::vector<Text> entries;
  WithWidget<QMenu>(ref_, [&](QMenu& menu) {
    for (QAction* action : menu.actions())
      entries.push_back(action->isSeparator() ? Text("-") : FromQString(action->text()));
  });
  return entries;
}
