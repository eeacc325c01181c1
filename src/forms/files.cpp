#include "forms/files.h"

#include <string>
#include <utility>

namespace quorvel {
namespace {

// A new file in the folder of `path`. Its name is short, to fit wherever that of `path` does.
std::pair<Text, std::unique_ptr<NewFile>> createBeside(Files& files, const Text& path) {
  constexpr int kMostNames = 1000;
  const Text folder = path.substr(0, path.find_last_of(u"\\/") + 1);
  for (int n = 0; n < kMostNames; ++n) {
    const Text name = folder + u"~q" + fromAscii(std::to_string(n)) + u".tmp";
    if (auto file = files.create(name)) return {name, std::move(file)};
  }
  throw Failure(u"The folder has no free name for a temporary file.");
}

}  // namespace

Picture loadPicture(Files& files, const Text& path) {
  return makePicture(readBmp(*files.open(path)));
}

void savePicture(Files& files, const Bitmap& picture, const Text& path) {
  files.checkReplaceable(path);
  auto [temporary, file] = createBeside(files, path);
  try {
    file->write(bmpHeader(picture));
    file->write(picture.bytes());
    file->flush();
    file->close();
    files.rename(temporary, path);
  } catch (...) {
    file.reset();  // an open file cannot be deleted
    files.discard(temporary);
    throw;
  }
}

}  // namespace quorvel
