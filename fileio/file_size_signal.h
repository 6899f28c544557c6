#pragma once
// Keeps the file size limit (ulimit -f) from ending the program while a file is written.

#include <signal.h>

namespace FileIO {

// By default a write past the process's file size limit ends the program with SIGXFSZ, and
// the open document with it. While this object lives, the signal is blocked for the calling
// thread, so such a write fails with EFBIG instead and the save can report it; a signal
// raised meanwhile is taken off before the thread's old mask comes back. Other threads and
// the program's signal handlers are left alone.
class TFileSizeSignalBlock {
 public:
  TFileSizeSignalBlock();
  ~TFileSizeSignalBlock();
  TFileSizeSignalBlock(const TFileSizeSignalBlock&) = delete;
  TFileSizeSignalBlock& operator=(const TFileSizeSignalBlock&) = delete;

 private:
  sigset_t previous_;
  bool blocked_ = false;
};

}  // namespace FileIO
