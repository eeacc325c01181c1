// Small BMP files of every kind, spelled out byte by byte. The fuzzer starts from these too.
#pragma once

#include <optional>
#include <string>

#include "support/bytes.h"

namespace quorvel {

// Numbers wider than the file's fields are cut to their low bytes, so a height of -2 is written as
// FE FF FF FF.
struct BmpFile {
  int headerSize = 40;
  std::int64_t width = 3, height = 2;
  int planes = 1, depth = 24, compression = 0;
  std::int64_t colorsUsed = 0;
  std::vector<std::int64_t> masks = {};
  Bytes palette = {};  // or whatever else lies between the header and the rows
  Bytes rows = {};
  // If unset, the rows follow the palette directly. A set value is written as it is, without
  // moving the rows.
  std::optional<std::int64_t> rowsOffset = {};

  Bytes bytes() const {
    Bytes file{'B', 'M'};
    const auto put = [&file](int size, std::int64_t value) {
      for (int i = 0; i < size; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    // Masks start at byte 54, behind a 40-byte header: three of them end at 66. A 108-byte header
    // ends at 122 and so already has room for four.
    const auto headerEnd =
        std::max<std::int64_t>(14 + headerSize, masks.empty() ? 0 : 54 + 4 * std::ssize(masks));
    put(8, 0);
    put(4, rowsOffset.value_or(headerEnd + std::ssize(palette)));
    put(4, headerSize);
    // The 12-byte header has two-byte lengths, so with planes and depth it ends at byte 26. The
    // six fields below then lie past its end, and resize() cuts them off again.
    for (const auto length : {width, height}) put(headerSize == 12 ? 2 : 4, length);
    for (const int field : {planes, depth}) put(2, field);
    for (const auto field : std::vector<std::int64_t>{compression, 0, 0, 0, colorsUsed, 0}) {
      put(4, field);
    }
    for (const auto mask : masks) put(4, mask);
    file.resize(static_cast<std::size_t>(headerEnd));  // cuts a short header, pads a long one
    for (const Bytes* part : {&palette, &rows}) file.insert(file.end(), part->begin(), part->end());
    return file;
  }
};

// clang-format off

// Red, green, blue, white.
inline const Bytes kPalette = {0,0,255,0,  0,255,0,0,  255,0,0,0,  255,255,255,0};

// The picture "RGB/WRG" at several depths.
inline const Bytes kRows8 = {3,0,1, 0,   0,1,2, 0};
// Rows are stored bottom row first, each pixel as blue, green, red, and padded to a multiple of
// four bytes: nine bytes become twelve.
inline const Bytes kRows24 = {255,255,255, 0,0,255, 0,255,0, 0,0,0,
                              0,0,255, 0,255,0, 255,0,0, 0,0,0};
// The fourth byte varies because it must not affect a colour.
inline const Bytes kRows32 = {255,255,255,0, 0,0,255,9, 0,255,0,255,
                              0,0,255,0, 0,255,0,128, 255,0,0,0};
// Low byte first: 00 F8 is F800, all five red bits.
inline const Bytes kRows565 = {0xFF,0xFF, 0x00,0xF8, 0xE0,0x07, 0,0,
                               0x00,0xF8, 0xE0,0x07, 0x1F,0x00, 0,0};

struct GoodBmp {
  std::string name;
  std::string picture;  // a letter for each pixel's colour, top row first
  BmpFile file;
};

// In the RLE8 sample that jumps, 1,3 puts one white pixel at the bottom left, 0,2,1,1 moves one
// right and one up from column 1, and 1,2 puts blue at column 2 of the middle row. Skipped pixels
// take palette entry 0, red. In RLE4, 0,5 takes five pixels as they stand, with a byte to make the
// count even, and 5,0x12 alternates entries 1 and 2 as GBGBG. The bit fields in the header swap
// red and blue, which turns RGB into BGR.
inline const std::vector<GoodBmp> kGoodBmps = {
  {"1 bit", "RGGRRRRRG/GRRRRRRGR",
   {.width = 9, .depth = 1, .palette = {0,0,255,0, 0,255,0,0}, .rows = {0x81,0,0,0, 0x60,0x80,0,0}}},
  {"4 bits", "RGB/WRG",
   {.depth = 4, .colorsUsed = 4, .palette = kPalette, .rows = {0x30,0x1F,0,0, 0x01,0x2F,0,0}}},
  {"8 bits", "RGB/WRG", {.depth = 8, .colorsUsed = 4, .palette = kPalette, .rows = kRows8}},
  {"short palette of no stated length", "RGB/WRG", {.depth = 8, .palette = kPalette, .rows = kRows8}},
  {"palette longer than the depth needs", "RGG",
   {.height = 1, .depth = 1, .colorsUsed = 4, .palette = kPalette, .rows = {0x60,0,0,0}}},
  {"12-byte header, 8 bits", "RGB/WRG",
   {.headerSize = 12, .depth = 8, .palette = {0,0,255, 0,255,0, 255,0,0, 255,255,255}, .rows = kRows8}},
  {"12-byte header, 24 bits", "RGB/WRG", {.headerSize = 12, .rows = kRows24}},
  {"64-byte header", "RGB/WRG", {.headerSize = 64, .depth = 8, .palette = kPalette, .rows = kRows8}},
  {"16 bits", "RGB/WRG",
   {.depth = 16, .rows = {0xFF,0x7F, 0x00,0xFC, 0xE0,0x03, 0,0,  0x00,0x7C, 0xE0,0x03, 0x1F,0x00, 0,0}}},
  {"24 bits", "RGB/WRG", {.rows = kRows24}},
  {"top-down", "WRG/RGB", {.height = -2, .rows = kRows24}},
  {"palette before true colour", "RGB/WRG", {.colorsUsed = 4, .palette = kPalette, .rows = kRows24}},
  {"gap before true colour", "RGB/WRG", {.headerSize = 124, .palette = {7,7,7}, .rows = kRows24}},
  {"32 bits", "RGB/WRG", {.depth = 32, .rows = kRows32}},
  {"bit fields after the header", "RGB/WRG",
   {.depth = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}, .rows = kRows565}},
  {"bit fields in the header", "BGR/WBG",
   {.headerSize = 108, .depth = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000, 0xFF000000},
    .rows = kRows32}},
  {"wide bit fields with alpha", "RB",
   {.width = 2, .height = 1, .depth = 32, .compression = 6, .masks = {0xFFC00000, 0x3FF000, 0xFFC, 3},
    .rows = {0x01,0,0xC0,0xFF, 0xFC,0x0F,0,0}}},
  {"RLE8", "BBB/WRG",
   {.depth = 8, .compression = 1, .palette = kPalette, .rows = {0,3, 3,0,1,0, 0,0, 3,2, 0,0, 0,1}}},
  {"RLE8 that jumps and ends early", "RRR/RRB/WRR",
   {.height = 3, .depth = 8, .compression = 1, .palette = kPalette, .rows = {1,3, 0,2,1,1, 1,2, 0,1}}},
  {"RLE8 that encodes the padding", "BBB/WWW",
   {.depth = 8, .compression = 1, .palette = kPalette, .rows = {4,3, 0,0, 3,2, 1,99, 0,0, 0,1}}},
  {"RLE4", "GBGBG/WRGBW",
   {.width = 5, .depth = 4, .compression = 2, .palette = kPalette,
    .rows = {0,5, 0x30,0x12,0x30,0, 0,0, 5,0x12, 0,1}}},
};

// clang-format on

}  // namespace quorvel
