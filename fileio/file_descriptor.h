#pragma once
// An open file descriptor that is closed when it goes out of scope.

#include <unistd.h>

namespace FileIO {

class TFileDescriptor {
 public:
  explicit TFileDescriptor(int Fd = -1) : fd_(Fd) {}
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  TFileDescriptor(TFileDescriptor&& Other) noexcept : fd_(Other.fd_) { Other.fd_ = -1; }
  TFileDescriptor& operator=(TFileDescriptor&& Other) noexcept {
    if (this != &Other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = Other.fd_;
      Other.fd_ = -1;
    }
    return *this;
  }

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now and reports the result, for the files we write: close can reveal a failed
  // write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace FileIO
