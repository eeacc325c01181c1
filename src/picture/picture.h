// Pixels in memory, and drawing with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace quorvel {

struct Color {
  std::uint8_t blue, green, red;
  bool operator==(const Color&) const = default;
};
static_assert(sizeof(Color) == 3);

constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return {blue, green, red};
}

constexpr Color kBlack = rgb(0, 0, 0);

// Places and sizes in pixels: x runs to the right, y downward.
struct Point {
  std::int32_t x, y;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width, height;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x, y, width, height;
  bool operator==(const Rect&) const = default;
};

// The bytes that one row takes in a Windows bitmap, where rows end on a 32-bit boundary.
constexpr std::size_t rowStride(int width, int bitsPerPixel) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// A grid of pixels that can be drawn on. It is stored as a 24-bit Windows bitmap is, bottom row
// first, so that files, the screen and the clipboard all take its bytes as they stand.
// It moves, but is never copied by accident: fresh memory is what a conversion spends its time on.
class Bitmap {
 public:
  static constexpr int kBitsPerPixel = 24;

  using Storage = std::unique_ptr<std::uint8_t[], std::function<void(std::uint8_t*)>>;

  static constexpr std::size_t byteCount(Size size) {
    return rowStride(size.width, kBitsPerPixel) * static_cast<std::size_t>(size.height);
  }

  explicit Bitmap(Size size, Color color = kBlack);
  // Takes over byteCount(size) bytes that are pixels already.
  Bitmap(Size size, Storage bytes) : size_(size), bytes_(std::move(bytes)) {}

  Size size() const { return size_; }
  bool contains(Rect area) const;

  std::span<Color> row(int y);
  std::span<const Color> row(int y) const;
  std::span<const std::uint8_t> bytes() const { return {bytes_.get(), byteCount(size_)}; }

  // Paints the area, which must lie inside the bitmap.
  void fill(Rect area, Color color);

  // Copies as much of `source` as fits when its top-left corner is at `corner`.
  void paste(const Bitmap& source, Point corner);

  // Copies the region `from` of `source` to the region `to`, and fails if either leaves its bitmap.
  // Where their sizes differ it picks whole rows and columns, so it never invents a colour.
  void draw(const Bitmap& source, Rect from, Rect to);

 private:
  std::size_t rowOffset(int y) const;

  Size size_;
  Storage bytes_;
};

// A finished bitmap: shared by all who hold it, and never changed. Null is the empty picture.
using Picture = std::shared_ptr<const Bitmap>;

inline Picture makePicture(Bitmap bitmap) { return std::make_shared<Bitmap>(std::move(bitmap)); }

}  // namespace quorvel
