/*
 * Ties each window to a C++ object and sends its messages there. create() stores the object's
 * address in the window's user data, windowProcedure() finds it again through Window::of(), and
 * whatever answer() leaves open goes to the system's default handling. Buttons are of the system's
 * own class, so their answer() is reached only through the parent.
 */
#include "forms/win32/window.h"

#include <utility>

namespace quorvel::win32 {
namespace {

constexpr const wchar_t* kIconName = L"QUORVEL";  // in assets/quorvel.rc

// An exception must not unwind through the system code that calls this, so one that escapes from
// answer() ends the program.
LRESULT CALLBACK windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (Window* window = Window::of(handle)) {
    if (const auto answer = window->answer(message, wParam, lParam)) return *answer;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

// Destroying the window sends it messages, which must not reach this dying object.
Window::~Window() { SetWindowLongPtrW(handle(), GWLP_USERDATA, 0); }

Window* Window::of(HWND handle) {
  return reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

// Registering a name a second time fails, so each class must come through here just once.
const wchar_t* Window::registerClass(const wchar_t* name) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, kIconName);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = name;
  check(RegisterClassW(&windowClass), kWindowFailed);
  return name;
}

void Window::create(const wchar_t* className, DWORD style, DWORD extendedStyle, Rect bounds,
                    HWND parent) {
  handle_.reset(
      check(CreateWindowExW(extendedStyle, className, L"", style, bounds.x, bounds.y, bounds.width,
                            bounds.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr),
            kWindowFailed));
  // Messages sent during CreateWindowExW come before this line, so they find no object and get the
  // default handling.
  SetWindowLongPtrW(handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Child::resize(Size outer) {
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, which lets a PictureWindow measure
  // its border; the one sent at creation came too early for that.
  check(SetWindowPos(handle(), nullptr, 0, 0, outer.width, outer.height,
                     kQuietly | SWP_NOMOVE | SWP_FRAMECHANGED),
        kWindowFailed);
}

void Child::invalidate() { InvalidateRect(handle(), nullptr, FALSE); }

Point Child::screenOrigin() const {
  POINT origin{0, 0};
  check(ClientToScreen(handle(), &origin), kWindowFailed);
  return {origin.x, origin.y};
}

Button::Button(HWND parent, Rect bounds, const Text& caption, Procedure onPress)
    : onPress_(std::move(onPress)) {
  create(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, bounds, parent);
  check(SetWindowTextW(handle(), wide(caption).c_str()), kWindowFailed);
}

std::optional<LRESULT> Button::answer(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  // The high word tells what happened to the button, and only clicks matter here.
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return std::nullopt;
  onPress_();
  return 0;
}

// Keeps a reference to `face`, which must outlive the window; after a change to its pixels,
// invalidate() gets them shown.
PictureWindow::PictureWindow(HWND parent, Rect bounds, bool visible, const Bitmap& face)
    : face_(face) {
  // Static, so that the class is registered with the first picture box and shared by later ones.
  static const wchar_t* const className = registerClass(L"QuorvelPictureBox");
  create(className, WS_CHILD | (visible ? WS_VISIBLE : 0), WS_EX_CLIENTEDGE, bounds, parent);
}

std::optional<LRESULT> PictureWindow::answer(UINT message, WPARAM /*wParam*/, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE:  // the border is ours to measure, so that no display scale widens it
      // Negative amounts shrink the rectangle. lParam can be read as a RECT in both forms of this
      // message, since the longer structure begins with one.
      InflateRect(reinterpret_cast<RECT*>(lParam), -kBorderPixels, -kBorderPixels);
      return 0;
    case WM_ERASEBKGND: return TRUE;  // the face covers everything
    case WM_PAINT: paint(); return 0;
    default: return std::nullopt;
  }
}

void PictureWindow::paint() {
  const BITMAPINFO info = describe(face_.size());
  const auto [width, height] = face_.size();
  PAINTSTRUCT painting{};
  // BeginPaint also marks the window as up to date; without it WM_PAINT would keep coming.
  HDC dc = BeginPaint(handle(), &painting);
  StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, face_.bytes().data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
  EndPaint(handle(), &painting);
}

}  // namespace quorvel::win32
