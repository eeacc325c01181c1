/*
 * Tests the reading and writing of bitmap files that are built in memory from a few fields. Good
 * samples are read and spelled out as letters, and bad ones must throw BadBmp. The later tests set
 * limits on the number of pixels and on how much of a huge file is touched, and check the padding
 * of written rows.
 */
#include "picture/bmp.h"

#include <gtest/gtest.h>

#include "support/bmp_samples.h"

namespace quorvel {
namespace {

Bitmap read(const Bytes& file) { return readBmp(MemorySource(file)); }

// Gives the rows from the top down, split by slashes, so "RGB/WRG" is two rows of three pixels.
// Any colour but these four becomes a question mark.
std::string spell(const Bitmap& bitmap) {
  std::string letters;
  for (int y = 0; y < bitmap.size().height; ++y) {
    if (y > 0) letters += '/';
    for (const Color color : bitmap.row(y)) {
      letters += color == rgb(255, 0, 0)       ? 'R'
                 : color == rgb(0, 255, 0)     ? 'G'
                 : color == rgb(0, 0, 255)     ? 'B'
                 : color == rgb(255, 255, 255) ? 'W'
                                               : '?';
    }
  }
  return letters;
}

// The rows are pairs of count and colour. After a count of zero, 0 ends the row, 1 ends the
// picture, 2 jumps by the next two bytes, and a larger number counts the single pixels that
// follow, padded to an even number of bytes.
BmpFile runs(Bytes rows) {
  return {.width = 4, .depth = 8, .compression = 1, .palette = kPalette, .rows = std::move(rows)};
}

BmpFile fields(std::vector<std::int64_t> masks) {
  return {.depth = 16, .compression = 3, .masks = std::move(masks), .rows = kRows565};
}

TEST(Bmp, ReadsEveryKind) {
  for (const auto& [name, picture, file] : kGoodBmps) {
    SCOPED_TRACE(name);
    EXPECT_EQ(spell(read(file.bytes())), picture);
  }
}

TEST(Bmp, ScalesBitFieldsToTheNearestLevel) {
  BmpFile file = fields({0xF800, 0x07E0, 0x001F});
  file.rows[0] = 0x03;  // red 16 of 31, green 32 of 63, blue 3 of 31
  file.rows[1] = 0x84;
  // The two bytes make 0x8403. 16 * 255 / 31 is 131.6, 32 * 255 / 63 is 129.5 and 3 * 255 / 31 is
  // 24.7, so cutting off the fractions would give 131, 129 and 24.
  EXPECT_EQ(read(file.bytes()).row(1)[0], rgb(132, 130, 25));
}

TEST(Bmp, RefusesEveryKindWhereverItIsCutShort) {
  for (const GoodBmp& sample : kGoodBmps) {
    // The loop looks at the size before it shortens the file, so the last one tried is empty.
    for (Bytes file = sample.file.bytes(); !file.empty();) {
      file.pop_back();
      EXPECT_THROW(read(file), BadBmp) << sample.name << ", " << file.size() << " bytes";
    }
  }
}

TEST(Bmp, RefusesBadFiles) {
  // The area that wraps is 65536 * 65536, or 2 to the 32nd, which is 0 in 32 bits. In the case of
  // the single pixels, a run of two and three single ones make 5 in a row of 4.
  const std::vector<std::pair<const char*, BmpFile>> bad = {
      {"header too short", {.headerSize = 36, .rows = kRows24}},
      {"header too long", {.headerSize = 128, .rows = kRows24}},
      {"no width", {.width = 0, .rows = kRows24}},
      {"no height", {.height = 0, .rows = kRows24}},
      {"negative width", {.width = -3, .rows = kRows24}},
      {"height that cannot be negated", {.height = INT32_MIN, .rows = kRows24}},
      {"area that wraps in 32 bits", {.width = 65536, .height = 65536, .rows = kRows24}},
      {"two planes", {.planes = 2, .rows = kRows24}},
      {"no depth", {.depth = 0, .palette = kPalette, .rows = kRows24}},
      {"odd depth", {.depth = 7, .palette = kPalette, .rows = kRows8}},
      {"a JPEG inside", {.compression = 4, .rows = kRows24}},
      {"runs of true colour", {.compression = 1, .rows = {0, 1}}},
      {"runs top-down",
       {.height = -2, .depth = 8, .compression = 1, .palette = kPalette, .rows = {0, 1}}},
      {"rows inside the header", {.rows = kRows24, .rowsOffset = 50}},
      {"rows past the end", {.rows = kRows24, .rowsOffset = UINT32_MAX}},
      {"no palette", {.depth = 8, .rows = kRows8}},
      {"palette longer than its room",
       {.depth = 8, .colorsUsed = 5, .palette = kPalette, .rows = Bytes(16)}},
      {"colour past the palette",
       {.depth = 8, .colorsUsed = 3, .palette = kPalette, .rows = kRows8}},
      {"empty bit field", fields({0xF800, 0, 0x001F})},
      {"broken bit field", fields({0xF800, 0x05E0, 0x001F})},
      {"bit field past the pixel", fields({0x1F0000, 0x07E0, 0x001F})},
      {"run past the row", runs({5, 1, 0, 1})},
      {"single pixels past the row", runs({2, 1, 0, 3, 1, 1, 1, 0, 0, 1})},
      {"run past the last row", runs({0, 0, 0, 0, 1, 1, 0, 1})},
      {"row ends past the last row", runs({0, 0, 0, 0, 0, 0, 0, 1})},
      {"jump past the row", runs({0, 2, 5, 0, 0, 1})},
      {"jump past the last row", runs({0, 2, 0, 3, 0, 1})},
      {"run of a colour past the palette", runs({1, 4, 0, 1})},
  };
  for (const auto& [name, file] : bad) EXPECT_THROW(read(file.bytes()), BadBmp) << name;

  Bytes misnamed = BmpFile{.rows = kRows24}.bytes();
  misnamed[1] = 'A';
  EXPECT_THROW(read(misnamed), BadBmp);
}

TEST(Bmp, TakesUpTo64MillionPixels) {
  // The rows hold just the end mark, so a tiny file stands for 8000 * 8000 = 64,000,000 pixels.
  // One more row makes 64,008,000.
  BmpFile file = runs({0, 1});
  file.width = file.height = 8000;
  EXPECT_EQ(read(file.bytes()).size(), (Size{8000, 8000}));
  ++file.height;
  EXPECT_THROW(read(file.bytes()), BadBmp);
}

TEST(Bmp, ReadsOnlyTheStartOfAHugeFileWithABadHeader) {
  struct HugeFile : ByteSource {
    std::uint64_t size() const override { return std::uint64_t{1} << 40; }
    void read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
      // Reading has to stay within the first megabyte, although the file claims to have 2 to the
      // 40th bytes.
      ASSERT_LT(offset + out.size(), 1U << 20);
      std::ranges::copy(BmpFile{.width = 100'000, .height = 100'000}.bytes(), out.begin());
    }
  };
  EXPECT_THROW(readBmp(HugeFile()), BadBmp);
}

TEST(Bmp, PadsTheRowsThatItWrites) {
  const Bytes file = writeBmp(read(BmpFile{.depth = 32, .rows = kRows32}.bytes()));
  // The headers take 14 + 40 = 54 bytes. A row of three pixels takes 9 bytes and is padded to 12.
  EXPECT_EQ(Bytes(file.begin() + 54, file.end()), kRows24);
  EXPECT_EQ(spell(read(file)), "RGB/WRG");
}

}  // namespace
}  // namespace quorvel
