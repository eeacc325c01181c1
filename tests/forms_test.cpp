// The toolkit's promises that a conversion does not show.
#include <gtest/gtest.h>

#include <cmath>

#include "forms/form.h"
#include "support/art.h"
#include "support/memory_desktop.h"

namespace quorvel {
namespace {

TEST(Twips, RoundHalvesToEvenAndFailOutOfRange) {
  EXPECT_EQ(roundToInt32(22.5), 22);
  EXPECT_EQ(roundToInt32(37.5), 38);
  // The two edges differ: -2147483648.5 goes to the even -2147483648, which fits, while
  // 2147483647.5 goes to the even 2147483648, which does not.
  EXPECT_EQ(roundToInt32(-2147483648.5), INT32_MIN);
  for (const double value : {2147483647.5, -2147483649.0, std::nan("")}) {
    EXPECT_THROW(roundToInt32(value), Failure) << value;
  }
}

TEST(Twips, BecomePixelsEdgeByEdge) {
  // At 15 twips a pixel the edges 5, 10, 25 and 35 round to 0, 1, 2 and 2, which gives 2 × 1.
  // Rounding the sizes 20 and 25 themselves would give 1 × 2.
  EXPECT_EQ(toPixels(TwipRect{5, 10, 20, 25}), (Rect{0, 1, 2, 1}));
}

class Forms : public testing::Test {
 protected:
  MemoryDesktop desktop;
  Form form{desktop, {.caption = u"Test", .clientArea = {0, 0, 3000, 3000}}};
  // 4 × 4 pixels inside its border.
  PictureBox& box = form.addPictureBox(u"box", {.bounds = {0, 0, 120, 120}});
  const Picture art = makePicture(readBmp(MemorySource(teamArt({6, 6}))));
};

TEST_F(Forms, ABoxKeepsADrawingUntilItIsGivenAPictureAgain) {
  box.setPicture(art);
  // The source begins at column 2. Sampling takes row 1 of the first three and row 4 of the next
  // three; row 2 of the box lies below the drawing and keeps the picture.
  box.paintPicture(art, {.x = 0, .y = 0, .width = 60, .height = 30}, {30, 0, 30, 90});

  // Two columns stretched to four, and six rows squeezed to two.
  EXPECT_EQ(box.face().row(0)[1], rgb(2, 1, 0));
  EXPECT_EQ(box.face().row(1)[2], rgb(3, 4, 0));
  EXPECT_EQ(box.face().row(2)[2], rgb(2, 2, 0));
  EXPECT_EQ(writeBmp(*box.picture()), teamArt({6, 6}));

  box.setPicture(art);
  EXPECT_EQ(box.face().row(0)[1], rgb(1, 0, 0));
}

TEST_F(Forms, ADrawFailsWithoutAPictureOrOutsideOne) {
  EXPECT_ANY_THROW(box.paintPicture({}, {0, 0}, {0, 0, 15, 15}));
  // The picture is 90 twips square, so 75 + 30 runs over by one pixel. Empty and negative sizes
  // fail too.
  for (const TwipRect from :
       {TwipRect{-15, 0, 30, 30}, TwipRect{0, -15, 30, 30}, TwipRect{75, 0, 30, 30},
        TwipRect{0, 75, 30, 30}, TwipRect{0, 0, 30, 0}, TwipRect{30, 0, -15, 30}}) {
    EXPECT_ANY_THROW(box.paintPicture(art, {0, 0, 30, 30}, from)) << from.x << ", " << from.y;
  }
  EXPECT_ANY_THROW(box.paintPicture(art, {45, 0}, {0, 0, 30, 30}));
}

TEST_F(Forms, AFailureThatNothingTrapsIsShownAndTheProgramGoesOn) {
  const MenuItem item{.caption = u"Fail", .onClick = [&] { form.removeControl(u"ghost"); }};
  form.setMenu({&item});
  desktop.click(item);
  desktop.click(item);
  const MemoryDesktop::Box warning{u"There is no control named ghost.", BoxStyle::Critical,
                                   u"Warning"};
  EXPECT_EQ(desktop.boxes, std::vector(2, warning));
}

TEST_F(Forms, SavingNeverTouchesAFileWithTheTemporaryName) {
  // The name is taken, so create() gives back null and the save has to try another.
  desktop.disk.contents[u"D:\\~q0.tmp"] = {1, 2, 3};
  savePicture(desktop.disk, *art, u"D:\\art.bmp");
  const std::map<Text, Bytes> expected{{u"D:\\~q0.tmp", {1, 2, 3}},
                                       {u"D:\\art.bmp", writeBmp(*art)}};
  EXPECT_EQ(desktop.disk.contents, expected);
}

}  // namespace
}  // namespace quorvel
