// The four kinds of control that a form can hold.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "forms/desktop.h"
#include "forms/twips.h"

namespace quorvel {

using WindowHandle = ChildWindow*;

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  // Null for a control that has no window.
  virtual WindowHandle handle() const { return nullptr; }
  // Its place in the tab order, if the focus can rest on it.
  virtual std::optional<int> tabStop() const { return std::nullopt; }
};

class CommandButton final : public Control {
 public:
  struct Design {
    Text caption;
    TwipRect bounds;
    int tabIndex;
  };

  // `raise` is how the form runs the procedure of an event.
  CommandButton(Desktop& desktop, const Design& design,
                std::function<void(const Procedure&)> raise);

  WindowHandle handle() const override { return window_.get(); }
  std::optional<int> tabStop() const override { return tabIndex_; }

  Procedure onClick;

 private:
  int tabIndex_;
  std::unique_ptr<ChildWindow> window_;
};

// Shows a picture on a background, and whatever has been drawn over it since.
class PictureBox final : public Control {
 public:
  struct Design {
    TwipRect bounds{};
    bool visible = true;
    int tabIndex = 0;
    Color backColor = rgb(255, 255, 255);
    bool autoSize = false;  // whether it takes the size of each picture that it is given
  };

  // Where a draw lands. A size that is left out is that of the source region.
  struct Destination {
    Twips x, y;
    std::optional<Twips> width = {}, height = {};
  };

  PictureBox(Desktop& desktop, const Design& design);

  WindowHandle handle() const override { return window_.get(); }
  std::optional<int> tabStop() const override;
  bool visible() const { return design_.visible; }

  // Setting the picture or the outer size wipes what was drawn.
  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture);
  Twips width() const { return design_.bounds.width; }
  Twips height() const { return design_.bounds.height; }
  void setWidth(Twips width);
  void setHeight(Twips height);

  Twips innerWidth() const { return toTwips(face_.size().width); }
  Twips innerHeight() const { return toTwips(face_.size().height); }

  // Draws a region of `source` over what the box shows. The picture that it holds is not changed.
  void paintPicture(const Picture& source, const Destination& to, TwipRect from);

  // What the box shows inside its border.
  const Bitmap& face() const { return face_; }

  // The same, to be saved. Only a box with persistent drawing gives it.
  const Bitmap& image() const;
  bool persistentDrawing = false;

 private:
  void renewFace();

  Design design_;
  Picture picture_;
  Bitmap face_{Size{}};
  std::unique_ptr<ChildWindow> window_;
};

// Holds a picture, unseen, and takes its size.
class Image final : public Control {
 public:
  explicit Image(TwipRect bounds) : bounds_(bounds) {}

  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture);
  Twips width() const { return bounds_.width; }
  Twips height() const { return bounds_.height; }

 private:
  TwipRect bounds_;
  Picture picture_;
};

// The system's open-file dialog.
class CommonDialog final : public Control {
 public:
  static constexpr std::int32_t kHideReadOnly = 4;

  explicit CommonDialog(Desktop& desktop) : desktop_(desktop) {}

  // Waits for the user, and leaves the full path of their choice in FileName.
  void ShowOpen();

  bool CancelError = false;  // whether cancelling is a failure
  std::int32_t Flags = 0;
  Text Filter;
  std::int16_t FilterIndex = 0;
  Text FileName;

 private:
  Desktop& desktop_;
};

}  // namespace quorvel
