#pragma once
// One file kept up to date from a thread of its own, so that the thread which asks never waits
// for the disk. Only the latest request counts: a write asked for while another is under way
// replaces any that still waits, and a removal asked for after a write happens after it.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace FileIO {

class TBackgroundWriter {
 public:
  // Every write goes to FileName with SaveFileAtomically.
  explicit TBackgroundWriter(std::string FileName);
  // Waits for the request under way, drops one that still waits, and ends the thread.
  ~TBackgroundWriter();
  TBackgroundWriter(const TBackgroundWriter&) = delete;
  TBackgroundWriter& operator=(const TBackgroundWriter&) = delete;

  const std::string& FileName() const { return fileName_; }

  // Asks for the file to hold Bytes, soon.
  void Write(std::string Bytes);
  // Asks for the file to be gone, soon.
  void Remove();
  // Writes Bytes on the calling thread, now, after the request under way and instead of one
  // that waits: for a program about to end. Raises EFileError.
  void WriteNow(std::string_view Bytes);
  // Waits until every request asked for so far is done.
  void Flush();

  // The message of the latest request that failed, once; empty when none failed since.
  std::string TakeError();

 private:
  void Run();
  void Perform(const std::optional<std::string>& Bytes);

  const std::string fileName_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // The request that waits: bytes to write, or nothing to remove the file.
  std::optional<std::optional<std::string>> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::string error_;
  // Held while a request is carried out, so WriteNow never runs beside one.
  std::mutex performing_;
  std::thread thread_;
};

}  // namespace FileIO
