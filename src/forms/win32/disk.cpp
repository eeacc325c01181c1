/*
 * Carries out the toolkit's file operations with Win32 calls. Files are opened through openFile,
 * whose null result the callers turn into a Failure or, where it is an expected outcome, into an
 * answer. The handle then belongs to an InputFile, which reads at given offsets, or an OutputFile,
 * which writes in sequence.
 */
#include "forms/win32/disk.h"

#include <utility>

#include "forms/win32/win32.h"

namespace quorvel::win32 {
namespace {

using OwnedFile = Owned<HANDLE, CloseHandle>;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr const char16_t* kCannotRead = u"The file could not be read.";
constexpr const char16_t* kCannotWrite = u"The file could not be written.";
constexpr const char16_t* kCannotReplace = u"The file could not be replaced.";

// Null on failure.
OwnedFile openFile(const Text& path, DWORD access, DWORD sharing, DWORD disposition) {
  const std::wstring name = wide(path);
  HANDLE file = CreateFileW(name.c_str(), access, sharing, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so it is translated here for
  // the callers' null tests.
  return OwnedFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

class InputFile final : public ByteSource {
 public:
  explicit InputFile(OwnedFile file) : file_(std::move(file)) {}

  std::uint64_t size() const override {
    LARGE_INTEGER size{};
    check(GetFileSizeEx(file_.get(), &size), kCannotRead);
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  void read(std::uint64_t offset, std::span<std::uint8_t> bytes) const override {
    // The position travels with each call, split into two halves: offset 0x100000010 becomes
    // Offset 0x10 and OffsetHigh 1.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD count = 0;
    check(ReadFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, &at),
          kCannotRead);
    // A read that runs into the end of the file can succeed with fewer bytes than asked for.
    if (count != bytes.size()) throw Failure(kCannotRead);
  }

 private:
  OwnedFile file_;
};

class OutputFile final : public NewFile {
 public:
  explicit OutputFile(OwnedFile file) : file_(std::move(file)) {}

  void write(std::span<const std::uint8_t> bytes) override {
    // A full disk may take a part first, and say what is wrong only when asked for the rest.
    while (!bytes.empty()) {
      DWORD count = 0;
      check(WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr),
            kCannotWrite);
      // A successful write of nothing would otherwise repeat this loop forever.
      if (count == 0) throw Failure(kCannotWrite);
      bytes = bytes.subspan(count);
    }
  }

  void flush() override { check(FlushFileBuffers(file_.get()), kCannotWrite); }
  // Ownership is released before closing, so the destructor cannot close the same handle again,
  // even if this close fails.
  void close() override { check(CloseHandle(file_.release()), kCannotWrite); }

 private:
  OwnedFile file_;
};

}  // namespace

std::unique_ptr<ByteSource> Disk::open(const Text& path) {
  // Shared, because the paint program may well have the source open too.
  return std::make_unique<InputFile>(
      check(openFile(path, GENERIC_READ, kShareAll, OPEN_EXISTING), kCannotRead));
}

std::unique_ptr<NewFile> Disk::create(const Text& path) {
  // CREATE_NEW never opens an existing file, so a taken name shows up as ERROR_FILE_EXISTS, and
  // the caller can try another. Sharing of 0 keeps others from opening the file while it is
  // written.
  OwnedFile file = openFile(path, GENERIC_WRITE, 0, CREATE_NEW);
  if (!file && GetLastError() == ERROR_FILE_EXISTS) return nullptr;
  return std::make_unique<OutputFile>(
      check(std::move(file), u"No file could be made in its folder."));
}

void Disk::checkReplaceable(const Text& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  // A path with nothing there passes, and so does one whose attributes cannot be read.
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw Failure(u"A folder has that name.");
  if (attributes & FILE_ATTRIBUTE_READONLY) throw Failure(u"The file is read-only.");
  // A rename needs no right to write to the file that it replaces, so ask for that right here.
  if (openFile(path, GENERIC_WRITE, kShareAll, OPEN_EXISTING)) return;
  if (GetLastError() == ERROR_SHARING_VIOLATION) {
    throw Failure(u"The file is open in another program.");
  }
  failWithLastError(kCannotReplace);
}

void Disk::rename(const Text& from, const Text& to) {
  // Write-through makes the call wait until the move has reached the disk. Copying between volumes
  // is not enabled, so both paths have to be on the same one.
  check(MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
        kCannotReplace);
}

void Disk::discard(const Text& path) { DeleteFileW(wide(path).c_str()); }

}  // namespace quorvel::win32
