// The real program under Wine, worked by mouse and keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "e2e/computer.h"
#include "support/art.h"
#include "support/sha256.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// The probe reports a box as title, colon and text, with line breaks turned into "|", so this is a
// box without a title.
const std::string kDone = ": Done!";
const std::string kCouldNotSave = "Warning: Error, could not save D:\\car_2k.bmp|";
// The blank canvas is plain grey, in the size that the probe reports for it.
const std::string kBlankHash = sha256(Bitmap({984, 584}, rgb(128, 128, 128)));

// Each test starts its own computer, since some need another display, and it goes down with the
// fixture. openDialog(), dismissBox() and tabTo() return only once the probe sees the change they
// cause, so that the next key or click goes to the right window.
class Program : public testing::Test {
 protected:
  void start(const Computer::Display& display = {}) {
    pc.emplace(display);
    writeFile(file("car.bmp"), teamArt());
  }

  fs::path file(const std::string& name) const { return pc->drive() / name; }
  std::string result() const { return sha256(readFile(file("car_2k.bmp"))); }

  // Lists whatever is on the drive, so a temporary file left behind fails the comparison.
  Names files() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(pc->drive())) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  void openDialog() {
    const Rect client = pc->area("client");
    pc->click({client.x + 30, client.y - 9});  // "Load/Process"
    pc->waitFor("showing", "dialog");
  }

  void choose(const std::string& name) {
    openDialog();
    pc->type("D:\\" + name);
    pc->press("Return");
  }

  // Waits for a message box, closes it, and gives its title and text.
  std::string dismissBox() {
    pc->waitFor("showing", "box");
    std::string box = pc->see("box");
    pc->press("Return");
    pc->waitFor("showing", "window");
    return box;
  }

  std::string convert(const std::string& name = "car.bmp") {
    choose(name);
    return dismissBox();
  }

  void tabTo(const std::string& button, const std::string& key = "Tab") {
    pc->press(key);
    pc->waitFor("focus", button);
  }

  void waitForCanvas(const std::string& hash) {
    // Both the area and the pixels are fetched anew on each try, so the window may still be moving
    // or painting.
    waitUntil([&] { return sha256(pc->screenshot(pc->area("canvas"))) == hash; },
              [&] { return "the canvas to show " + hash; });
  }

  void close() {
    pc->press("alt+F4");
    EXPECT_EQ(pc->quorvel().exitCode(), 0);
  }

  std::optional<Computer> pc;
};

TEST(Executable, IsSmallAndNeedsOnlyWindows) {
  const std::string path = WINDOWS_BUILD "/Quorvel.exe";
  EXPECT_LE(fs::file_size(path), 1'500'000);
  // In the script, $0 is the path given after it. The list must match exactly, so one more DLL
  // fails the test.
  EXPECT_EQ(run({"sh", "-c", "objdump -p \"$0\" | sed -n 's/.*DLL Name: //p' | sort -f", path}),
            "comdlg32.dll\nGDI32.dll\nKERNEL32.dll\nmsvcrt.dll\nUSER32.dll\n");
}

// Wine stretches no window either way, so only the file can show what Windows would do.
TEST(Executable, OptsOutOfDisplayScaling) {
  const Bytes file = readFile(WINDOWS_BUILD "/Quorvel.exe");
  EXPECT_FALSE(std::ranges::search(file, std::string_view(">true/pm</dpiAware>")).empty());
}

TEST_F(Program, StartsAsDesignedAndCloses) {
  start();
  EXPECT_EQ(pc->see("caption"), "Quorvel");
  EXPECT_EQ(pc->see("client"), "16 101 988 588");
  // The canvas sits 2 pixels inside the client area on each side: 16 + 2 = 18 and 988 - 4 = 984.
  EXPECT_EQ(pc->see("canvas"), "18 103 984 584");
  EXPECT_EQ(pc->see("fixed"), "yes");
  waitForCanvas(kBlankHash);

  // "?" comes second only if "Save" is hidden.
  for (const char* key : {"F10", "Right", "Down"}) pc->press(key);
  pc->waitFor("showing", "menu");
  pc->press("Down");
  pc->press("Return");
  pc->waitFor("showing", "window");

  openDialog();
  pc->press("Escape");
  pc->waitFor("showing", "window");
  EXPECT_EQ(pc->see("client"), "16 101 988 588");

  tabTo("SAVE");
  pc->press("space");
  // The probe names the focus only while the main window is in front, so reaching LOAD shows that
  // SAVE opened no box when nothing was loaded.
  tabTo("LOAD");
  tabTo("SAVE", "shift+Tab");
  close();
  EXPECT_EQ(files(), Names{"car.bmp"});
}

TEST_F(Program, ConvertsFromTheMenuAndTheButtons) {
  start();
  EXPECT_EQ(convert(), kDone);
  EXPECT_EQ(result(), kResultHash);
  EXPECT_EQ(pc->see("caption"), "D:\\car_2k.bmp");
  EXPECT_TRUE(pc->see("frame").starts_with("13 53 "));
  EXPECT_EQ(pc->see("clipboard", "paste"), "0 0 1280 800");
  waitForCanvas(kResultHash);

  for (const auto& [button, key] : {std::pair("SAVE", "space"), std::pair("LOAD", "Return")}) {
    // A wrong file is put in place first, so the right hash proves that the button saved again.
    writeFile(file("car_2k.bmp"), {1, 2, 3});
    tabTo(button);
    pc->press(key);
    EXPECT_EQ(dismissBox(), kDone);
    EXPECT_EQ(result(), kResultHash);
  }
  close();
  EXPECT_EQ(files(), (Names{"car.bmp", "car_2k.bmp"}));
  EXPECT_TRUE(readFile(file("car.bmp")) == teamArt());
}

TEST_F(Program, RefusesAnotherSizeAndIgnoresABrokenFile) {
  start();
  writeFile(file("broken.bmp"), teamArt());
  // 30 bytes end inside the headers, which take 54.
  fs::resize_file(file("broken.bmp"), 30);
  choose("broken.bmp");
  // No box comes up for this file, so the test goes by the window's place instead.
  waitUntil([&] { return pc->area("frame").x == 13; }, [] { return "the window to move"; });
  pc->waitFor("showing", "window");
  EXPECT_EQ(pc->see("caption"), "Quorvel");

  // This puts a result on the canvas, so that the blank one below shows that the refusal cleared
  // it.
  EXPECT_EQ(convert(), kDone);
  const Bytes wide = teamArt({1025, 650});
  writeFile(file("wide.bmp"), wide);
  EXPECT_EQ(convert("wide.bmp"), "Warning: Error, not a compatible Team Art!");
  EXPECT_EQ(pc->see("caption"), "D:\\wide.bmp");
  waitForCanvas(kBlankHash);

  tabTo("SAVE");
  pc->press("space");
  tabTo("LOAD");
  EXPECT_TRUE(readFile(file("wide.bmp")) == wide);
}

TEST_F(Program, TakesAnyFileName) {
  start();
  fs::rename(file("car.bmp"), file("Équipe 日本 🏁.bmp"));
  openDialog();
  // The probe sets the text of the focused field directly, and run() waits for the probe to end,
  // so the name is there before Return.
  run(Computer::probe("name", "D:\\Équipe 日本 🏁.bmp"));
  pc->press("Return");
  EXPECT_EQ(dismissBox(), kDone);
  EXPECT_EQ(sha256(readFile(file("Équipe 日本 🏁_2k.bmp"))), kResultHash);
}

TEST_F(Program, ConvertsUnderAnotherWindow) {
  start();
  Process cover(Computer::probe("cover"));
  cover.firstLine();
  const auto covered = [&] {
    // The cover spans x from 700 to 949 and y from 450 to 649, so this point lies in it and over
    // the canvas.
    return pc->screenshot({900, 600, 1, 1}).row(0)[0] == rgb(255, 255, 255);
  };
  // The probe says "ready" before it handles its window's messages, so the white may come a little
  // later.
  waitUntil(covered, [] { return "the cover"; });
  EXPECT_EQ(convert(), kDone);
  EXPECT_TRUE(covered());
  EXPECT_EQ(result(), kResultHash);
}

TEST_F(Program, WaitsItsTurnForTheClipboard) {
  start();
  // This probe lets go of the clipboard about 100 ms after the caption gets its new name, so a
  // save that gave up at once would fail.
  Process other(Computer::probe("borrow"));
  other.firstLine();
  EXPECT_EQ(convert(), kDone);
}

TEST_F(Program, ConvertsOnAScaledDisplay) {
  start({.size = {1920, 1080}, .dpi = 144});
  EXPECT_EQ(pc->see("client"), "16 101 988 588");
  // The client area stays at y = 101, so a taller title bar moves the top of the frame up.
  EXPECT_LT(pc->area("frame").y, 50) << "the title bar should have grown";
  EXPECT_EQ(convert(), kDone);
  EXPECT_EQ(result(), kResultHash);
  waitForCanvas(kResultHash);
}

TEST_F(Program, ConvertsOnA16BitDesktopOfOddWidth) {
  // At 24 bits, rows of 1366 pixels take 4098 bytes and are padded to 4100, while 1280 pixels take
  // 3840 and need no padding.
  start({.size = {1366, 768}, .depth = 16});
  EXPECT_EQ(convert(), kDone);
  EXPECT_EQ(result(), kResultHash);
}

TEST_F(Program, SavesNothingOnAScreenTooSmall) {
  start({.size = {800, 600}});
  EXPECT_EQ(convert(), kCouldNotSave + "The picture is not wholly on the main screen.");
  EXPECT_EQ(files(), Names{"car.bmp"});
}

TEST_F(Program, SaysWhyItCannotSaveAndKeepsTheOldResult) {
  start();
  const fs::path output = file("car_2k.bmp");
  fs::create_directory(output);
  EXPECT_EQ(convert(), kCouldNotSave + "A folder has that name.");
  fs::remove(output);

  const Bytes old{1, 2, 3};
  writeFile(output, old);
  fs::permissions(output, fs::perms::owner_read);
  EXPECT_EQ(convert(), kCouldNotSave + "The file is read-only.");
  // Otherwise the cases below would meet a read-only file as well.
  fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write);

  for (const auto& [obstacle, reason] :
       {std::pair("lock", "The file is open in another program."),
        std::pair("share", "The file could not be replaced. Access denied."),
        std::pair("clipboard", "Another program is using the clipboard.")}) {
    // Each probe lives for one pass, so its obstacle is gone before the next. The one for the
    // clipboard ignores the path.
    Process other(Computer::probe(obstacle, "D:\\car_2k.bmp"));
    other.firstLine();
    EXPECT_EQ(convert(), kCouldNotSave + reason);
  }
  // None of the failures may touch the old bytes or leave another file behind.
  EXPECT_EQ(readFile(output), old);
  EXPECT_EQ(files(), (Names{"car.bmp", "car_2k.bmp"}));

  // The same running program must succeed once the obstacles are gone.
  EXPECT_EQ(convert(), kDone);
  EXPECT_EQ(result(), kResultHash);
}

}  // namespace
}  // namespace quorvel
