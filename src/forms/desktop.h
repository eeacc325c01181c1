// All that the toolkit asks of the system it runs on: Windows in the program, plain memory in the
// tests. Everything here is in pixels, and an operation that fails throws.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forms/files.h"
#include "forms/text.h"
#include "picture/picture.h"

namespace quorvel {

using Procedure = std::function<void()>;

struct MenuItem {
  Text caption;
  bool visible = true;
  std::vector<const MenuItem*> items = {};  // its drop-down menu, if it has one
  Procedure onClick = {};
};

// The icon of a message box. Its one button is always OK.
enum class BoxStyle : unsigned { Critical = 16, Information = 64 };

// The width of a picture box's sunken edge, on each side.
constexpr int kBorderPixels = 2;

// The window of a control. Destroying the object removes the window.
class ChildWindow {
 public:
  virtual ~ChildWindow() = default;
  virtual void resize(Size outer) = 0;
  // Has it painted anew when messages next run.
  virtual void invalidate() = 0;
  // Where the first pixel inside its border lies on the screen.
  virtual Point screenOrigin() const = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The one window, hidden at first. Its client area is placed on the screen as given, whatever
  // the frame and the menu bar measure.
  virtual void createWindow(Rect clientArea) = 0;
  virtual void setCaption(const Text& caption) = 0;
  virtual void setMenu(const std::vector<const MenuItem*>& bar,
                       std::function<void(const MenuItem&)> onChoice) = 0;
  virtual Point frameCorner() const = 0;
  virtual void moveFrame(Point corner) = 0;

  virtual std::unique_ptr<ChildWindow> createButton(Rect bounds, const Text& caption,
                                                    Procedure onPress) = 0;
  // The window paints itself from `face`, which must outlive it.
  virtual std::unique_ptr<ChildWindow> createPictureBox(Rect bounds, bool visible,
                                                        const Bitmap& face) = 0;

  // Shows the window, with the focus on the first tab stop, and serves it until it is closed.
  virtual void run(const std::vector<ChildWindow*>& tabStops) = 0;
  // Serves the messages that are waiting. False once the window has been closed.
  virtual bool runPendingMessages() = 0;

  virtual void messageBox(const Text& text, BoxStyle style, const Text& title) = 0;
  // The full path that the user chose, or nothing if they cancelled. The filter is a list of
  // descriptions and patterns, each ended by '|'.
  virtual std::optional<Text> openDialog(const Text& filter, int filterIndex,
                                         std::int32_t flags) = 0;

  // The whole primary screen.
  virtual Bitmap grabScreen() = 0;
  virtual void clearClipboard() = 0;
  virtual void putOnClipboard(const Bitmap& bitmap) = 0;
  virtual bool clipboardHolds(const Bitmap& bitmap) = 0;

  virtual Files& files() = 0;
};

}  // namespace quorvel
