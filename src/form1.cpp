// The whole story of the tool. "Load/Process" runs LoadAndProcess, which checks the chosen file and
// calls ComposeLayout, which lays its pieces on the canvas and calls SaveComposite, which cuts the
// canvas out of a picture of the screen and writes it to the path in the window's caption.
#include "form1.h"

#include "layout.h"

namespace quorvel {

Form1::Form1(Desktop& desktop)
    : Form(desktop, {.caption = u"Quorvel", .clientArea = {240, 1515, 14820, 8820}}),
      CommonDialog2(addDialog(u"CommonDialog2")),
      CommonDialog1(addDialog(u"CommonDialog1")),
      Command2(addButton(u"Command2",
                         {.caption = u"LOAD", .bounds = {120, 9600, 615, 615}, .tabIndex = 3})),
      Command1(addButton(u"Command1",
                         {.caption = u"SAVE", .bounds = {840, 9600, 615, 615}, .tabIndex = 2})),
      Picture1(addPictureBox(u"Picture1", {.bounds = {0, 0, 14820, 8820},
                                           .tabIndex = 0,
                                           .backColor = rgb(128, 128, 128),
                                           .autoSize = true})),
      Picture2(addPictureBox(u"Picture2",
                             {.bounds = {4560, 1800, 960, 975}, .visible = false, .tabIndex = 1})),
      Image1(addImage(u"Image1", {120, 0, 15360, 9750})),
      maskImage(addImage(u"maskImage", {16120, 120, 14760, 8760})),
      mload{.caption = u"Load/Process"},
      msave{.caption = u"Save", .visible = false},
      minfo{.caption = u"?", .items = {&mver, &mauthor, &mhome}},
      mver{.caption = u"Version: 1.0 beta"},
      mauthor{.caption = u"Author: Tessmoor"},
      mhome{.caption = u"Homepage: https://example.org/quorvel"} {
  maskImage.setPicture(makeTemplate());
  setMenu({&mload, &msave, &minfo});

  onLoad = [this] { ClearSizeProbe(); };
  mload.onClick = [this] { LoadAndProcess(); };
  Command2.onClick = [this] { attemptSave(&Form1::ComposeLayout); };
  Command1.onClick = [this] { attemptSave(&Form1::SaveComposite); };
}

void Form1::ClearSizeProbe() { Image1.setPicture({}); }

void Form1::LoadAndProcess() {
  try {
    CommonDialog1.CancelError = true;
    CommonDialog1.Flags = CommonDialog::kHideReadOnly;
    CommonDialog1.Filter = u"Gp3 1.13 Team Art (*.bmp)|*.bmp|";
    CommonDialog1.FilterIndex = 1;
    CommonDialog1.ShowOpen();

    // Near the screen's corner, since saving needs the whole canvas on the screen.
    setTop(800);
    setLeft(200);

    Picture2.setPicture(loadPicture(files(), CommonDialog1.FileName));
    sourceAccepted_ = false;
    Image1.setPicture(loadPicture(files(), CommonDialog1.FileName));
    Picture1.setPicture(maskImage.picture());
    setCaption(CommonDialog1.FileName);

    if (Image1.width() == kSourceWidth && Image1.height() == kSourceHeight) {
      setCaption(withoutLast(caption(), 4) + u"_2k.bmp");  // the four are normally ".bmp"
      sourceAccepted_ = true;
      attemptSave(&Form1::ComposeLayout);
    } else {
      Picture1.setPicture({});
      Image1.setPicture({});
      messageBox(u"Error, not a compatible Team Art!", BoxStyle::Critical, u"Warning");
    }
  } catch (const std::exception&) {
    // A cancelled dialog, or a file that does not load, ends the command without a word.
  }
}

void Form1::ComposeLayout() {
  for (const TilePlacement& tile : kPlacements) {
    Picture1.paintPicture(Picture2.picture(), {.x = tile.x, .y = tile.y, .height = tile.height},
                          tile.source);
  }
  SaveComposite();
}

void Form1::SaveComposite() {
  // Picture the screen.
  clearClipboard();
  keybd_event(kPrintScreenKey, 0, 0, 0);
  runPendingMessages();
  const Picture screen = readClipboard();

  // Find the canvas in that picture.
  Point origin{0, 0};
  ClientToScreen(Picture1.handle(), &origin);
  const auto whole = [](double twips) { return static_cast<Twips>(roundToInt32(twips)); };
  const TwipRect canvas{whole(origin.x * double{kTwipsPerPixel}),
                        whole(origin.y * double{kTwipsPerPixel}), whole(Picture1.innerWidth()),
                        whole(Picture1.innerHeight())};

  // Cut it out into a hidden box of the same size, and write that.
  PictureBox& tmp = addPictureBox(u"tmp");
  tmp.setWidth(Picture1.width());
  tmp.setHeight(Picture1.height());
  tmp.persistentDrawing = true;
  tmp.paintPicture(screen, {0, 0, canvas.width, canvas.height}, canvas);
  savePicture(files(), tmp.image(), caption());
  removeControl(u"tmp");

  messageBox(u"Done!", BoxStyle::Information, u"");
  try {
    Picture1.setPicture(loadPicture(files(), caption()));
  } catch (const std::exception&) {
    // The file was written, and the canvas still shows what went into it.
  }
}

// Runs a procedure that ends in writing to the caption's path, and tells the user if it fails.
void Form1::attemptSave(void (Form1::*procedure)()) {
  if (!sourceAccepted_) return;  // the caption may be the path of the user's own artwork
  try {
    (this->*procedure)();
  } catch (const std::exception& failure) {
    messageBox(u"Error, could not save " + caption() + u"\n" + reasonFor(failure),
               BoxStyle::Critical, u"Warning");
  }
}

}  // namespace quorvel
