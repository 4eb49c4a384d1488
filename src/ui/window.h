#pragma once
// A handle on one of the program's windows, usable from any thread. An empty
// handle, or one whose window has been destroyed, does nothing and reads as
// closed.
#include <functional>
#include <memory>

#include "text/text.h"

struct WidgetRef;

constexpr int kKeyEscape = 27;

class Window {
 public:
  Window() = default;
  explicit Window(std::shared_ptr<WidgetRef> ref) : ref_(std::move(ref)) {}

  // Built and not yet destroyed.
  bool IsOpen() const;
  bool IsVisible() const;
  Text Title() const;
  int Width() const;
  int Height() const;
  // A window of fixed size (the sign-in and custom keyword windows) keeps
  // the new size fixed. A resizable window (MainWindow, the keyword tool
  // window) takes it as its size, never below its minimum size, and stays
  // resizable.
  void Resize(int width, int height);
  // Moves the window, before it is first shown, beside `owner` on the
  // owner's screen (PlaceBeside, with the screen's free area). Nothing
  // happens when the owner is not on screen.
  void PlaceBeside(const Window& owner);
  // Shows the window. With an owner it stays above the owner and goes with
  // it, as a tool window does; it still takes input while the owner does.
  void Show(const Window& owner = Window());
  // Shows the window modal to its owner and returns once it is hidden or
  // destroyed. Only the owner and the owner's own windows are blocked; other
  // windows of the program keep taking input. With no owner on screen (the
  // sign-in window never shows) nothing is blocked and the call only waits.
  void ShowModal(const Window& owner = Window());
  void Hide();
  // Closes and destroys the window; its about-to-be-destroyed handlers run.
  void Destroy();

  // Runs on the window thread when the window is about to close for good.
  void OnAboutToBeDestroyed(std::function<void()> handler);
  // A key that reaches the window itself, with its key code (kKeyEscape
  // ...): pressed with no control focused, or left unhandled by the focused
  // control (Esc in an edit box or on a button). Keys a control takes, such
  // as letters typed into an edit box, never get here.
  void OnKeyPressed(std::function<void(int keyCode)> handler);

  const std::shared_ptr<WidgetRef>& ref() const { return ref_; }

 private:
  std::shared_ptr<WidgetRef> ref_;
};
