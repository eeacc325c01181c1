// Any bytes at all must either be refused or give a picture that survives writing and reading.
#include "support/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  Bytes written;
  try {
    const Bitmap bitmap = readBmp(MemorySource(Bytes(data, data + size)));
    if (bitmap.bytes().size() > 100'000) return 0;  // the rest would only be slow
    written = writeBmp(bitmap);
  } catch (const BadBmp&) {
    return 0;
  }
  if (writeBmp(readBmp(MemorySource(written))) != written) std::abort();
  return 0;
}
