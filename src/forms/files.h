// Pictures on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "forms/text.h"
#include "picture/bmp.h"
#include "picture/picture.h"

namespace quorvel {

// A file being written. Destroying it closes it too, but without a check.
class NewFile {
 public:
  virtual ~NewFile() = default;
  virtual void write(std::span<const std::uint8_t> bytes) = 0;
  virtual void flush() = 0;
  virtual void close() = 0;
};

// What the toolkit needs of a file system. Each operation throws if it fails.
class Files {
 public:
  virtual ~Files() = default;
  virtual std::unique_ptr<ByteSource> open(const Text& path) = 0;
  // Null if the name is taken.
  virtual std::unique_ptr<NewFile> create(const Text& path) = 0;
  // Fails if something stands at the path that may not be written to.
  virtual void checkReplaceable(const Text& path) = 0;
  // Replaces any file at `to`, in one step.
  virtual void rename(const Text& from, const Text& to) = 0;
  // Clears up after another failure, and so reports none of its own.
  virtual void discard(const Text& path) = 0;
};

Picture loadPicture(Files& files, const Text& path);

// Writes a BMP file. Afterwards the path holds either the whole new file or, after a failure,
// whatever it held before.
void savePicture(Files& files, const Bitmap& picture, const Text& path);

}  // namespace quorvel
