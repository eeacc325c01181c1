/*
 * Copies the main screen into a Bitmap, and puts bitmaps on the clipboard or compares them with
 * what is there. On the clipboard a picture is one block of global memory, laid out by packDib()
 * and checked against the same layout by clipboardHolds(). Each clipboard operation holds a
 * ClipboardGuard, and handles are owned so that a failed call releases what came before it.
 */
#include "forms/win32/screen.h"

#include <cstring>

namespace quorvel::win32 {
namespace {

// A DC from GetDC must be released, not deleted, and ReleaseDC wants the window as well, so Owned
// needs this one-argument form.
void releaseScreenDc(HDC dc) { ReleaseDC(nullptr, dc); }

using ScreenDc = Owned<HDC, releaseScreenDc>;
using MemoryDc = Owned<HDC, DeleteDC>;
using GlobalMemory = Owned<HGLOBAL, GlobalFree>;
using GlobalLockGuard = Owned<HGLOBAL, GlobalUnlock>;

constexpr const char16_t* kNoClipboard = u"The clipboard could not be used.";

// Holds the clipboard open. Clipboard managers open it at every change, so it waits for its turn.
class ClipboardGuard {
 public:
  // If this throws, the destructor doesn't run, so CloseClipboard is called only after a
  // successful open.
  explicit ClipboardGuard(HWND owner) {
    constexpr ULONGLONG kPatienceMs = 1000;
    constexpr DWORD kPauseMs = 10;
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    while (!OpenClipboard(owner)) {
      if (GetTickCount64() >= deadline) throw Failure(u"Another program is using the clipboard.");
      Sleep(kPauseMs);
    }
  }
  ClipboardGuard(const ClipboardGuard&) = delete;
  ClipboardGuard& operator=(const ClipboardGuard&) = delete;
  ~ClipboardGuard() { CloseClipboard(); }
};

// The bitmap as the clipboard's CF_DIB format has it: a header, and then the rows.
GlobalMemory packDib(const Bitmap& bitmap) {
  const BITMAPINFOHEADER header = describe(bitmap.size()).bmiHeader;
  GlobalMemory memory(
      check(GlobalAlloc(GMEM_MOVEABLE, sizeof header + header.biSizeImage), kNoClipboard));
  auto* dib = static_cast<std::uint8_t*>(check(GlobalLock(memory.get()), kNoClipboard));
  const GlobalLockGuard locked(memory.get());
  std::memcpy(dib, &header, sizeof header);
  std::memcpy(dib + sizeof header, bitmap.bytes().data(), header.biSizeImage);
  return memory;
}

}  // namespace

Bitmap grabScreen() {
  constexpr const char16_t* kNoScreen = u"The screen could not be captured.";
  const Size size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const BITMAPINFO info = describe(size);

  const ScreenDc screen(check(GetDC(nullptr), kNoScreen));
  void* pixels = nullptr;
  // From here the deleter below is what frees the section, and the pixels go with it.
  HBITMAP section =
      check(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0), kNoScreen);
  // The bitmap lives in the section's own memory, which spares a copy of the whole screen.
  Bitmap bitmap(size, Bitmap::Storage(static_cast<std::uint8_t*>(pixels),
                                      [section](std::uint8_t*) { DeleteObject(section); }));
  // Deleted first, which is what deselects the section.
  const MemoryDc memory(check(CreateCompatibleDC(screen.get()), kNoScreen));
  check(SelectObject(memory.get(), section), kNoScreen);
  // CAPTUREBLT brings in layered windows too, which a plain copy can miss.
  check(
      BitBlt(memory.get(), 0, 0, size.width, size.height, screen.get(), 0, 0, SRCCOPY | CAPTUREBLT),
      kNoScreen);
  // GDI may still be holding the copy in its batch, and the pixels are about to be read directly
  // from memory.
  GdiFlush();
  return bitmap;
}

void clearClipboard(HWND owner) {
  const ClipboardGuard open(owner);
  check(EmptyClipboard(), kNoClipboard);
}

void putOnClipboard(HWND owner, const Bitmap& bitmap) {
  // Packed before the clipboard is opened, to hold it only briefly and to leave its old contents
  // alone if memory runs out.
  GlobalMemory dib = packDib(bitmap);
  const ClipboardGuard open(owner);
  check(EmptyClipboard(), kNoClipboard);
  check(SetClipboardData(CF_DIB, dib.get()), kNoClipboard);
  static_cast<void>(dib.release());  // it is the clipboard's now
}

bool clipboardHolds(HWND owner, const Bitmap& bitmap) {
  const BITMAPINFOHEADER header = describe(bitmap.size()).bmiHeader;
  const ClipboardGuard open(owner);
  // The memory stays the clipboard's, so it is not owned here, and it is used only while the guard
  // holds the clipboard open.
  HGLOBAL memory = GetClipboardData(CF_DIB);
  // The block may be larger than asked for, since GlobalAlloc can round up, so only a smaller one
  // is ruled out.
  if (!memory || GlobalSize(memory) < sizeof header + header.biSizeImage) return false;
  const auto* dib = static_cast<const std::uint8_t*>(check(GlobalLock(memory), kNoClipboard));
  const GlobalLockGuard locked(memory);
  // The headers must match byte for byte, so the same picture under a different header counts as
  // another one.
  return std::memcmp(dib, &header, sizeof header) == 0 &&
         std::memcmp(dib + sizeof header, bitmap.bytes().data(), header.biSizeImage) == 0;
}

}  // namespace quorvel::win32
