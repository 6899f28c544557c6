#include "fileio/file_size_signal.h"

#include <pthread.h>
#include <time.h>

namespace FileIO {

namespace {

sigset_t FileSizeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGXFSZ);
  return set;
}

}  // namespace

TFileSizeSignalBlock::TFileSizeSignalBlock() {
  const sigset_t set = FileSizeSignal();
  if (::pthread_sigmask(SIG_BLOCK, &set, &previous_) != 0) return;
  // Already blocked by the caller: the caller takes care of it, so leave everything as found.
  blocked_ = !sigismember(&previous_, SIGXFSZ);
}

TFileSizeSignalBlock::~TFileSizeSignalBlock() {
  if (!blocked_) return;
  const sigset_t set = FileSizeSignal();
  const timespec now{0, 0};
  while (::sigtimedwait(&set, nullptr, &now) == SIGXFSZ) {
  }
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace FileIO
