/*
 * Carries out requests for one file on a worker thread and flushes finished writes on a second
 * one. Write and Remove fill the single slot waiting_; Run empties it and calls Perform, which
 * leaves a written save in unflushed_ for RunFlushes. mutex_ guards the slots, flags and error
 * text, and changed_ announces changes to them. performing_ keeps Perform and WriteNow apart;
 * where both locks are held, it is taken first.
 */
#include "fileio/background_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "fileio/file_error.h"

namespace FileIO {

TBackgroundWriter::TBackgroundWriter(std::string FileName, TFileOutput& Output)
    : fileName_(std::move(FileName)),
      output_(Output),
      thread_([this] { Run(); }),
      flushThread_([this] { RunFlushes(); }) {}

TBackgroundWriter::~TBackgroundWriter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.reset();
  }
  changed_.notify_all();
  // Joined before flushesStopping_ is set, since the last Perform may still leave a save to flush.
  thread_.join();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    flushesStopping_ = true;
  }
  changed_.notify_all();
  flushThread_.join();
}

void TBackgroundWriter::Write(std::string Bytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.emplace(std::move(Bytes));
  }
  changed_.notify_all();
}

void TBackgroundWriter::Remove() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Fills the slot with an empty inner optional; assigning std::nullopt to waiting_ would empty
    // the slot and lose the request.
    waiting_.emplace(std::nullopt);
  }
  changed_.notify_all();
}

void TBackgroundWriter::WriteNow(std::string_view Bytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.reset();
  }
  const std::lock_guard<std::mutex> performing(performing_);
  SaveOwnFile(fileName_, Bytes, output_).Flush();
}

void TBackgroundWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Perform sets unflushed_ while busy_ is still true, so the handover between the threads never
  // looks idle.
  changed_.wait(lock, [this] { return !waiting_ && !busy_ && !unflushed_ && !flushing_; });
}

std::string TBackgroundWriter::TakeError() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(error_, std::string());
}

void TBackgroundWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    if (stopping_) return;
    const std::optional<std::string> request = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    // Perform locks mutex_ itself, so keeping it here would deadlock.
    lock.unlock();
    std::string error;
    try {
      Perform(request);
    } catch (const EFileError& e) {
      error = e.what();
    }
    lock.lock();
    busy_ = false;
    if (!error.empty()) error_ = std::move(error);
    changed_.notify_all();
  }
}

void TBackgroundWriter::RunFlushes() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return flushesStopping_ || unflushed_; });
    // Tests the save, not the stop flag, so one left at shutdown is still flushed.
    if (!unflushed_) return;
    TUnflushedSave save = std::move(*unflushed_);
    unflushed_.reset();
    flushing_ = true;
    lock.unlock();
    const bool flushed = save.Flush();
    // Kept before locking, which may change errno.
    const int reason = errno;
    lock.lock();
    flushing_ = false;
    if (!flushed) {
      error_ = "Cannot write to \"" + fileName_ + "\". " + std::strerror(reason);
    }
    changed_.notify_all();
  }
}

void TBackgroundWriter::Perform(const std::optional<std::string>& Bytes) {
  const std::lock_guard<std::mutex> performing(performing_);
  if (Bytes) {
    TUnflushedSave save = SaveOwnFile(fileName_, *Bytes, output_);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      unflushed_ = std::move(save);
    }
    changed_.notify_all();
  } else if (std::remove(fileName_.c_str()) != 0 && errno != ENOENT) {
    throw EFileError("Cannot remove file \"" + fileName_ + "\". " + std::strerror(errno));
  }
}

}  // namespace FileIO
