/*
 * Declares the Files implementation that works on the real disk, which the Windows desktop owns
 * and lends out through files().
 */
#pragma once

#include "forms/files.h"

namespace quorvel::win32 {

// The Windows file system.
class Disk final : public Files {
 public:
  std::unique_ptr<ByteSource> open(const Text& path) override;
  std::unique_ptr<NewFile> create(const Text& path) override;
  void checkReplaceable(const Text& path) override;
  void rename(const Text& from, const Text& to) override;
  void discard(const Text& path) override;
};

}  // namespace quorvel::win32
