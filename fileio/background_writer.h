#pragma once
// One file kept up to date from a thread of its own, so that the thread which asks never waits
// for the disk. Only the latest request counts: a write asked for while another is under way
// replaces any that still waits, and a removal asked for after a write happens after it.
//
// The file is one the program keeps for itself (SaveOwnFile): a write puts it in place at
// once, and a third thread flushes it to the disk afterwards, so that a disk slow to flush
// holds back neither the next write nor the file's being there.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "fileio/atomic_save.h"
#include "fileio/file_output.h"

namespace FileIO {

class TBackgroundWriter {
 public:
  // Every write goes to FileName with SaveOwnFile through Output.
  explicit TBackgroundWriter(std::string FileName, TFileOutput& Output = SystemFileOutput());
  // Waits for the request under way and the flush it started, drops one that still waits,
  // and ends the threads.
  ~TBackgroundWriter();
  TBackgroundWriter(const TBackgroundWriter&) = delete;
  TBackgroundWriter& operator=(const TBackgroundWriter&) = delete;

  const std::string& FileName() const { return fileName_; }

  // Asks for the file to hold Bytes, soon.
  void Write(std::string Bytes);
  // Asks for the file to be gone, soon.
  void Remove();
  // Writes and flushes Bytes on the calling thread, now, after the request under way and
  // instead of one that waits: for a program about to end. Raises EFileError.
  void WriteNow(std::string_view Bytes);
  // Waits until every request asked for so far is done and flushed to the disk.
  void Flush();

  // The message of the latest request that failed, once; empty when none failed since.
  std::string TakeError();

 private:
  void Run();
  void RunFlushes();
  void Perform(const std::optional<std::string>& Bytes);

  const std::string fileName_;
  TFileOutput& output_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // The request that waits: bytes to write, or nothing to remove the file.
  std::optional<std::optional<std::string>> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  // The latest write in place but not yet flushed; an older one is dropped for it.
  std::optional<TUnflushedSave> unflushed_;
  bool flushing_ = false;
  bool flushesStopping_ = false;
  std::string error_;
  // Held while a request is carried out, so WriteNow never runs beside one.
  std::mutex performing_;
  std::thread thread_;
  std::thread flushThread_;
};

}  // namespace FileIO
