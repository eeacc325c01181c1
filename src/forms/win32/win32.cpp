/*
 * Turns failed system calls into a Failure that gives the system's reason, and describes a
 * Bitmap's layout to GDI.
 */
#include "forms/win32/win32.h"

#include <array>

namespace quorvel::win32 {

void failWithLastError(const char16_t* what) {
  constexpr DWORD kOnOneLine =
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
  // Read first, because later calls may overwrite it.
  const DWORD error = GetLastError();
  std::array<wchar_t, 512> words{};
  Text reason = what;
  if (error != ERROR_SUCCESS &&
      FormatMessageW(kOnOneLine, nullptr, error, 0, words.data(), words.size(), nullptr)) {
    reason.append(u" ").append(fromWide(words.data()));
    // The width mask turns the message's line breaks into spaces, which can leave some at the end.
    reason.erase(reason.find_last_not_of(u' ') + 1);
  }
  throw Failure(reason);
}

BITMAPINFO describe(Size size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.width;
  // A positive height means that the bottom row comes first in memory.
  info.bmiHeader.biHeight = size.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = Bitmap::kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(Bitmap::byteCount(size));
  return info;
}

}  // namespace quorvel::win32
