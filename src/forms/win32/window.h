// Real windows, each with an object that answers its messages.
#pragma once

#include "forms/desktop.h"
#include "forms/win32/win32.h"

namespace quorvel::win32 {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  // The object behind one of this program's windows, or null.
  static Window* of(HWND handle);
  HWND handle() const { return handle_.get(); }

  // Gives no answer to a message that the system should deal with.
  virtual std::optional<LRESULT> answer(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  // Registers a class whose windows pass their messages to answer(), and gives back its name.
  static const wchar_t* registerClass(const wchar_t* name);
  void create(const wchar_t* className, DWORD style, DWORD extendedStyle, Rect bounds, HWND parent);

 private:
  OwnedWindow handle_;
};

// The window of a control.
class Child : public Window, public ChildWindow {
 public:
  void resize(Size outer) override;
  void invalidate() override;
  Point screenOrigin() const override;
};

class Button final : public Child {
 public:
  Button(HWND parent, Rect bounds, const Text& caption, Procedure onPress);
  // A button reports to its parent, which passes the WM_COMMAND back to here.
  std::optional<LRESULT> answer(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Procedure onPress_;
};

class PictureWindow final : public Child {
 public:
  PictureWindow(HWND parent, Rect bounds, bool visible, const Bitmap& face);
  std::optional<LRESULT> answer(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void paint();

  const Bitmap& face_;
};

constexpr const char16_t* kWindowFailed = u"The window could not be set up.";
// For SetWindowPos, to change nothing but a window's place or size.
constexpr UINT kQuietly = SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace quorvel::win32
