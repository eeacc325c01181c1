/*
 * Keeps each control's design, picture and pixels in step with its window on the desktop. A
 * PictureBox owns the bitmap that its window paints from: setting a picture or size rebuilds it
 * through renewFace, while paintPicture draws straight onto it, so drawing has to come after such
 * settings. Image only measures its picture, and CommonDialog stores the user's answer.
 */
#include "forms/controls.h"

#include <algorithm>
#include <utility>

namespace quorvel {

CommandButton::CommandButton(Desktop& desktop, const Design& design,
                             std::function<void(const Procedure&)> raise)
    : tabIndex_(design.tabIndex),
      window_(desktop.createButton(toPixels(design.bounds), design.caption,
                                   [this, raise = std::move(raise)] { raise(onClick); })) {}

// The window keeps a reference to face_, which is declared before window_ and so is built first
// and destroyed last.
PictureBox::PictureBox(Desktop& desktop, const Design& design)
    : design_(design),
      window_(desktop.createPictureBox(toPixels(design.bounds), design.visible, face_)) {
  renewFace();
}

std::optional<int> PictureBox::tabStop() const {
  if (!design_.visible) return std::nullopt;
  return design_.tabIndex;
}

void PictureBox::setPicture(Picture picture) {
  picture_ = std::move(picture);
  // A null picture leaves the size alone. A picture 100 pixels wide makes the box 104 pixels, or
  // 1560 twips, since both edges are added.
  if (picture_ && design_.autoSize) {
    design_.bounds.width = toTwips(picture_->size().width + 2 * kBorderPixels);
    design_.bounds.height = toTwips(picture_->size().height + 2 * kBorderPixels);
  }
  renewFace();
}

void PictureBox::setWidth(Twips width) {
  design_.bounds.width = width;
  renewFace();
}

void PictureBox::setHeight(Twips height) {
  design_.bounds.height = height;
  renewFace();
}

void PictureBox::paintPicture(const Picture& source, const Destination& to, TwipRect from) {
  if (!source) throw Failure(u"There is no picture to draw from.");
  const TwipRect area{to.x, to.y, to.width.value_or(from.width), to.height.value_or(from.height)};
  face_.draw(*source, toPixels(from), toPixels(area));
  window_->invalidate();
}

const Bitmap& PictureBox::image() const {
  if (!persistentDrawing) throw Failure(u"The picture box keeps no image.");
  return face_;
}

void PictureBox::renewFace() {
  const Rect outer = toPixels(design_.bounds);
  // A box narrower than its edges, say 3 pixels, gets an inner width of 0 instead of -1.
  const Size inner{std::max(outer.width - 2 * kBorderPixels, 0),
                   std::max(outer.height - 2 * kBorderPixels, 0)};
  if (face_.size() != inner) face_ = Bitmap(inner);
  face_.fill({0, 0, inner.width, inner.height}, design_.backColor);
  if (picture_) face_.paste(*picture_, {0, 0});
  window_->resize({outer.width, outer.height});
  window_->invalidate();
}

void Image::setPicture(Picture picture) {
  picture_ = std::move(picture);
  if (!picture_) return;
  bounds_.width = toTwips(picture_->size().width);
  bounds_.height = toTwips(picture_->size().height);
}

void CommonDialog::ShowOpen() {
  // Without CancelError, a cancel returns normally and FileName keeps its earlier value.
  if (auto choice = desktop_.openDialog(Filter, FilterIndex, Flags)) {
    FileName = std::move(*choice);
  } else if (CancelError) {
    throw Failure(u"The dialog was cancelled.");
  }
}

}  // namespace quorvel
