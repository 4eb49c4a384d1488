#pragma once
// A tab control (notebook). Pages count from 0.
#include <functional>

#include "ui/control_handle.h"

class TabControl : public ControlHandle {
 public:
  TabControl() = default;
  TabControl(const Window& window, std::string_view name) : ControlHandle(window, name) {}

  // Turns to `page` for the program; not reported as a page click.
  void ShowPage(int page);
  int CurrentPage() const;
  int PageCount() const;

  // The user turned to a page (a click on its tab, the keyboard, an
  // assistive tool), or clicked the tab already shown; `page` is the page
  // now shown.
  void OnPageClicked(std::function<void(int page)> handler);
  // Another page is shown, whoever turned to it.
  void OnPageShown(std::function<void(int page)> handler);
};
