#pragma once
// What the program remembers between runs: the windows' places and sizes,
// every setting of both tabs and of the keyword tool, the lists' columns,
// the folder last chosen for each kind of export, and the custom keyword
// list with its page counts. Not the result lists, logs or status lines.
//
// Two files in the settings folder: settings.json (small, written whole
// within a couple of seconds of a change and at close) and keywords.txt (the
// custom keyword list, put together and written on the writer's thread, and
// listed back after the first paint as a dropped file is). Window thread
// only, except where said.
#include <QString>

#include "app/window_inventory.h"

class QWidget;

// Turns remembering on for this run of the program, with its files in
// `folder`: remembered values are put back into each window as it is built,
// before it is first shown. Call after BindWindows, before the first window
// is built. Problems with the files are said once in the status line.
void RememberSettings(const QString& folder);
// Whether the window of `kind` was given a remembered place (so it is not
// to be placed otherwise).
bool HasRememberedPlace(WindowKind kind);
// A window of the program outside those above (the 选品库 window), by its
// object name: its remembered place, size and settings are put back now,
// before it is first shown, and what it has is kept as it closes and at
// every save. Returns whether it was given a remembered place.
bool RememberWindow(QWidget* window);
// Writes everything now and returns once it is on disk: the main window is
// closing. Does nothing when remembering is off.
void SaveRememberedSettingsNow();
// The "恢复默认设置..." entry: after the user confirms, every setting,
// window size, column and export folder goes back to what a first start
// has, and is saved so. The custom keyword list is kept (it is the user's
// work; "全部清空" empties it).
void AskAndResetRememberedSettings();
// Whether the remembered keyword list has been listed (it is, after the
// first paint); until then the custom list is not written.
bool RememberedKeywordsListed();
// Ends remembering (tests): the writer finishes, nothing more is written.
void StopRememberingSettings();

// `--reset-settings`: before the program starts, the settings file is moved
// aside (kept as settings.json.before-reset), so this start has defaults.
// The custom keyword list is kept. Returns what was done, for the terminal.
QString ResetSettingsFiles(const QString& folder);
