// The tests' eyes and hands on the Windows side.
//
//   probe report     prints what can be seen of Quorvel, as lines of name=value
//   probe paste      prints the size of the clipboard's picture in the same way
//   probe name TEXT  puts a file name that no keyboard has into the open dialog
//   probe scale DPI  sets the display scale for the next start of Wine
//
// These get in Quorvel's way, say "ready", and run until they are ended:
//
//   probe cover       lays a window over the canvas
//   probe clipboard   holds the clipboard open
//   probe borrow      holds it open until a save has just begun
//   probe lock PATH   holds a file open, so that it cannot be written
//   probe share PATH  holds it open so that it can be written, but not replaced
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

void print(const char* name, const std::wstring& value) {
  char utf8[4096];
  WideCharToMultiByte(CP_UTF8, 0, value.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
  for (char& c : utf8) {
    if (c == '\n') c = '|';
  }
  std::printf("%s=%s\n", name, utf8);
}

void print(const char* name, RECT area) {
  std::printf("%s=%ld %ld %ld %ld\n", name, area.left, area.top, area.right - area.left,
              area.bottom - area.top);
}

std::wstring textOf(HWND window) {
  wchar_t text[1024] = L"";
  InternalGetWindowText(window, text, ARRAYSIZE(text));
  return text;
}

RECT clientArea(HWND window) {
  WINDOWINFO info{};
  info.cbSize = sizeof info;
  GetWindowInfo(window, &info);
  return info.rcClient;
}

GUITHREADINFO inputOf(HWND window) {
  GUITHREADINFO input{};
  input.cbSize = sizeof input;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &input);
  return input;
}

void report(HWND window) {
  print("caption", textOf(window));
  RECT frame{};
  GetWindowRect(window, &frame);
  print("frame", frame);
  print("client", clientArea(window));
  print("canvas", clientArea(FindWindowExW(window, nullptr, L"QuorvelPictureBox", nullptr)));
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  print("fixed", style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX) ? L"no" : L"yes");

  // "showing" names what has the keyboard.
  const GUITHREADINFO input = inputOf(window);
  HWND front = GetForegroundWindow();
  if (!input.hwndFocus || front != input.hwndActive || !IsWindowVisible(front)) return;
  if (front == window) {
    if (!IsWindowEnabled(window)) return;
    print("showing", FindWindowW(L"#32768", nullptr) ? L"menu" : L"window");
    print("focus", textOf(input.hwndFocus));
  } else if (HWND message = GetDlgItem(front, 0xFFFF)) {
    print("showing", L"box");
    print("box", textOf(front) + L": " + textOf(message));
  } else {
    print("showing", L"dialog");
  }
}

// On a request of its own: looking at the clipboard could get in the way of a save.
void reportClipboard() {
  if (!OpenClipboard(nullptr)) return;
  if (const auto* dib = static_cast<BITMAPINFOHEADER*>(GlobalLock(GetClipboardData(CF_DIB)))) {
    print("clipboard", RECT{0, 0, dib->biWidth, dib->biHeight});
  }
  CloseClipboard();
}

bool holdClipboard() {
  return OpenClipboard(
      CreateWindowW(L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
}

bool holdFile(const wchar_t* path, DWORD sharing) {
  return CreateFileW(path, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr) !=
         INVALID_HANDLE_VALUE;
}

int keepItUp(
    bool started, const std::function<void()>& then = [] {}) {
  if (!started) return 1;
  std::puts("ready");
  std::fflush(stdout);
  then();
  for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) DispatchMessageW(&message);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetProcessDPIAware();
  const std::wstring command = argc > 1 ? argv[1] : L"";
  const wchar_t* argument = argc > 2 ? argv[2] : L"";
  HWND window = FindWindowW(L"Quorvel", nullptr);

  if (command == L"report") {
    if (window) report(window);
  } else if (command == L"paste") {
    reportClipboard();
  } else if (command == L"name") {
    SendMessageW(inputOf(window).hwndFocus, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argument));
  } else if (command == L"scale") {
    const DWORD dpi = std::stoul(argument);
    return RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD,
                           &dpi, sizeof dpi);
  } else if (command == L"cover") {
    return keepItUp(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"Static",
                                    L"", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 700, 450, 250, 200,
                                    nullptr, nullptr, nullptr, nullptr));
  } else if (command == L"clipboard") {
    return keepItUp(holdClipboard());
  } else if (command == L"borrow") {
    return keepItUp(holdClipboard(), [window] {
      while (!textOf(window).ends_with(L"_2k.bmp")) Sleep(10);
      Sleep(100);  // for Quorvel's first try to fail
      CloseClipboard();
    });
  } else if (command == L"lock") {
    return keepItUp(holdFile(argument, FILE_SHARE_READ));
  } else if (command == L"share") {
    return keepItUp(holdFile(argument, FILE_SHARE_READ | FILE_SHARE_WRITE));
  } else {
    return 2;
  }
  return 0;
}
