// The base of a program's window: it owns the controls, runs the procedures of events, and offers
// those procedures the services of the desktop.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "forms/controls.h"
#include "forms/desktop.h"
#include "forms/twips.h"

namespace quorvel {

constexpr std::uint8_t kPrintScreenKey = 44;

class Form {
 public:
  struct Design {
    Text caption;
    TwipRect clientArea;  // on the screen
  };

  Form(Desktop& desktop, const Design& design);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Raises Load, shows the window, and returns once it is closed.
  void run();
  Procedure onLoad;

  const Text& caption() const { return caption_; }
  void setCaption(const Text& caption);
  // The edges of the outer frame on the screen.
  void setTop(Twips top);
  void setLeft(Twips left);
  // The items must live as long as the form.
  void setMenu(const std::vector<const MenuItem*>& bar);

  // A new control replaces any that has its name.
  CommandButton& addButton(const Text& name, const CommandButton::Design& design);
  PictureBox& addPictureBox(const Text& name, const PictureBox::Design& design = kHiddenBox);
  Image& addImage(const Text& name, TwipRect bounds);
  CommonDialog& addDialog(const Text& name);
  void removeControl(const Text& name);

  Files& files() { return desktop_.files(); }
  void messageBox(const Text& text, BoxStyle style, const Text& title);

  // Clicks that arrive here are ignored. If the window is closed here, the running procedure is
  // abandoned, past every trap for failures.
  void runPendingMessages();

  // Answers Print Screen itself, since a real key press may be ignored or start a snipping tool:
  // on return the whole screen is on the clipboard, with each visible picture box's own pixels in
  // place of whatever covered or dulled them. Fails if such a box is not wholly on the screen.
  void keybd_event(std::uint8_t key, std::uint8_t scanCode, std::uint32_t flags,
                   std::uint32_t extraInfo);

  // Turns a point of the window into a point of the screen. From Print Screen to the end of the
  // event that means the screen as it was pictured, even if the window has been moved since.
  void ClientToScreen(WindowHandle window, Point* point) const;

  void clearClipboard();
  // Hands over the picture that Print Screen left there. Fails if anything has taken its place.
  Picture readClipboard();

 private:
  static constexpr PictureBox::Design kHiddenBox{.visible = false};

  // What the last Print Screen of the running event saw.
  struct Screenshot {
    Picture picture;
    std::map<WindowHandle, Point> origins;
  };

  template <class Kind, class... Arguments>
  Kind& add(const Text& name, Arguments&&... arguments);
  void raise(const Procedure& procedure);

  Desktop& desktop_;
  Text caption_;
  std::map<Text, std::unique_ptr<Control>> controls_;
  bool inEvent_ = false;
  Screenshot screenshot_;
};

}  // namespace quorvel
