#pragma once
// Binds the keyword tools to their windows: MainWindow's custom keyword list
// with its buttons, menu "右键" and file drop; CustomKeywordWindow; and the
// keyword tool window with its three tabs, menus and status line.
#include <functional>

#include "ui/window.h"

// What MainWindow's buttons open; the window inventory belongs to the
// program shell, so it hands these in.
struct KeywordWindowOpeners {
  std::function<void()> openKeywordTool;    // 按钮_超级关键词
  std::function<void()> openCustomKeyword;  // 按钮_增加
};

// A newly built MainWindow. Also makes the keyword tools' state afresh.
// Window thread.
void BindCustomKeywordList(const Window& mainWindow, KeywordWindowOpeners openers);
// A newly built CustomKeywordWindow. Window thread.
void BindCustomKeywordWindow(const Window& customWindow);
// A newly built keyword tool window. Window thread.
void BindKeywordToolWindow(const Window& toolWindow);
