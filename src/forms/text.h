// Captions, paths and messages, and failures put into words.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel {

// UTF-16, as Windows has it, so that every file name passes through unchanged.
using Text = std::u16string;

Text fromAscii(std::string_view ascii);

// `text` less its last `count` characters, a surrogate pair being one. Fails if it has fewer.
Text withoutLast(Text text, std::size_t count);

// A failure, with its reason in words that a user can read.
class Failure : public std::exception {
 public:
  explicit Failure(Text reason) : reason_(std::move(reason)) {}
  const Text& reason() const { return reason_; }

 private:
  Text reason_;
};

Text reasonFor(const std::exception& failure);

}  // namespace quorvel
