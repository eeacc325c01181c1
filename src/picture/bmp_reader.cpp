// Bytes → checked header → rows. Nothing large is read or allocated before the header has passed.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "picture/bmp.h"

namespace quorvel {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::int64_t kMostPixels = 64'000'000;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kLargestHeaderSize = 124;

void require(bool sound, const char* fault) {
  if (!sound) throw BadBmp(fault);
}

std::uint32_t littleEndian(Bytes bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
  return value;
}

// Walks forward through a file, and cannot pass its end.
class Reader {
 public:
  explicit Reader(const ByteSource& file) : file_(file), size_(file.size()) {}

  std::uint64_t position() const { return position_; }

  void expect(std::uint64_t count) const {
    require(count <= size_ - position_, "The bitmap is cut short.");
  }

  void skip(std::uint64_t count) {
    expect(count);
    position_ += count;
  }

  // The next bytes, which stay valid until the next call.
  Bytes take(std::size_t count) {
    const std::uint64_t start = position_;
    skip(count);
    if (position_ > bufferStart_ + buffer_.size()) {
      buffer_.resize(std::min<std::uint64_t>(std::max(count, kBufferSize), size_ - start));
      file_.read(start, buffer_);
      bufferStart_ = start;
    }
    return Bytes(buffer_).subspan(start - bufferStart_, count);
  }

  std::uint8_t u8() { return take(1)[0]; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(littleEndian(take(2))); }
  std::uint32_t u32() { return littleEndian(take(4)); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

 private:
  static constexpr std::size_t kBufferSize = 0x10000;

  const ByteSource& file_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
  std::uint64_t bufferStart_ = 0;
  std::vector<std::uint8_t> buffer_;
};

enum class Encoding : std::uint32_t {
  Plain = 0,
  Rle8 = 1,
  Rle4 = 2,
  BitFields = 3,
  AlphaBitFields = 6,
};

// The bits of a 16- or 32-bit pixel that hold its red, green and blue.
using Masks = std::array<std::uint32_t, 3>;
constexpr Masks kPlain16BitMasks = {0x7C00, 0x03E0, 0x001F};
constexpr Masks kPlain32BitMasks = {0xFF0000, 0x00FF00, 0x0000FF};

struct Header {
  Size size{};
  bool topDown = false;
  int depth = 0;
  Encoding encoding = Encoding::Plain;
  Masks masks{};
  std::vector<Color> palette;

  bool runLength() const { return encoding == Encoding::Rle8 || encoding == Encoding::Rle4; }
  bool bitFields() const {
    return encoding == Encoding::BitFields || encoding == Encoding::AlphaBitFields;
  }
  std::size_t stride() const { return rowStride(size.width, depth); }

  Color color(std::size_t index) const {
    require(index < palette.size(), "The bitmap uses a colour that its palette lacks.");
    return palette[index];
  }
};

bool isReadable(const Header& header) {
  const int depth = header.depth;
  switch (header.encoding) {
    case Encoding::Plain:
      return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    case Encoding::Rle8: return depth == 8 && !header.topDown;
    case Encoding::Rle4: return depth == 4 && !header.topDown;
    case Encoding::BitFields:
    case Encoding::AlphaBitFields: return depth == 16 || depth == 32;
  }
  return false;
}

Masks readMasks(Reader& in, int depth) {
  Masks masks{};
  for (std::uint32_t& mask : masks) {
    mask = in.u32();
    const int span = 32 - std::countl_zero(mask) - std::countr_zero(mask);
    const bool oneRun = std::popcount(mask) == span;
    require(oneRun && std::uint64_t{mask} >> depth == 0, "The bitmap's bit fields make no sense.");
  }
  return masks;
}

std::vector<Color> readPalette(Reader& in, std::uint64_t count, std::size_t entrySize) {
  require(count > 0, "The bitmap has no palette.");
  std::vector<Color> palette(count);
  for (Color& color : palette) {
    const Bytes entry = in.take(entrySize);
    color = {.blue = entry[0], .green = entry[1], .red = entry[2]};
  }
  return palette;
}

// Reads and checks all that comes before the rows, and leaves `in` at the first of them.
Header readHeader(Reader& in) {
  require(in.u16() == bmp::kSignature, "The file is no bitmap.");
  in.skip(8);  // the file's size, which writers often get wrong, and two reserved fields
  const std::uint64_t rowsOffset = in.u32();
  const std::uint32_t headerSize = in.u32();
  const bool core = headerSize == kCoreHeaderSize;
  require(core || (headerSize >= bmp::kInfoHeaderSize && headerSize <= kLargestHeaderSize),
          "The bitmap has an unknown header.");

  const std::int64_t width = core ? in.u16() : in.i32();
  const std::int64_t signedHeight = core ? in.u16() : in.i32();
  const std::int64_t height = std::abs(signedHeight);
  require(width > 0 && height > 0 && width * height <= kMostPixels, "The bitmap's size is absurd.");

  Header header;
  header.size = {static_cast<int>(width), static_cast<int>(height)};
  header.topDown = signedHeight < 0;
  const int planes = in.u16();
  header.depth = in.u16();
  std::uint64_t colorsUsed = 0;
  if (!core) {
    header.encoding = Encoding{in.u32()};
    in.skip(12);  // the size of the rows, and the resolution
    colorsUsed = in.u32();
    in.skip(4);  // important colours
  }
  require(planes == 1 && isReadable(header), "The bitmap is of an unknown kind.");

  // Masks follow the first 40 bytes of the header, whether or not it counts them as its own.
  header.masks = header.depth == 16 ? kPlain16BitMasks : kPlain32BitMasks;
  if (header.bitFields()) header.masks = readMasks(in, header.depth);
  const auto headerEnd = std::max<std::uint64_t>(bmp::kFileHeaderSize + headerSize, in.position());
  require(rowsOffset >= headerEnd, "The bitmap's rows begin inside its header.");
  in.skip(headerEnd - in.position());

  if (header.depth <= 8) {
    // A palette of no stated length reaches up to the rows.
    const std::size_t entrySize = core ? 3 : 4;
    const std::uint64_t room = (rowsOffset - headerEnd) / entrySize;
    const auto count = std::min(colorsUsed ? colorsUsed : room, std::uint64_t{1} << header.depth);
    require(count <= room, "The bitmap's rows begin inside its palette.");
    header.palette = readPalette(in, count, entrySize);
  }
  in.skip(rowsOffset - in.position());
  if (!header.runLength()) in.expect(header.stride() * static_cast<std::uint64_t>(height));
  return header;
}

// Palette index `n` of those packed into `bytes`, the first in the highest bits.
std::size_t packedIndex(Bytes bytes, std::size_t n, int depth) {
  const auto bits = static_cast<std::size_t>(depth);
  return (std::size_t{bytes[n * bits / 8]} >> (8 - bits - n * bits % 8)) & ((1U << bits) - 1);
}

// The field under `mask`, scaled so that its highest value is 255.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
  return static_cast<std::uint8_t>((std::uint64_t{pixel & mask} * 255 + mask / 2) / mask);
}

void decodeIndexedRow(const Header& header, Bytes in, std::span<Color> out) {
  for (std::size_t x = 0; x < out.size(); ++x) {
    out[x] = header.color(packedIndex(in, x, header.depth));
  }
}

void decodeMaskedRow(const Header& header, Bytes in, std::span<Color> out) {
  const auto pixelSize = static_cast<std::size_t>(header.depth / 8);
  const auto [red, green, blue] = header.masks;
  for (std::size_t x = 0; x < out.size(); ++x) {
    const std::uint32_t pixel = littleEndian(in.subspan(x * pixelSize, pixelSize));
    out[x] = rgb(channel(pixel, red), channel(pixel, green), channel(pixel, blue));
  }
}

Bitmap readRows(Reader& in, const Header& header) {
  Bitmap bitmap(header.size);
  for (int i = 0; i < header.size.height; ++i) {
    const Bytes stored = in.take(header.stride());
    const std::span<Color> row = bitmap.row(header.topDown ? i : header.size.height - 1 - i);
    if (header.depth == Bitmap::kBitsPerPixel) {
      std::memcpy(row.data(), stored.data(), row.size_bytes());
    } else if (header.depth <= 8) {
      decodeIndexedRow(header, stored, row);
    } else {
      decodeMaskedRow(header, stored, row);
    }
  }
  return bitmap;
}

Bitmap readRuns(Reader& in, const Header& header) {
  enum Escape { kEndOfRow, kEndOfPicture, kJump };
  constexpr const char* kAstray = "The bitmap's runs leave the picture.";

  Bitmap bitmap(header.size, header.color(0));  // the colour of pixels that are jumped over
  const auto depth = static_cast<std::size_t>(header.depth);
  // Some writers encode a row's padding along with its pixels.
  const std::size_t paddedWidth = header.stride() * 8 / depth;
  std::size_t x = 0;
  int y = header.size.height - 1;

  // Lays `count` pixels from the packed `indices`, which repeat if they are too few.
  const auto lay = [&](std::size_t count, Bytes indices) {
    require(y >= 0 && x + count <= paddedWidth, kAstray);
    const std::span<Color> row = bitmap.row(y);
    const std::size_t period = indices.size() * 8 / depth;
    for (std::size_t n = 0; n < count && x + n < row.size(); ++n) {
      row[x + n] = header.color(packedIndex(indices, n % period, header.depth));
    }
    x += count;
  };

  while (true) {
    if (const std::size_t count = in.u8(); count > 0) {
      lay(count, in.take(1));
      continue;
    }
    switch (const std::size_t code = in.u8()) {
      case kEndOfPicture: return bitmap;
      case kEndOfRow:
        x = 0;
        --y;
        break;
      case kJump:
        x += in.u8();
        y -= in.u8();
        break;
      default: lay(code, in.take((code * depth + 15) / 16 * 2));  // single pixels, in whole words
    }
    require(x <= paddedWidth && y >= -1, kAstray);  // -1 is where the last row's end leads
  }
}

}  // namespace

Bitmap readBmp(const ByteSource& file) {
  Reader in(file);
  const Header header = readHeader(in);
  return header.runLength() ? readRuns(in, header) : readRows(in, header);
}

}  // namespace quorvel
