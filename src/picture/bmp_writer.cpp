#include "picture/bmp.h"

namespace quorvel {

std::vector<std::uint8_t> bmpHeader(const Bitmap& bitmap) {
  constexpr std::size_t kRowsOffset = bmp::kFileHeaderSize + bmp::kInfoHeaderSize;
  const std::size_t rowsSize = bitmap.bytes().size();

  std::vector<std::uint8_t> header;
  const auto field = [&header](int bytes, auto value) {
    for (int i = 0; i < bytes; ++i) header.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };

  field(2, bmp::kSignature);
  field(4, kRowsOffset + rowsSize);
  field(4, 0);  // reserved
  field(4, kRowsOffset);

  field(4, bmp::kInfoHeaderSize);
  field(4, bitmap.size().width);
  field(4, bitmap.size().height);  // positive: bottom row first
  field(2, 1);                     // planes
  field(2, Bitmap::kBitsPerPixel);
  field(4, 0);  // no compression
  field(4, rowsSize);
  field(4, 0);  // horizontal resolution
  field(4, 0);  // vertical resolution
  field(4, 0);  // colours used
  field(4, 0);  // important colours

  return header;
}

}  // namespace quorvel
