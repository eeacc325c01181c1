/*
 * Runs the window's event procedures one at a time and lends them the desktop's services. Button
 * clicks and menu choices both arrive at raise, which reports a failure and then drops the
 * screenshot. Within one event, keybd_event has to run before readClipboard, because it records
 * the picture that readClipboard hands over and the origins that ClientToScreen prefers.
 */
#include "forms/form.h"

#include <utility>

namespace quorvel {
namespace {

// Unwinds a procedure whose window was closed under it. Not being a failure, it is no
// std::exception, and only Form::raise catches it.
struct WindowClosed {};

}  // namespace

Form::Form(Desktop& desktop, const Design& design) : desktop_(desktop) {
  desktop_.createWindow(toPixels(design.clientArea));
  setCaption(design.caption);
}

// Events

void Form::run() {
  raise(onLoad);
  // Sorts the stops by tab index, whatever the order of names in controls_. A multimap keeps both
  // controls when two share an index.
  std::multimap<int, ChildWindow*> byTabIndex;
  for (const auto& [name, control] : controls_) {
    if (const auto index = control->tabStop()) byTabIndex.emplace(*index, control->handle());
  }
  std::vector<ChildWindow*> tabStops;
  for (const auto& [index, window] : byTabIndex) tabStops.push_back(window);
  desktop_.run(tabStops);
}

// Every event passes through here: one at a time, and no failure gets past.
void Form::raise(const Procedure& procedure) {
  // An event raised while another runs is dropped, not queued. This matters because a procedure
  // can serve messages halfway through.
  if (!procedure || inEvent_) return;
  inEvent_ = true;
  try {
    procedure();
  } catch (const WindowClosed&) {
    // The desktop's message loop ends next.
  } catch (const std::exception& failure) {
    messageBox(reasonFor(failure), BoxStyle::Critical, u"Warning");
  }
  // Cleared even after a failure, so a later event can neither read this picture nor use its
  // outdated origins.
  screenshot_ = {};
  inEvent_ = false;
}

void Form::runPendingMessages() {
  if (!desktop_.runPendingMessages()) throw WindowClosed{};
}

// The window

void Form::setCaption(const Text& caption) {
  // The desktop goes first: if it throws, caption_ still holds the old text.
  desktop_.setCaption(caption);
  caption_ = caption;
}

void Form::setTop(Twips top) { desktop_.moveFrame({desktop_.frameCorner().x, toPixels(top)}); }

void Form::setLeft(Twips left) { desktop_.moveFrame({toPixels(left), desktop_.frameCorner().y}); }

void Form::setMenu(const std::vector<const MenuItem*>& bar) {
  desktop_.setMenu(bar, [this](const MenuItem& item) { raise(item.onClick); });
}

void Form::messageBox(const Text& text, BoxStyle style, const Text& title) {
  desktop_.messageBox(text, style, title);
}

// Controls

template <class Kind, class... Arguments>
Kind& Form::add(const Text& name, Arguments&&... arguments) {
  // Moving the pointer into the map does not move the control, so the returned reference stays
  // good. When the name is taken, the assignment destroys the old control, and references to it
  // dangle.
  auto control = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
  Kind& added = *control;
  controls_[name] = std::move(control);
  return added;
}

CommandButton& Form::addButton(const Text& name, const CommandButton::Design& design) {
  return add<CommandButton>(name, desktop_, design,
                            [this](const Procedure& onClick) { raise(onClick); });
}

PictureBox& Form::addPictureBox(const Text& name, const PictureBox::Design& design) {
  return add<PictureBox>(name, desktop_, design);
}

Image& Form::addImage(const Text& name, TwipRect bounds) { return add<Image>(name, bounds); }

CommonDialog& Form::addDialog(const Text& name) { return add<CommonDialog>(name, desktop_); }

void Form::removeControl(const Text& name) {
  if (controls_.erase(name) == 0) throw Failure(u"There is no control named " + name + u".");
}

// The screen and the clipboard

void Form::keybd_event(std::uint8_t key, std::uint8_t /*scanCode*/, std::uint32_t /*flags*/,
                       std::uint32_t /*extraInfo*/) {
  if (key != kPrintScreenKey) return;
  Bitmap screen = desktop_.grabScreen();
  bool allOnScreen = true;
  for (const auto& [name, control] : controls_) {
    const auto* box = dynamic_cast<const PictureBox*>(control.get());
    if (!box || !box->visible()) continue;
    const Point origin = box->handle()->screenOrigin();
    const Size size = box->face().size();
    screen.paste(box->face(), origin);
    screenshot_.origins[box->handle()] = origin;
    // With a screen 1920 pixels wide, a box 988 wide at x = 1000 ends at 1988 and fails this test.
    if (!screen.contains({origin.x, origin.y, size.width, size.height})) allOnScreen = false;
  }
  // The clipboard is filled even when the next line throws, but screenshot_.picture is then not
  // set.
  desktop_.putOnClipboard(screen);
  if (!allOnScreen) throw Failure(u"The picture is not wholly on the main screen.");
  screenshot_.picture = makePicture(std::move(screen));
}

void Form::ClientToScreen(WindowHandle window, Point* point) const {
  const auto pictured = screenshot_.origins.find(window);
  // A window that was not pictured, such as a hidden box, is asked for its present position.
  const Point origin =
      pictured != screenshot_.origins.end() ? pictured->second : window->screenOrigin();
  *point = {point->x + origin.x, point->y + origin.y};
}

void Form::clearClipboard() { desktop_.clearClipboard(); }

Picture Form::readClipboard() {
  // Moving the picture out means that a second read fails unless Print Screen has been answered
  // again.
  Picture picture = std::move(screenshot_.picture);
  if (!picture || !desktop_.clipboardHolds(*picture)) {
    throw Failure(u"Another program changed the clipboard.");
  }
  return picture;
}

}  // namespace quorvel
