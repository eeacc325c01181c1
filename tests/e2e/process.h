#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

using Command = std::vector<std::string>;

// Asks again and again until the condition holds. Throws, naming `what`, if it never does.
void waitUntil(const std::function<bool()>& condition, const std::function<std::string()>& what);

// A child process, which is ended along with this object, or with the tests if they die first.
class Process {
 public:
  explicit Process(Command command);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  std::string output() const;  // so far
  std::string firstLine();     // waits for it
  int exitCode();              // waits for it

 private:
  bool ended();

  std::string name_;
  int output_;
  pid_t id_;
  std::optional<int> status_;
};

// Runs a command that must succeed, and gives its output.
std::string run(const Command& command);

}  // namespace quorvel
