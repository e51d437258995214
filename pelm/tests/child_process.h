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

  // Reads exactly `length` bytes; false when the child ended first.
  bool readExactly(void* buffer, size_t length) {
    auto* bytes = static_cast<char*>(buffer);
    while (length > 0) {
      ssize_t n = ::read(readFd_, bytes, length);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        return false;
      bytes += n;
      length -= static_cast<size_t>(n);
    }
    return true;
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

inline void report(int fd, const void* data, size_t length) {
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

inline void reportByte(int fd, char byte = 'x') {
  report(fd, &byte, 1);
}

// Keeps a child alive until it is killed.
[[noreturn]] inline void sleepForever() {
  for (;;)
    ::pause();
}

}  // namespace pelm::testing
