/*
 * Runs a piece of work in a forked child and brings back its text and exit status through a pipe,
 * so that work which drops privileges or dies leaves the test process as it was.
 */
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/test_support.h"

namespace MenuFileTest {

TChildResult RunInChild(const std::function<std::string()>& Work) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(channel[0]);
    int status = 0;
    std::string text;
    try {
      text = Work();
    } catch (const std::exception& error) {
      status = 1;
      text = error.what();
    }
    const char* data = text.data();
    // A write may take only part of the data, so the loop goes on from where it stopped.
    for (size_t left = text.size(); left > 0;) {
      const ssize_t written = ::write(channel[1], data, left);
      if (written <= 0) break;
      data += written;
      left -= static_cast<size_t>(written);
    }
    ::_exit(status);  // no destructors or test teardown in the child
  }
  ::close(channel[1]);
  std::string text;
  char buffer[4096];
  // Read to the end before waiting: a child blocked on a full pipe would never exit.
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Death by signal 9 gives 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
}

void BecomeUnprivileged() {
  // Groups go first, since setuid gives up the right to change them.
  if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
      ::setuid(kUnprivilegedId) != 0) {
    ::_exit(kChildSkipped);
  }
}

}  // namespace MenuFileTest
