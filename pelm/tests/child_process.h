#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace pelm::testing {

// A forked copy of the test process that runs `body` and reports to the
// parent through a pipe. The child never returns into the test framework.
class ChildProcess {
 public:
  // body gets the write end of the pipe.
  explicit ChildProcess(const std::function<void(int reportFd)>& body) {
    int fds[2];
    if (::pipe(fds) != 0)
      return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      body(fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    readFd_ = fds[0];
  }
  ~ChildProcess() {
    kill();
    if (readFd_ >= 0)
      ::close(readFd_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  int reportFd() const { return readFd_; }

  // Blocks until the child writes one byte; false when it ended first.
  bool waitForByte(char* byte = nullptr) {
    char c;
    ssize_t n;
    do {
      n = ::read(readFd_, &c, 1);
    } while (n < 0 && errno == EINTR);
    if (n == 1 && byte)
      *byte = c;
    return n == 1;
  }

  void kill() {
    if (pid_ <= 0)
      return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

inline void reportByte(int fd, char byte = 'x') {
  while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

// Keeps a child alive until it is killed.
[[noreturn]] inline void sleepForever() {
  for (;;)
    ::pause();
}

}  // namespace pelm::testing
