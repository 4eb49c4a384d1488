#pragma once
// A progress bar counting from 0 to its maximum. A maximum of 0 or less
// means no steps: the bar stays empty (and idle, never Qt's busy animation,
// which a range of 0 to 0 would show), Maximum() reads 0, and a later
// maximum counts from 0 again.
#include "ui/control_handle.h"

class ProgressControl : public ControlHandle {
 public:
  ProgressControl() = default;
  ProgressControl(const Window& window, std::string_view name) : ControlHandle(window, name) {}

  void SetMaximum(int maximum);
  int Maximum() const;
  // Held between 0 and the maximum.
  void SetPosition(int position);
  int Position() const;
};
