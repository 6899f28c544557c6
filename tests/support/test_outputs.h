#pragma once
// Disks for the save to write to in tests: one that fills up part way, one without unnamed
// files, and a slow one that says how far it has got.

#include <cerrno>
#include <cstddef>

#include "fileio/file_output.h"

namespace MenuFileTest {

// Takes AllowedBytes in all, then fails every write with Error, as a full disk does. With
// NoUnnamedFiles it stands for a file system that cannot make unnamed files.
class TFailingOutput : public FileIO::TFileOutput {
 public:
  TFailingOutput(size_t AllowedBytes, int Error = ENOSPC, bool NoUnnamedFiles = false)
      : left_(AllowedBytes), error_(Error), noUnnamedFiles_(NoUnnamedFiles) {}

  ssize_t Write(int Fd, const char* Data, size_t Size) override;
  int CreateUnnamed(const std::string& Folder, mode_t Mode) override;

 private:
  size_t left_;
  int error_;
  bool noUnnamedFiles_;
};

// Writes at most ChunkBytes a call; after each it writes one byte to ProgressFd (when it
// is not -1) and pauses for PauseMicroseconds, so that a test can stop the process between
// two writes of its choice, or let two processes write by turns.
class TPacedOutput : public FileIO::TFileOutput {
 public:
  TPacedOutput(size_t ChunkBytes, unsigned PauseMicroseconds, int ProgressFd = -1,
               bool NoUnnamedFiles = false)
      : chunk_(ChunkBytes),
        pause_(PauseMicroseconds),
        progressFd_(ProgressFd),
        noUnnamedFiles_(NoUnnamedFiles) {}

  ssize_t Write(int Fd, const char* Data, size_t Size) override;
  int CreateUnnamed(const std::string& Folder, mode_t Mode) override;

 private:
  size_t chunk_;
  unsigned pause_;
  int progressFd_;
  bool noUnnamedFiles_;
};

}  // namespace MenuFileTest
