// Any bytes at all must either be refused or give a picture that survives writing and reading.
#include "support/bytes.h"

namespace {

// A few bytes of runs can rightly make millions of pixels, and filling those would take up nearly
// all of the fuzzer's time. Sizes that must be refused still go through.
bool isRightlyHuge(std::span<const std::uint8_t> file) {
  constexpr std::size_t kWidthAt = 18, kHeightAt = 22, kEncodingAt = 30;
  if (file.size() <= kEncodingAt || (file[kEncodingAt] != 1 && file[kEncodingAt] != 2))
    return false;
  std::uint32_t width = 0, height = 0;
  std::memcpy(&width, &file[kWidthAt], sizeof width);
  std::memcpy(&height, &file[kHeightAt], sizeof height);
  const std::uint64_t pixels = std::uint64_t{width} * height;
  return pixels > 10'000 && pixels <= 64'000'000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const Bytes file(data, data + size);
  if (isRightlyHuge(file)) return 0;
  Bytes written;
  try {
    written = writeBmp(readBmp(MemorySource(file)));
  } catch (const BadBmp&) {
    return 0;
  }
  if (writeBmp(readBmp(MemorySource(written))) != written) std::abort();
  return 0;
}
