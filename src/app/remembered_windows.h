#pragma once
// What the program remembers of one window, as JSON values: the window's
// place and size, every setting among its controls (by object name) and the
// columns of its lists. Window thread.
//
//   {"geometry": {"x", "y", "width", "height", "maximized"},
//    "controls": {"<name>": "text" | true/false | page number | {"index", "text"}},
//    "lists":    {"<name>": {"widths": [...], "order": [...]}}}
//
// Settings are the boxes one types into (not the read-only ones), check
// boxes, radio buttons, drop-down lists and notebooks; not the result lists, logs and
// status lines, and not the drop-downs whose items come from the platform.
#include <QJsonObject>
#include <QStringList>
#include <QWidget>

QJsonObject CaptureWindow(const QWidget* window);

// Puts remembered values back, each as the user would have set it (a check
// box or radio button clicked, a drop-down item chosen), so the rules bound
// to them follow. A value that does not fit its control (a page count
// "abc", a drop-down item the list lacks, a column width of 100000, a
// window off every screen) is left at its default and counted. Returns the
// count. ApplyWindow puts back the controls and lists, ApplyGeometry the
// window's size, place and maximized state (before it is first shown);
// `placed` says whether a place was taken, not only a size.
int ApplyWindow(QWidget* window, const QJsonObject& remembered);
int ApplyGeometry(QWidget* window, const QJsonObject& geometry, bool* placed);
