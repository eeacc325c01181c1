/*
 * Turns bytes, or a bitmap written as a BMP file, into a SHA-256 hash in lower-case hex for
 * comparison with known values.
 */
#pragma once

#include <openssl/sha.h>

#include <array>
#include <string>

#include "support/bytes.h"

namespace quorvel {

inline std::string sha256(const Bytes& bytes) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(bytes.data(), bytes.size(), digest.data());
  std::string hex;
  for (const int byte : digest) {
    // High digit first: 171 gives 10 and 11, "ab".
    for (const int digit : {byte / 16, byte % 16}) hex += "0123456789abcdef"[digit];
  }
  return hex;
}

// The hash of the bitmap's file.
inline std::string sha256(const Bitmap& bitmap) { return sha256(writeBmp(bitmap)); }

}  // namespace quorvel
