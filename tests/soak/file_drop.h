#pragma once
// Files dragged from a file manager and dropped on a control, delivered
// through the window system (the control's top-level QWindow), as the
// desktop delivers a drop.
#include <QStringList>

class QWidget;

// True when the drop was taken.
bool DropFilesThroughWindow(QWidget* target, const QStringList& paths);
