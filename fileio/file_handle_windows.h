#pragma once
// An open Windows file HANDLE that is closed when it goes out of scope. Windows only.

#include <windows.h>

namespace FileIO {

class TFileHandle {
 public:
  explicit TFileHandle(HANDLE Handle = INVALID_HANDLE_VALUE) : handle_(Handle) {}
  ~TFileHandle() {
    if (IsOpen()) ::CloseHandle(handle_);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  TFileHandle(TFileHandle&& Other) noexcept : handle_(Other.handle_) {
    Other.handle_ = INVALID_HANDLE_VALUE;
  }
  TFileHandle& operator=(TFileHandle&& Other) noexcept {
    if (this != &Other) {
      if (IsOpen()) ::CloseHandle(handle_);
      handle_ = Other.handle_;
      Other.handle_ = INVALID_HANDLE_VALUE;
    }
    return *this;
  }

  HANDLE Get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  // Closes now and reports the result, for the files we write.
  bool Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

}  // namespace FileIO
