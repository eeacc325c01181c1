// The BMP file format.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "picture/picture.h"

namespace quorvel {

// A file to read. It is asked for its bytes a piece at a time, so a huge one costs nothing until
// its header has passed.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Fills the whole of `bytes`, or fails.
  virtual void read(std::uint64_t offset, std::span<std::uint8_t> bytes) const = 0;
};

// The file is no BMP, is damaged, or is of a kind or size that is not read.
class BadBmp : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a whole picture, or fails. Takes 1, 4, 8, 16, 24 and 32 bits per pixel, run-length rows and
// bit fields, up to 64 million pixels. Alpha and colour profiles are ignored.
Bitmap readBmp(const ByteSource& file);

// What must come before the bitmap's own bytes to make a plain 24-bit file of them.
std::vector<std::uint8_t> bmpHeader(const Bitmap& bitmap);

namespace bmp {
constexpr std::uint32_t kSignature = 'B' | 'M' << 8;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
}  // namespace bmp

}  // namespace quorvel
