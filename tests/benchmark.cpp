// A conversion's own work (load, compose, save) beside a plain read and write of the same bytes.
// The two take turns, so that the disk's moods fall on both. The figure to watch is `ratio`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "forms/controls.h"
#include "layout.h"
#include "support/art.h"
#include "support/memory_desktop.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Serves as a source or as a new file, depending on the flags it is opened with. Reads and writes
// must move all the bytes asked for, so a short count fails in check() just as an error does.
class PosixFile final : public ByteSource, public NewFile {
 public:
  PosixFile(const fs::path& path, int flags) : fd_(::open(path.c_str(), flags, 0644)) {
    check(fd_ >= 0);
  }
  // After close() the descriptor is -1, and closing that does nothing but fail.
  ~PosixFile() override { ::close(fd_); }

  std::uint64_t size() const override {
    // This moves the file position to the end, which does not disturb read(), since pread takes
    // its own offset.
    return static_cast<std::uint64_t>(lseek(fd_, 0, SEEK_END));
  }
  void read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    check(pread(fd_, out.data(), out.size(), static_cast<off_t>(offset)) == std::ssize(out));
  }
  void write(std::span<const std::uint8_t> bytes) override {
    check(::write(fd_, bytes.data(), bytes.size()) == std::ssize(bytes));
  }
  void flush() override { check(fsync(fd_) == 0); }
  // The descriptor is given up before the result is checked, so the destructor cannot close the
  // same number twice, even if this throws.
  void close() override { check(::close(std::exchange(fd_, -1)) == 0); }

 private:
  static void check(bool done) {
    if (!done) throw std::system_error(errno, std::generic_category());
  }

  int fd_;
};

class PosixFiles final : public Files {
 public:
  std::unique_ptr<ByteSource> open(const Text& path) override {
    return std::make_unique<PosixFile>(path, O_RDONLY);
  }
  std::unique_ptr<NewFile> create(const Text& path) override {
    return std::make_unique<PosixFile>(path, O_WRONLY | O_CREAT | O_TRUNC);
  }
  // A POSIX rename replaces an existing file, so nothing is asked beforehand.
  void checkReplaceable(const Text&) override {}
  void rename(const Text& from, const Text& to) override { fs::rename(from, to); }
  void discard(const Text& path) override { fs::remove(path); }
};

double millisecondsFor(const Procedure& job) {
  const auto start = std::chrono::steady_clock::now();
  job();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void conversionBesidePlainCopy(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("quorvel-" + std::to_string(getpid()));
  fs::create_directory(folder);
  const auto file = [&](const char* name) { return (folder / name).u16string(); };
  writeFile(file("car.bmp"), teamArt());

  PosixFiles files;
  MemoryDesktop desktop;
  PictureBox canvas(desktop, {.autoSize = true});
  canvas.persistentDrawing = true;
  const Picture blank = makeTemplate();
  // The plain copy writes this many bytes of its input, which must be at least as long.
  const std::size_t resultSize = writeBmp(*blank).size();

  const Procedure convert = [&] {
    const Picture source = loadPicture(files, file("car.bmp"));
    canvas.setPicture(blank);
    for (const TilePlacement& tile : kPlacements) {
      canvas.paintPicture(source, {.x = tile.x, .y = tile.y, .height = tile.height}, tile.source);
    }
    savePicture(files, canvas.image(), file("car_2k.bmp"));
  };
  const Procedure copy = [&] {
    const auto in = files.open(file("car.bmp"));
    Bytes bytes(in->size());
    in->read(0, bytes);
    const auto out = files.create(file("copy.bmp"));
    out->write(std::span(bytes).first(resultSize));
    // Without fsync the bytes might only reach the system's cache, and the disk's share would be
    // missing from the time.
    out->flush();
    out->close();
  };

  double converting = 0, copying = 0;
  for ([[maybe_unused]] auto turn : state) {
    converting += millisecondsFor(convert);
    copying += millisecondsFor(copy);
  }
  // kAvgIterations divides the sum by the number of turns: 3000 ms over 300 turns is reported as
  // 10. The ratio is that of the two sums, so long turns weigh more in it than short ones.
  state.counters["convert_ms"] = {converting, benchmark::Counter::kAvgIterations};
  state.counters["plain_ms"] = {copying, benchmark::Counter::kAvgIterations};
  state.counters["ratio"] = converting / copying;
  fs::remove_all(folder);
}
BENCHMARK(conversionBesidePlainCopy)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel
