/*
 * Sets up a desktop from separate processes and works the program on it from outside. The
 * constructor starts the X server, the window manager, Wine and the program in that order, as the
 * later ones need the earlier. Input then goes through xdotool, and the state comes back as text
 * from the probe, except for screenshots, which read the server's own screen file. The display and
 * the Wine settings go into the environment of the test process, where children inherit them, so
 * only one computer can be up at a time.
 */
#include "e2e/computer.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "support/bytes.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using std::to_string;

fs::path winePrefix() {
  const char* prefix = std::getenv("QUORVEL_TEST_PREFIX");
  if (!prefix) throw std::runtime_error("These tests are run by scripts/test, which sets up Wine.");
  return prefix;
}

// The second command waits until the server is gone, so that the next Wine command starts a fresh
// one.
void stopWine() {
  Process({"wineserver", "-k"}).exitCode();  // fails if none is running, which is as good
  Process({"wineserver", "-w"}).exitCode();
}

}  // namespace

Computer::Folder::Folder() {
  std::string name = fs::temp_directory_path() / "quorvel-XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("Could not make " + name);
  path = name;
}

Computer::Folder::~Folder() { fs::remove_all(path); }

Computer::WineServer::WineServer() {
  setenv("WINEPREFIX", winePrefix().c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);  // for file names, and for Wine's own texts in English
  stopWine();
}

Computer::WineServer::~WineServer() { stopWine(); }

// With -displayfd 1 the server picks a free display and prints its number, and -fbdir puts the
// screen into a file for screenshot().
Computer::Computer(const Display& display)
    : xServer_({"Xvfb", "-displayfd", "1", "-noreset", "-nocursor", "-fbdir", folder_.path,
                "-screen", "0",
                to_string(display.size.width) + "x" + to_string(display.size.height) + "x" +
                    to_string(display.depth)}) {
  setenv("DISPLAY", (":" + xServer_.firstLine()).c_str(), 1);
  // With none of the user's own settings, and running its start-up command once it is in charge.
  windowManager_.emplace(Command{"env", "-u", "XDG_CONFIG_HOME", "HOME=" + folder_.path.string(),
                                 "openbox", "--sm-disable", "--startup", "echo ready"});
  windowManager_->firstLine();

  wine_.emplace();
  fs::create_directory(drive());
  // A link left from an earlier run would make the next line fail.
  fs::remove(winePrefix() / "dosdevices/d:");
  fs::create_directory_symlink(drive(), winePrefix() / "dosdevices/d:");
  run(probe("scale", to_string(display.dpi)));
  // The scale takes effect when Wine starts, so Wine is stopped here and started again by the
  // program.
  stopWine();

  quorvel_.emplace(Command{"env", "-C", drive(), "wine", WINDOWS_BUILD "/Quorvel.exe"});
  waitFor("showing", "window");
}

Command Computer::probe(const std::string& command, const std::string& argument) {
  return {"wine", WINDOWS_BUILD "/tests/probe.exe", command, argument};
}

std::string Computer::see(const std::string& name, const std::string& command) {
  std::istringstream report(run(probe(command)));
  // The report's lines end in a carriage return and a newline: getline stops at the first, and ws
  // skips the second before the next line is read.
  for (std::string line; std::getline(report >> std::ws, line, '\r');) {
    if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
  }
  return "";
}

// A name that is not in the report leaves all four numbers at zero.
Rect Computer::area(const std::string& name) {
  Rect area{};
  std::istringstream(see(name)) >> area.x >> area.y >> area.width >> area.height;
  return area;
}

void Computer::waitFor(const std::string& name, const std::string& value) {
  waitUntil([&] { return see(name) == value; },
            [&] { return name + "=" + value + ", and saw:\n" + run(probe("report")); });
}

// Xvfb keeps its screen in an XWD file: a big-endian header, a colour map, and four bytes a pixel.
Bitmap Computer::screenshot(Rect area) const {
  const Bytes file = readFile(folder_.path / "Xvfb_screen0");
  const auto field = [&file](std::size_t at) {
    return file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
  };
  const int headerSize = field(0), stride = field(48), colorMapSize = field(76) * 12;
  Bitmap shot({area.width, area.height});
  for (int y = 0; y < area.height; ++y) {
    auto at =
        static_cast<std::size_t>(headerSize + colorMapSize + (area.y + y) * stride + area.x * 4);
    for (Color& pixel : shot.row(y)) {
      // Each pixel is stored as blue, green, red and a byte that is not used here.
      pixel = rgb(file[at + 2], file[at + 1], file[at]);
      at += 4;
    }
  }
  return shot;
}

void Computer::click(Point point) {
  run({"xdotool", "mousemove", to_string(point.x), to_string(point.y), "click", "1"});
}

void Computer::press(const std::string& key) { run({"xdotool", "key", key}); }

void Computer::type(const std::string& text) { run({"xdotool", "type", text}); }

}  // namespace quorvel
