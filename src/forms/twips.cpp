/*
 * Converts twips to whole pixels.
 */
#include "forms/twips.h"

#include <cmath>

#include "forms/text.h"

namespace quorvel {

std::int32_t roundToInt32(double value) {
  const double nearest = std::nearbyint(value);
  // NaN fails both comparisons and so also ends in the throw.
  if (nearest >= INT32_MIN && nearest <= INT32_MAX) return static_cast<std::int32_t>(nearest);
  throw Failure(u"A number is out of range.");
}

int toPixels(Twips edge) { return roundToInt32(double{edge} / kTwipsPerPixel); }

// The size comes from the rounded edges: x = 10 and width = 10 put both at pixel 1, giving width
// 0.
Rect toPixels(TwipRect area) {
  const int x = toPixels(area.x);
  const int y = toPixels(area.y);
  return {x, y, toPixels(area.x + area.width) - x, toPixels(area.y + area.height) - y};
}

}  // namespace quorvel
