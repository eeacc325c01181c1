// A desktop that exists only in memory, with knobs for all that can go wrong on a real one.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "forms/desktop.h"
#include "support/bytes.h"

namespace quorvel {

class MemoryFiles final : public Files {
 public:
  std::map<Text, Bytes> contents;
  std::string failingStep;  // "check", "create", "write", "flush", "close" or "rename"
  Procedure afterOpen = [] {};

  std::unique_ptr<ByteSource> open(const Text& path) override {
    if (!contents.contains(path)) throw Failure(u"No such file.");
    // The source gets a copy, so a change that afterOpen or a later step makes to contents does
    // not reach it.
    auto file = std::make_unique<MemorySource>(contents[path]);
    afterOpen();
    return file;
  }

  std::unique_ptr<NewFile> create(const Text& path) override {
    step("create");
    // A taken name gives null and leaves the file under it alone. Otherwise the new file exists,
    // empty, from here on.
    if (!contents.try_emplace(path).second) return nullptr;
    return std::make_unique<File>(*this, path);
  }

  void checkReplaceable(const Text&) override { step("check"); }

  void rename(const Text& from, const Text& to) override {
    step("rename");
    // Without a backslash rfind() gives npos, and npos + 1 wraps to 0, so the folder is empty.
    const auto folder = [](const Text& path) { return path.substr(0, path.rfind(u'\\') + 1); };
    if (folder(from) != folder(to)) throw Failure(u"That may be another drive.");
    // Replaces whatever stood under the new name.
    contents[to] = std::move(contents.at(from));
    contents.erase(from);
  }

  void discard(const Text& path) override {
    // A file that is still open is not erased, so its NewFile must be destroyed before discard()
    // has an effect.
    if (path != beingWritten_) contents.erase(path);
  }

 private:
  struct File final : NewFile {
    // One path is remembered for the whole disk, so just one new file may be open at a time.
    File(MemoryFiles& owner, const Text& path) : files(owner) { files.beingWritten_ = path; }
    ~File() override { files.beingWritten_.clear(); }
    void write(std::span<const std::uint8_t> bytes) override {
      Bytes& stored = files.contents.at(files.beingWritten_);
      // The bytes go in before the step can fail, so a failed write leaves a file that has to be
      // discarded.
      stored.insert(stored.end(), bytes.begin(), bytes.end());
      files.step("write");
    }
    void flush() override { files.step("flush"); }
    void close() override { files.step("close"); }
    MemoryFiles& files;
  };

  void step(const std::string& name) const {
    if (name == failingStep) throw Failure(u"Cannot " + fromAscii(name) + u".");
  }

  Text beingWritten_;
};

// The public fields are both record and script: the program's calls fill the first group and read
// the second, while a test mostly does the reverse. Handlers run inside click() and press(), so
// their effects are there on return.
class MemoryDesktop final : public Desktop {
 public:
  struct Box {
    Text text;
    BoxStyle style;
    Text title;
    bool operator==(const Box&) const = default;
  };

  // What the program did.
  Text caption;
  Point frame{};  // the frame has no thickness, so this is the client area's corner too
  std::vector<const MenuItem*> menuBar;
  std::tuple<Text, int, std::int32_t> dialogSettings;
  std::vector<ChildWindow*> tabStops;
  std::vector<Box> boxes;
  Bytes clipboard;  // as a BMP file
  int childWindows = 0;

  // What the world does.
  MemoryFiles disk;
  std::optional<Text> dialogChoice;
  Procedure pendingMessages;  // runs once
  Procedure whileBoxIsOpen = [] {};
  bool closed = false;

  void click(const MenuItem& item) { onChoice_(item); }
  // Throws if no button has this text.
  void press(const Text& button) { buttons_.at(button)(); }

  void createWindow(Rect clientArea) override { frame = {clientArea.x, clientArea.y}; }
  void setCaption(const Text& text) override { caption = text; }
  void setMenu(const std::vector<const MenuItem*>& bar,
               std::function<void(const MenuItem&)> onChoice) override {
    menuBar = bar;
    onChoice_ = std::move(onChoice);
  }
  Point frameCorner() const override { return frame; }
  void moveFrame(Point corner) override { frame = corner; }

  std::unique_ptr<ChildWindow> createButton(Rect bounds, const Text& text,
                                            Procedure onPress) override {
    // Buttons are keyed by their text, so a second one with the same text takes over the first
    // one's handler.
    buttons_[text] = std::move(onPress);
    return std::make_unique<Child>(*this, Point{bounds.x, bounds.y});
  }
  std::unique_ptr<ChildWindow> createPictureBox(Rect bounds, bool, const Bitmap&) override {
    // The origin is that of the area inside the border, where a picture's first pixel goes.
    return std::make_unique<Child>(*this,
                                   Point{bounds.x + kBorderPixels, bounds.y + kBorderPixels});
  }

  // Returns at once, for the test to play the user.
  void run(const std::vector<ChildWindow*>& stops) override { tabStops = stops; }
  bool runPendingMessages() override {
    // Emptied before it runs, so a hook that leads back here does not start itself again.
    if (pendingMessages) std::exchange(pendingMessages, {})();
    return !closed;
  }

  void messageBox(const Text& text, BoxStyle style, const Text& title) override {
    // Recorded first, so the hook can already see this box.
    boxes.push_back({text, style, title});
    whileBoxIsOpen();
  }
  std::optional<Text> openDialog(const Text& filter, int index, std::int32_t flags) override {
    dialogSettings = {filter, index, flags};
    return dialogChoice;
  }

  // None of the window is ever to be seen on this screen.
  Bitmap grabScreen() override { return Bitmap({1100, 700}, rgb(0, 90, 90)); }
  void clearClipboard() override { clipboard.clear(); }
  void putOnClipboard(const Bitmap& bitmap) override { clipboard = writeBmp(bitmap); }
  bool clipboardHolds(const Bitmap& bitmap) override { return clipboard == writeBmp(bitmap); }

  Files& files() override { return disk; }

 private:
  struct Child final : ChildWindow {
    Child(MemoryDesktop& parent, Point place) : desktop(parent), origin(place) {
      // A count that has not returned to its old value reveals a window left behind.
      ++desktop.childWindows;
    }
    ~Child() override { --desktop.childWindows; }
    void resize(Size) override {}
    void invalidate() override {}
    Point screenOrigin() const override {
      // Worked out from the present frame, so it follows each move.
      return {desktop.frame.x + origin.x, desktop.frame.y + origin.y};
    }
    MemoryDesktop& desktop;
    Point origin;
  };

  std::function<void(const MenuItem&)> onChoice_;
  std::map<Text, Procedure> buttons_;
};

}  // namespace quorvel
