/*
 * Starts child processes and polls them until they print something or end. Each child writes into
 * a file in memory, which the parent can read at any time. ended() collects the exit status once
 * and keeps it, and the waiting methods and the destructor build on that.
 */
#include "e2e/process.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace quorvel {

void waitUntil(const std::function<bool()>& condition, const std::function<std::string()>& what) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + 60s;
  while (!condition()) {
    if (steady_clock::now() > deadline) throw std::runtime_error("Waited in vain for " + what());
    std::this_thread::sleep_for(10ms);
  }
}

// Output goes to a file and not a pipe, which Wine's background processes would keep from ending.
Process::Process(Command command)
    : name_(command[0]), output_(memfd_create("output", MFD_CLOEXEC)), id_(fork()) {
  if (id_ < 0) throw std::runtime_error("Could not start " + name_);
  // The parent is done; the rest runs in the child, which never returns from here.
  if (id_ > 0) return;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The copy on standard output stays open in the new program, while the original closes itself on
  // exec.
  dup2(output_, STDOUT_FILENO);
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  execvp(arguments[0], arguments.data());
  std::perror(arguments[0]);
  // _exit skips the exit handlers and unwritten buffers copied from the parent.
  _exit(127);
}

Process::~Process() {
  // Once a child has been collected, its id may belong to another process and must not be
  // signalled.
  if (!ended()) {
    kill(id_, SIGTERM);
    waitpid(id_, nullptr, 0);
  }
  close(output_);
}

bool Process::ended() {
  // WNOHANG gives 0 while the child runs. A child can be collected only once, hence the look at
  // status_ first.
  if (int status = 0; !status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = status;
  return status_.has_value();
}

std::string Process::output() const {
  std::string text(8192, '\0');
  // pread leaves the file position alone, which is shared with the child and says where its next
  // output goes.
  text.resize(static_cast<std::size_t>(pread(output_, text.data(), text.size(), 0)));
  return text;
}

std::string Process::firstLine() {
  waitUntil([this] { return ended() || output().ends_with('\n'); },
            [this] { return "a line from " + name_; });
  // A child that printed its line and then ended counts as a failure too.
  if (ended()) throw std::runtime_error(name_ + " did not keep running");
  const std::string text = output();
  return text.substr(0, text.find_first_of("\r\n"));
}

int Process::exitCode() {
  waitUntil([this] { return ended(); }, [this] { return "the end of " + name_; });
  return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
}

std::string run(const Command& command) {
  Process process(command);
  if (const int code = process.exitCode(); code != 0) {
    std::string line;
    for (const std::string& word : command) line += word + " ";
    throw std::runtime_error(line + "ended with " + std::to_string(code));
  }
  return process.output();
}

}  // namespace quorvel
