// Writes a small bitmap of each kind into ./corpus, for the fuzzer to start from.
#include "support/bmp_samples.h"

int main() {
  const std::filesystem::path corpus = "corpus";
  std::filesystem::create_directory(corpus);
  for (const auto& sample : quorvel::kGoodBmps) {
    quorvel::writeFile(corpus / (sample.name + ".bmp"), sample.file.bytes());
  }
}
