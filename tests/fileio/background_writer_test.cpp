// The writer that keeps one file up to date from a thread of its own: the latest request wins,
// a removal comes after the write before it, and a failure is told once.

#include "fileio/background_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using MenuFileTest::ReadBytes;
using MenuFileTest::TTempFolder;

#ifndef _WIN32
// A disk whose flushes wait until the test opens the gate, as a slow disk's take seconds.
class THeldFlushes : public FileIO::TFileOutput {
 public:
  int Sync(int Fd) override {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiting_;
    open_.wait(lock, [this] { return opened_; });
    --waiting_;
    return FileIO::TFileOutput::Sync(Fd);
  }
  void Open() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      opened_ = true;
    }
    open_.notify_all();
  }
  int Waiting() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waiting_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable open_;
  bool opened_ = false;
  int waiting_ = 0;
};

// Polls until File holds Bytes, for at most ten seconds; a deadline for a test that would
// otherwise hang, not a measure of speed.
bool Holds(const std::string& File, const std::string& Bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(File, std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in && held == Bytes) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}
#endif

TEST(BackgroundWriter, TheLatestRequestWins) {
  TTempFolder folder;
  const std::string target = folder / "copy";
  FileIO::TBackgroundWriter writer(target);
  // Large enough that later requests arrive while one is under way.
  const std::string large(4 << 20, 'x');
  for (int i = 0; i < 20; ++i) writer.Write(large + std::to_string(i));
  writer.Flush();
  EXPECT_EQ(ReadBytes(target), large + "19");

  writer.Write("old");
  writer.Remove();
  writer.Flush();
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{}) << "the removal came before the write";

  writer.Write(large);
  writer.WriteNow("at exit");
  writer.Flush();
  EXPECT_EQ(ReadBytes(target), "at exit") << "a waiting write ran after WriteNow";
  EXPECT_EQ(writer.TakeError(), "");
}

// The slow disk stands in through the POSIX calls.
#ifndef _WIN32
// A disk slow to flush holds back neither the file's being there nor the next write: a
// program killed meanwhile leaves the latest bytes asked for.
TEST(BackgroundWriter, AWriteIsInPlaceBeforeTheDiskFlushesIt) {
  TTempFolder folder;
  const std::string target = folder / "copy";
  THeldFlushes disk;
  FileIO::TBackgroundWriter writer(target, disk);
  writer.Write("first");
  EXPECT_TRUE(Holds(target, "first")) << "the write waited for the disk to flush it";
  writer.Write("second");
  EXPECT_TRUE(Holds(target, "second")) << "the next write waited for the last one's flush";
  EXPECT_GE(disk.Waiting(), 1);
  disk.Open();
  writer.Flush();
  EXPECT_EQ(disk.Waiting(), 0);
  EXPECT_EQ(ReadBytes(target), "second");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"copy"});
  EXPECT_EQ(writer.TakeError(), "");
}
#endif

TEST(BackgroundWriter, TellsAFailureOnce) {
  TTempFolder folder;
  FileIO::TBackgroundWriter writer(folder / "no such folder/copy");
  writer.Write("bytes");
  writer.Flush();
  const std::string error = writer.TakeError();
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
  EXPECT_EQ(writer.TakeError(), "");
  // Removing what is not there is no failure.
  writer.Remove();
  writer.Flush();
  EXPECT_EQ(writer.TakeError(), "");
}

}  // namespace
