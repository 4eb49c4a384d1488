#pragma once
// The status line of MainWindow: part 1 of 状态条1 shows the clock text,
// "【", the message and "】". Any thread.
#include "text/text.h"
#include "ui/window.h"

// Binds the status bar of `mainWindow`. Window thread.
void BindMainStatus(const Window& mainWindow);
void ShowMainStatus(const Text& message);
// The line ShowMainStatus writes for `message` at clock text `clock`.
Text MainStatusLine(const Text& clock, const Text& message);
