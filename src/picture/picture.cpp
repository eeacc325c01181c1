/*
 * Fills, clips and scales rectangles of pixels in a bitmap stored bottom row first. The drawing
 * methods reach pixels through row(), which turns a y counted from the top into a place in memory.
 * paste() trims a placement to the part that overlaps and hands it to draw(), which checks both
 * regions before it writes a pixel.
 */
#include "picture/picture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quorvel {
namespace {

// Of `from` lines scaled to `to` lines, the one that lies under the middle of line `line`.
int nearestLine(int line, int from, int to) {
  return static_cast<int>((2 * std::int64_t{line} + 1) * from / (2 * std::int64_t{to}));
}

}  // namespace

Bitmap::Bitmap(Size size, Color color)
    : size_(size), bytes_(std::make_unique<std::uint8_t[]>(byteCount(size))) {
  // make_unique has zeroed the bytes, so black is there already.
  if (color != kBlack) fill({0, 0, size.width, size.height}, color);
}

bool Bitmap::contains(Rect area) const {
  return area.x >= 0 && area.width >= 0 && area.width <= size_.width - area.x &&  //
         area.y >= 0 && area.height >= 0 && area.height <= size_.height - area.y;
}

std::size_t Bitmap::rowOffset(int y) const {
  return rowStride(size_.width, kBitsPerPixel) * static_cast<std::size_t>(size_.height - 1 - y);
}

std::span<Color> Bitmap::row(int y) {
  return {reinterpret_cast<Color*>(bytes_.get() + rowOffset(y)),
          static_cast<std::size_t>(size_.width)};
}

std::span<const Color> Bitmap::row(int y) const {
  return {reinterpret_cast<const Color*>(bytes_.get() + rowOffset(y)),
          static_cast<std::size_t>(size_.width)};
}

void Bitmap::fill(Rect area, Color color) {
  // Copying a finished line is several times faster than storing three-byte pixels one by one.
  const std::vector<Color> line(static_cast<std::size_t>(area.width), color);
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::copy(line.begin(), line.end(), row(y).begin() + area.x);
  }
}

void Bitmap::paste(const Bitmap& source, Point corner) {
  const int left = std::max(corner.x, 0);
  const int top = std::max(corner.y, 0);
  // With corner.x = -5, a source 20 wide and a bitmap 10 wide, left is 0, width is min(15, 10) - 0
  // = 10, and the source is read from x = 5.
  const int width = std::min(corner.x + source.size_.width, size_.width) - left;
  const int height = std::min(corner.y + source.size_.height, size_.height) - top;
  if (width <= 0 || height <= 0) return;
  draw(source, {left - corner.x, top - corner.y, width, height}, {left, top, width, height});
}

void Bitmap::draw(const Bitmap& source, Rect from, Rect to) {
  // An empty `from` has no line to pick, so it fails, while an empty `to` inside the bitmap passes
  // and draws nothing.
  if (from.width == 0 || from.height == 0 || !source.contains(from) || !contains(to)) {
    throw std::runtime_error("A piece lies outside its picture.");
  }
  for (int y = 0; y < to.height; ++y) {
    const Color* in = source.row(from.y + nearestLine(y, from.height, to.height)).data() + from.x;
    Color* out = row(to.y + y).data() + to.x;
    if (from.width == to.width) {
      std::copy_n(in, to.width, out);
    } else {
      for (int x = 0; x < to.width; ++x) out[x] = in[nearestLine(x, from.width, to.width)];
    }
  }
}

}  // namespace quorvel
