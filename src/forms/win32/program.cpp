// The desktop on Windows: the top-level window with its menu, message loop and dialogs.
#include "forms/win32/program.h"

#include <algorithm>
#include <utility>

#include "forms/win32/disk.h"
#include "forms/win32/screen.h"
#include "forms/win32/window.h"

#include <commdlg.h>

namespace quorvel {
namespace win32 {
namespace {

using OwnedMenu = Owned<HMENU, DestroyMenu>;

// Both the desktop that a program talks to and the window that gets the messages. The calls that
// set up the window come first; run() then sizes it, shows it and handles messages until closed_
// is set.
class WindowsDesktop final : public Desktop, private Window {
 public:
  void createWindow(Rect clientArea) override {
    // Kept for fitFrame(), because CreateWindowExW takes the same numbers as the outer size, which
    // leaves too little room inside. The window stays hidden until run() has put that right.
    clientArea_ = clientArea;
    create(registerClass(L"Quorvel"), WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, clientArea,
           nullptr);
  }

  void setCaption(const Text& caption) override {
    check(SetWindowTextW(handle(), wide(caption).c_str()), kWindowFailed);
  }

  void setMenu(const std::vector<const MenuItem*>& bar,
               std::function<void(const MenuItem&)> onChoice) override {
    onMenuChoice_ = std::move(onChoice);
    // Until SetMenu succeeds the menu is still ours, so a failure here destroys it along with its
    // drop-downs.
    OwnedMenu menu = buildMenu(CreateMenu(), bar);
    check(SetMenu(handle(), menu.get()), kWindowFailed);
    static_cast<void>(menu.release());  // it is the window's now
  }

  Point frameCorner() const override {
    RECT frame{};
    check(GetWindowRect(handle(), &frame), kWindowFailed);
    return {frame.left, frame.top};
  }

  void moveFrame(Point corner) override {
    check(SetWindowPos(handle(), nullptr, corner.x, corner.y, 0, 0, kQuietly | SWP_NOSIZE),
          kWindowFailed);
  }

  std::unique_ptr<ChildWindow> createButton(Rect bounds, const Text& caption,
                                            Procedure onPress) override {
    return std::make_unique<Button>(handle(), bounds, caption, std::move(onPress));
  }

  std::unique_ptr<ChildWindow> createPictureBox(Rect bounds, bool visible,
                                                const Bitmap& face) override {
    return std::make_unique<PictureWindow>(handle(), bounds, visible, face);
  }

  void run(const std::vector<ChildWindow*>& tabStops) override {
    // The cast holds only for windows made by createButton and createPictureBox, which both give a
    // Child.
    for (ChildWindow* stop : tabStops) tabStops_.push_back(static_cast<Child*>(stop)->handle());
    // Comes after setMenu(), since the menu bar counts in the margins, and before the window
    // shows, so that it isn't seen to jump.
    fitFrame();
    ShowWindow(handle(), SW_SHOWNORMAL);
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and both end the loop. closed_ ends it
    // without another wait.
    MSG message{};
    while (!closed_ && GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
  }

  // Handles what is waiting and returns at once, so that a long procedure can keep the window
  // responsive. False means that the window has been closed.
  bool runPendingMessages() override {
    MSG message{};
    while (!closed_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) dispatch(message);
    return !closed_;
  }

  void messageBox(const Text& text, BoxStyle style, const Text& title) override {
    // The style goes to the system as it is, so the values of BoxStyle have to be MessageBoxW's
    // own flags.
    MessageBoxW(handle(), wide(text).c_str(), wide(title).c_str(), static_cast<UINT>(style));
  }

  std::optional<Text> openDialog(const Text& filter, int filterIndex, std::int32_t flags) override {
    constexpr DWORD kLongestPath = 32768;
    // All nulls at first, because the dialog reads this buffer as the name to suggest, and an
    // empty one suggests nothing.
    std::wstring path(kLongestPath, L'\0');
    std::wstring filters = wide(filter);
    std::replace(filters.begin(), filters.end(), L'|', L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = handle();
    dialog.lpstrFilter = filters.c_str();
    // The system counts filters from 1, not from 0.
    dialog.nFilterIndex = static_cast<DWORD>(filterIndex);
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kLongestPath;
    dialog.Flags = static_cast<DWORD>(flags);
    if (GetOpenFileNameW(&dialog)) return fromWide(dialog.lpstrFile);
    // Cancelling also makes GetOpenFileNameW return false, but leaves this code at 0, so only a
    // real failure throws.
    if (CommDlgExtendedError() != 0) throw Failure(u"The dialog could not be shown.");
    return std::nullopt;
  }

  Bitmap grabScreen() override { return win32::grabScreen(); }
  void clearClipboard() override { win32::clearClipboard(handle()); }
  void putOnClipboard(const Bitmap& bitmap) override { win32::putOnClipboard(handle(), bitmap); }
  bool clipboardHolds(const Bitmap& bitmap) override {
    return win32::clipboardHolds(handle(), bitmap);
  }

  Files& files() override { return disk_; }

 private:
  std::optional<LRESULT> answer(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_COMMAND:
        // A control sends its own handle in lParam. A menu choice sends null, for which of() finds
        // no object, and the id is looked up instead.
        if (Window* control = Window::of(reinterpret_cast<HWND>(lParam))) {
          return control->answer(message, wParam, lParam);
        }
        // Ids begin at 1, so id 3 is commands_[2]. An id of 0 wraps round to a huge index and
        // fails the test.
        if (const std::size_t index = LOWORD(wParam) - 1U; index < commands_.size()) {
          onMenuChoice_(*commands_[index]);
        }
        return 0;
      case WM_SETFOCUS:
        // The system gives the focus to the top-level window when it is activated, so it is passed
        // on to the control that the Tab key last reached.
        if (!tabStops_.empty()) SetFocus(tabStops_[focus_]);
        return 0;
      case WM_CLOSE:  // a procedure may be running, so the window lives until run() has returned
        closed_ = true;
        PostQuitMessage(0);
        return 0;
      default: return std::nullopt;
    }
  }

  void dispatch(const MSG& message) {
    const bool keyOnControl = message.message == WM_KEYDOWN && IsChild(handle(), message.hwnd);
    // Only runPendingMessages() brings WM_QUIT here, as PeekMessageW hands it over like any other
    // message.
    if (message.message == WM_QUIT) {
      closed_ = true;
    } else if (keyOnControl && message.wParam == VK_TAB) {
      const bool backward = GetKeyState(VK_SHIFT) < 0;
      // Adding size - 1 steps back by one without going below zero: with three stops and focus_ at
      // 0, Shift+Tab gives (0 + 2) % 3 = 2.
      focus_ = (focus_ + (backward ? tabStops_.size() - 1 : 1)) % tabStops_.size();
      SetFocus(tabStops_[focus_]);
    } else if (keyOnControl && message.wParam == VK_RETURN) {
      SendMessageW(message.hwnd, BM_CLICK, 0, 0);  // buttons see to Space themselves
    } else {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // Takes ownership of `empty` and fills it, calling itself for each item that has items of its
  // own. Ids run on through all levels: a File menu with Open and Exit, then a plain Help, get 1,
  // 2 and 3. Hidden items get none, nor does anything beneath them.
  OwnedMenu buildMenu(HMENU empty, const std::vector<const MenuItem*>& items) {
    OwnedMenu menu(check(empty, kWindowFailed));
    for (const MenuItem* item : items) {
      if (!item->visible) continue;
      const std::wstring caption = wide(item->caption);
      if (item->items.empty()) {
        commands_.push_back(item);
        check(AppendMenuW(menu.get(), MF_STRING, commands_.size(), caption.c_str()), kWindowFailed);
      } else {
        OwnedMenu dropDown = buildMenu(CreatePopupMenu(), item->items);
        // With MF_POPUP, AppendMenuW takes the drop-down's handle in place of an id.
        const auto id = reinterpret_cast<UINT_PTR>(dropDown.get());
        check(AppendMenuW(menu.get(), MF_POPUP, id, caption.c_str()), kWindowFailed);
        static_cast<void>(dropDown.release());  // it is the menu's now
      }
    }
    return menu;
  }

  // Wraps the frame around the designed client area, by the margins that the window itself reports.
  void fitFrame() {
    RECT frame{};
    check(GetWindowRect(handle(), &frame), kWindowFailed);
    RECT client = frame;
    // With FALSE, the message takes the window's rectangle and turns it into that of the client
    // area, both in screen coordinates.
    SendMessageW(handle(), WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    const int left = client.left - frame.left, right = frame.right - client.right;
    const int top = client.top - frame.top, bottom = frame.bottom - client.bottom;
    // A tall title bar on a much scaled display must not end up above the screen.
    check(SetWindowPos(handle(), nullptr, std::max(clientArea_.x - left, 0),
                       std::max(clientArea_.y - top, 0), left + clientArea_.width + right,
                       top + clientArea_.height + bottom, kQuietly),
          kWindowFailed);
  }

  Rect clientArea_{};
  // Only pointers are kept, so the items must outlive the menu.
  std::vector<const MenuItem*> commands_;  // the item with the id n is at n - 1
  std::function<void(const MenuItem&)> onMenuChoice_;
  std::vector<HWND> tabStops_;
  std::size_t focus_ = 0;
  bool closed_ = false;
  Disk disk_;
};

}  // namespace
}  // namespace win32

int runProgram(void (*program)(Desktop&)) {
  // Stands outside the try block, so that it still exists to show the message. If its window was
  // never created, the box simply has no owner.
  win32::WindowsDesktop desktop;
  try {
    program(desktop);
    return 0;
  } catch (const std::exception& failure) {
    desktop.messageBox(reasonFor(failure), BoxStyle::Critical, u"Warning");
    return 1;
  }
}

}  // namespace quorvel
