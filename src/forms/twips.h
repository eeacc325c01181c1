// The unit in which windows and controls are measured.
#pragma once

#include <cstdint>

#include "picture/picture.h"

namespace quorvel {

// Twips are floats and pixels are ints; the build's warnings keep one from passing for the other.
using Twips = float;

// The same across and down, and on every display: artwork is measured in pixels, not in inches, so
// the program opts out of display scaling (see the manifest).
constexpr Twips kTwipsPerPixel = 15;

struct TwipRect {
  Twips x, y, width, height;
};

// The nearest integer, a half going to the even one. Fails if that is out of range.
std::int32_t roundToInt32(double value);

// Takes each edge to the nearest pixel.
int toPixels(Twips edge);
Rect toPixels(TwipRect area);

constexpr Twips toTwips(int pixels) { return static_cast<Twips>(pixels) * kTwipsPerPixel; }

}  // namespace quorvel
