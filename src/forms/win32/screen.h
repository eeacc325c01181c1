// The screen's pixels, and the clipboard that they travel through.
#pragma once

#include "forms/win32/win32.h"

namespace quorvel::win32 {

Bitmap grabScreen();

void clearClipboard(HWND owner);
void putOnClipboard(HWND owner, const Bitmap& bitmap);
bool clipboardHolds(HWND owner, const Bitmap& bitmap);

}  // namespace quorvel::win32
