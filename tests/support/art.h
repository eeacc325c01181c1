// Team art for tests, and what must become of it. The hashes were worked out apart from this code.
#pragma once

#include "support/bytes.h"

namespace quorvel {

constexpr const char* kTemplateHash =
    "8b77bd9ef202af57af10a5ff50d5eee54e3f7d96c3ca05951f27f076ea446ccd";
constexpr const char* kResultHash =
    "b0b7c98c3076af0085aa8457fdca98067f01ca8af8c47d5ad76c0389c50a22ad";

// A file in which each pixel's colour tells its place, so that no misplaced pixel goes unnoticed.
inline Bytes teamArt(Size size = {1024, 650}) {
  Bitmap art(size);
  const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
  for (int y = 0; y < size.height; ++y) {
    int x = 0;
    for (Color& pixel : art.row(y)) {
      pixel = rgb(byte(x), byte(y), byte(x / 256 + 4 * (y / 256)));
      ++x;
    }
  }
  return writeBmp(art);
}

}  // namespace quorvel
