#pragma once

#include <filesystem>
#include <string>

#include "e2e/process.h"
#include "picture/picture.h"

namespace quorvel {

// A private X screen with a window manager, Wine, an empty drive D:, and Quorvel running on it.
class Computer {
 public:
  struct Display {
    Size size{1280, 800};
    int depth = 24;
    int dpi = 96;
  };

  explicit Computer(const Display& display);

  std::filesystem::path drive() const { return folder_.path / "d"; }
  Process& quorvel() { return *quorvel_; }

  // The probe's command line; see probe.cpp.
  static Command probe(const std::string& command, const std::string& argument = "");
  // One value of the probe's report, or "" if it has none of that name.
  std::string see(const std::string& name, const std::string& command = "report");
  Rect area(const std::string& name);
  void waitFor(const std::string& name, const std::string& value);

  // What the X server itself shows there, on a 24-bit screen.
  Bitmap screenshot(Rect area) const;

  void click(Point point);
  void press(const std::string& key);
  void type(const std::string& text);

 private:
  struct Folder {
    Folder();
    ~Folder();
    std::filesystem::path path;
  };
  struct WineServer {
    WineServer();
    ~WineServer();
  };

  // Stopped from the last to the first: Wine goes while it still has a screen.
  Folder folder_;
  Process xServer_;
  std::optional<Process> windowManager_;
  std::optional<Process> quorvel_;
  std::optional<WineServer> wine_;
};

}  // namespace quorvel
