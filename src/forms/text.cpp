/*
 * Shortens UTF-16 text by whole characters and finds the words for a caught exception.
 */
#include "forms/text.h"

#include <new>

namespace quorvel {
namespace {

// The top six bits tell the halves apart: 0xD83D masks to 0xD800 and 0xDE00 to 0xDC00, so those
// two units count as one character.
bool endsInSurrogatePair(const Text& text) {
  constexpr int kKind = 0xFC00, kHigh = 0xD800, kLow = 0xDC00;
  return text.size() >= 2 && (text[text.size() - 2] & kKind) == kHigh &&
         (text.back() & kKind) == kLow;
}

}  // namespace

Text fromAscii(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

Text withoutLast(Text text, std::size_t count) {
  for (; count > 0; --count) {
    if (text.empty()) throw Failure(u"The text is too short.");
    if (endsInSurrogatePair(text)) text.pop_back();
    text.pop_back();
  }
  return text;
}

Text reasonFor(const std::exception& failure) {
  if (const auto* worded = dynamic_cast<const Failure*>(&failure)) return worded->reason();
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return u"There is not enough memory.";
  return fromAscii(failure.what());
}

}  // namespace quorvel
