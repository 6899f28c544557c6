#include "fileio/termination_requests.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace FileIO {

namespace {

constexpr int kRequests[] = {SIGTERM, SIGHUP};
// Written by the handler, read by the program's loop: all a handler may safely do.
int requestPipe[2] = {-1, -1};

void OnRequest(int Signal) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(Signal);
  [[maybe_unused]] const ssize_t written = write(requestPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int CatchTerminationRequests() {
  if (requestPipe[0] < 0 && pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  struct sigaction action = {};
  action.sa_handler = OnRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int request : kRequests) sigaction(request, &action, nullptr);
  return requestPipe[0];
}

int TakeTerminationRequest() {
  unsigned char byte = 0;
  if (requestPipe[0] < 0 || read(requestPipe[0], &byte, 1) != 1) return 0;
  return byte;
}

void EndAsRequested(int Request) {
  signal(Request, SIG_DFL);
  raise(Request);
  std::_Exit(128 + Request);  // in case the request was blocked
}

void ReleaseTerminationRequests() {
  for (const int request : kRequests) signal(request, SIG_DFL);
}

}  // namespace FileIO
