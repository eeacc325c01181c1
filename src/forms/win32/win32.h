// What the files of this folder share: the system's header, owned handles, and checked calls.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "forms/text.h"
#include "picture/picture.h"

namespace quorvel::win32 {

template <auto release>
struct Releaser {
  void operator()(auto handle) const { release(handle); }
};

template <class Handle, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<release>>;

using OwnedWindow = Owned<HWND, DestroyWindow>;

static_assert(sizeof(wchar_t) == sizeof(Text::value_type));
inline std::wstring wide(const Text& text) { return {text.begin(), text.end()}; }
inline Text fromWide(std::wstring_view text) { return {text.begin(), text.end()}; }

// Fails with `what`, followed by the system's own words for its last error.
[[noreturn]] void failWithLastError(const char16_t* what);

// Passes on the result of a call for which zero means failure.
template <class Result>
Result check(Result result, const char16_t* what) {
  if (!result) failWithLastError(what);
  return result;
}

// Describes the bytes of a Bitmap of that size to the system.
BITMAPINFO describe(Size size);

}  // namespace quorvel::win32
