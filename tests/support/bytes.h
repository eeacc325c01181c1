/*
 * Keeps BMP files in memory as plain byte vectors: MemorySource feeds one to the BMP reader,
 * writeBmp makes one from a bitmap, and two helpers move them to and from the disk.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "picture/bmp.h"

namespace quorvel {

using Bytes = std::vector<std::uint8_t>;

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(Bytes bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t size() const override { return bytes_.size(); }
  void read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset + out.size() > bytes_.size()) std::abort();  // the reader must never ask
    std::memcpy(out.data(), bytes_.data() + offset, out.size());
  }

 private:
  Bytes bytes_;
};

inline Bytes writeBmp(const Bitmap& bitmap) {
  // The bitmap's bytes are already laid out as file rows, so they follow the header as they are.
  Bytes file = bmpHeader(bitmap);
  file.insert(file.end(), bitmap.bytes().begin(), bitmap.bytes().end());
  return file;
}

inline Bytes readFile(const std::filesystem::path& path) {
  // file_size() throws if the file is missing.
  Bytes bytes(std::filesystem::file_size(path));
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
  return bytes;
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

}  // namespace quorvel
