// The whole tool, worked by its menu and buttons on a desktop in memory.
#include "form1.h"

#include <gtest/gtest.h>

#include "support/art.h"
#include "support/memory_desktop.h"
#include "support/sha256.h"

namespace quorvel {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// MemoryDesktop and outside the unnamed one below.
void PrintTo(const MemoryDesktop::Box& box, std::ostream* out) {
  *out << testing::PrintToString(std::tuple(box.text, static_cast<int>(box.style), box.title));
}

namespace {

using Boxes = std::vector<MemoryDesktop::Box>;

const Text kSource = u"D:\\teams\\car.bmp";
const Text kOutput = u"D:\\teams\\car_2k.bmp";
const Boxes kSilence;
const Boxes kDone{{u"Done!", BoxStyle::Information, u""}};
const Boxes kRefusal{{u"Error, not a compatible Team Art!", BoxStyle::Critical, u"Warning"}};
constexpr Point kStartingPlace{16, 101};
constexpr Point kWorkingPlace{13, 53};

Boxes couldNotSave(const Text& reason) {
  return {{u"Error, could not save " + kOutput + u"\n" + reason, BoxStyle::Critical, u"Warning"}};
}

class Tool : public testing::Test {
 protected:
  Tool() { form.run(); }

  // These give back the message boxes that they led to.
  Boxes choose(std::optional<Text> path) {
    desktop.dialogChoice = std::move(path);
    desktop.click(form.mload);
    // The click has run its whole handler by now. Emptying the list leaves each call with its own
    // boxes only.
    return std::exchange(desktop.boxes, {});
  }
  Boxes convert(const Text& path = kSource, Bytes file = teamArt()) {
    files[path] = std::move(file);
    return choose(path);
  }
  Boxes press(const Text& button) {
    desktop.press(button);
    return std::exchange(desktop.boxes, {});
  }

  void expectButtonsToDoNothing() {
    const auto before = files;
    // A save puts a grab on the clipboard before it writes a file, so clearing first exposes even
    // a save that went no further.
    desktop.clipboard.clear();
    EXPECT_EQ(press(u"SAVE"), kSilence);
    EXPECT_EQ(press(u"LOAD"), kSilence);
    EXPECT_TRUE(files == before);
    EXPECT_TRUE(desktop.clipboard.empty());
  }

  bool canvasIsBlank() const {
    return writeBmp(form.Picture1.face()) == writeBmp(Bitmap({984, 584}, rgb(128, 128, 128)));
  }

  // The order matters: files and form refer to desktop, and the form's child windows count
  // themselves off in it when they are destroyed, so desktop must be built first and go last.
  MemoryDesktop desktop;
  std::map<Text, Bytes>& files = desktop.disk.contents;
  Form1 form{desktop};
};

TEST_F(Tool, StartsBlankWithTheTemplateReady) {
  EXPECT_EQ(desktop.caption, u"Quorvel");
  EXPECT_TRUE(canvasIsBlank());
  EXPECT_EQ(sha256(*form.maskImage.picture()), kTemplateHash);
  EXPECT_EQ(desktop.tabStops,
            (std::vector{form.Picture1.handle(), form.Command1.handle(), form.Command2.handle()}));
  expectButtonsToDoNothing();
}

TEST_F(Tool, OffersItsMenuAndAsksForBitmaps) {
  Text shown;
  for (const MenuItem* item : desktop.menuBar) {
    if (item->visible) shown += item->caption + u"|";
    for (const MenuItem* entry : item->items) shown += entry->caption + u"|";
  }
  EXPECT_EQ(
      shown,
      u"Load/Process|?|Version: 1.0 beta|Author: Tessmoor|Homepage: https://example.org/quorvel|");

  choose(std::nullopt);
  EXPECT_EQ(desktop.dialogSettings, std::tuple(Text(u"Gp3 1.13 Team Art (*.bmp)|*.bmp|"), 1, 4));
}

TEST_F(Tool, ConvertsEveryPixelThoughTheCanvasIsCovered) {
  const int windowsBefore = desktop.childWindows;
  // This runs inside messageBox, so it sees the moment of "Done!": the file is written and the
  // helper windows are gone, but the canvas still holds the template's own picture. The saved file
  // is loaded into it once the box closes.
  desktop.whileBoxIsOpen = [&] {
    EXPECT_EQ(sha256(files[kOutput]), kResultHash);
    EXPECT_EQ(desktop.childWindows, windowsBefore);
    EXPECT_EQ(form.Picture1.picture(), form.maskImage.picture());
  };
  files[kOutput] = {1, 2, 3};
  EXPECT_EQ(convert(), kDone);

  EXPECT_EQ(desktop.caption, kOutput);
  EXPECT_EQ(desktop.frame, kWorkingPlace);
  EXPECT_EQ(sha256(*form.Picture1.picture()), kResultHash);
  EXPECT_EQ(sha256(*form.maskImage.picture()), kTemplateHash);
  EXPECT_TRUE(files[kSource] == teamArt());
  EXPECT_EQ(files.size(), 2);

  // The grab never shows the window, so the canvas must have been pasted into it at {15, 55}, the
  // frame's corner plus two pixels each way.
  Bitmap screen = desktop.grabScreen();
  screen.paste(*form.Picture1.picture(), {kWorkingPlace.x + 2, kWorkingPlace.y + 2});
  EXPECT_TRUE(desktop.clipboardHolds(screen));
}

TEST_F(Tool, StartsEachConversionFromACleanTemplate) {
  // The file that is shown after "Done!" may be anything by then.
  desktop.whileBoxIsOpen = [&] { files[u"other_2k.bmp"] = teamArt({40, 30}); };
  convert(u"other.bmp");
  EXPECT_EQ(form.Picture1.face().size(), (Size{40, 30}));
  EXPECT_EQ(convert(), kDone);
  EXPECT_EQ(sha256(files[kOutput]), kResultHash);
}

TEST_F(Tool, CutsFourCharactersWhateverTheyAre) {
  // Characters count, not UTF-16 units: of 🏁🏎bmp the cut takes 🏎bmp, five units, and splits no
  // pair. D:\a has just four characters, so nothing is left before _2k.bmp.
  const std::pair<Text, Text> names[] = {
      {u"D:\\teams\\carbon", u"D:\\teams\\ca_2k.bmp"},
      {u"D:\\teams\\car.jpeg", u"D:\\teams\\car._2k.bmp"},
      {u"D:\\é🏁🏎bmp", u"D:\\é🏁_2k.bmp"},
      {u"D:\\a", u"_2k.bmp"},
  };
  for (const auto& [source, output] : names) {
    EXPECT_EQ(convert(source), kDone);
    EXPECT_EQ(desktop.caption, output);
    EXPECT_TRUE(files.contains(output));
  }

  // Three characters, though four UTF-16 units, are too few to cut, so no output is written and
  // the template stays unchanged on the canvas.
  EXPECT_EQ(convert(u"a🏁c"), kSilence);
  EXPECT_EQ(desktop.caption, u"a🏁c");
  EXPECT_EQ(sha256(form.Picture1.face()), kTemplateHash);
  expectButtonsToDoNothing();
}

TEST_F(Tool, RefusesAnyOtherSizeAndLeavesTheFileAlone) {
  convert(u"earlier.bmp");
  for (const Size size : {Size{1025, 650}, Size{1023, 650}, Size{1024, 651}, Size{1024, 649}}) {
    EXPECT_EQ(convert(kSource, teamArt(size)), kRefusal);
    EXPECT_EQ(desktop.caption, kSource);
    EXPECT_TRUE(canvasIsBlank());
    EXPECT_FALSE(form.Image1.picture());
    EXPECT_EQ(form.Picture2.picture()->size(), size);
    EXPECT_FALSE(files.contains(kOutput));
    expectButtonsToDoNothing();
  }
}

TEST_F(Tool, CancellingChangesNothingAndABadFileOnlyMovesTheWindow) {
  convert();
  desktop.frame = kStartingPlace;
  EXPECT_EQ(choose(std::nullopt), kSilence);
  EXPECT_EQ(desktop.frame, kStartingPlace);

  EXPECT_EQ(choose(u"missing.bmp"), kSilence);
  EXPECT_EQ(convert(u"text.bmp", {'B', 'M', 'W'}), kSilence);
  EXPECT_EQ(desktop.frame, kWorkingPlace);
  EXPECT_EQ(desktop.caption, kOutput);
  EXPECT_EQ(sha256(form.Picture1.face()), kResultHash);
  EXPECT_EQ(press(u"LOAD"), kDone);
}

TEST_F(Tool, NeverSavesAHalfLoadedSourceOverTheLastResult) {
  convert();
  // The opened source keeps its own copy of the bytes, so the first read succeeds and a later open
  // of the path fails. Unlike the unreadable files in the test above, this leaves the buttons
  // without a result to save.
  desktop.disk.afterOpen = [&] { files.erase(u"vanishing.bmp"); };
  EXPECT_EQ(convert(u"vanishing.bmp"), kSilence);
  EXPECT_EQ(desktop.caption, kOutput);
  expectButtonsToDoNothing();
}

TEST_F(Tool, TheButtonsWriteTheResultAgain) {
  convert();
  for (const Text button : {u"SAVE", u"LOAD"}) {
    files.erase(kOutput);
    EXPECT_EQ(press(button), kDone);
    EXPECT_EQ(sha256(files[kOutput]), kResultHash);
  }
}

TEST_F(Tool, AFailedWriteIsReportedAndKeepsTheOldResult) {
  files = {{kSource, teamArt()}, {kOutput, {1, 2, 3}}};
  const auto before = files;
  const int windowsBefore = desktop.childWindows;
  // Failures at "write" and later leave a temporary file on the disk, so equal contents prove that
  // it was discarded as well as that the old output survived.
  for (const char* step : {"check", "create", "write", "flush", "close", "rename"}) {
    desktop.disk.failingStep = step;
    const Boxes report = couldNotSave(u"Cannot " + fromAscii(step) + u".");
    EXPECT_EQ(choose(kSource), report);
    EXPECT_EQ(press(u"SAVE"), report);
    EXPECT_EQ(press(u"LOAD"), report);
    EXPECT_TRUE(files == before) << step;
  }

  desktop.disk.failingStep = "";
  EXPECT_EQ(press(u"SAVE"), kDone);
  EXPECT_EQ(sha256(files[kOutput]), kResultHash);
  EXPECT_EQ(desktop.childWindows, windowsBefore);
}

TEST_F(Tool, SavesOnlyWithTheWholeCanvasOnTheScreen) {
  convert();
  files.erase(kOutput);
  // The canvas starts two pixels in from the frame and measures 984 × 584 on a 1100 × 700 screen.
  // At 114 it ends at 114 + 2 + 984 = 1100 and 114 + 2 + 584 = 700, just inside; 115 is one too
  // many, and -3 starts it at -1.
  for (const Point place :
       {Point{-3, 0}, Point{0, -3}, Point{115, 0}, Point{0, 115}, Point{2000, 0}}) {
    desktop.frame = place;
    EXPECT_EQ(press(u"SAVE"), couldNotSave(u"The picture is not wholly on the main screen."));
    EXPECT_FALSE(files.contains(kOutput));
  }
  for (const Point place : {Point{-2, -2}, Point{114, 114}}) {
    desktop.frame = place;
    EXPECT_EQ(press(u"SAVE"), kDone);
    EXPECT_EQ(sha256(files[kOutput]), kResultHash);
  }
}

TEST_F(Tool, SavesNothingIfTheClipboardChanges) {
  // The hook runs once, so it is set anew each turn. The second value is a valid grab without the
  // canvas: a picture of the right size is not enough.
  for (const Bytes& other : {Bytes(), writeBmp(desktop.grabScreen())}) {
    desktop.pendingMessages = [&] { desktop.clipboard = other; };
    EXPECT_EQ(convert(), couldNotSave(u"Another program changed the clipboard."));
    EXPECT_FALSE(files.contains(kOutput));
  }
}

TEST_F(Tool, CutsAtTheRightPlaceIfTheWindowMovesDuringASave) {
  desktop.pendingMessages = [&] { desktop.frame = {40, 70}; };
  EXPECT_EQ(convert(), kDone);
  EXPECT_EQ(sha256(files[kOutput]), kResultHash);
}

TEST_F(Tool, IgnoresCommandsDuringAConversion) {
  // dialogChoice still names the source, so a nested load would convert again and add a second
  // box.
  desktop.pendingMessages = [&] {
    desktop.click(form.mload);
    desktop.press(u"SAVE");
    desktop.press(u"LOAD");
  };
  EXPECT_EQ(convert(), kDone);
}

TEST_F(Tool, ClosingDuringAConversionEndsItQuietly) {
  // runPendingMessages() now returns false. The one file left is the source.
  desktop.pendingMessages = [&] { desktop.closed = true; };
  EXPECT_EQ(convert(), kSilence);
  EXPECT_EQ(files.size(), 1);
}

TEST_F(Tool, AFailedReloadAfterDoneIsSilent) {
  // The hook stays set and erases the file after the SAVE below too, so the canvas has to keep the
  // result without it.
  desktop.whileBoxIsOpen = [&] { files.erase(kOutput); };
  EXPECT_EQ(convert(), kDone);
  EXPECT_EQ(press(u"SAVE"), kDone);
  EXPECT_EQ(sha256(form.Picture1.face()), kResultHash);
}

}  // namespace
}  // namespace quorvel
