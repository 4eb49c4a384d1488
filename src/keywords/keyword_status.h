#pragma once
// The status line of the keyword tool window: part 1 of its 状态条1 shows the
// clock text, "【", the message and "】". Any thread; with the window closed
// the line goes nowhere.
#include "text/text.h"
#include "ui/window.h"

// Binds the status bar of a newly built tool window. Window thread.
void BindKeywordStatus(const Window& toolWindow);
void ShowKeywordStatus(const Text& message);
