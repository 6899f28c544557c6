// What a file held when it was read or written, and whether another program changed it since:
// a touch or the same bytes written again is no change; other bytes, another size or a file
// gone are.

#include "fileio/file_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace {

using FileIO::TFileChange;
using MenuFileTest::TTempFolder;
using MenuFileTest::WriteBytes;

TEST(FileStamp, TellsAChangeFromATouch) {
  TTempFolder folder;
  const std::string path = folder / "menu.h";
  const std::string ours = "#define CAPTION_LENGTH 8\n";
  WriteBytes(path, ours);
  const FileIO::TFileStamp stamp = FileIO::StampOf(path, ours);
  EXPECT_EQ(FileIO::ChangeSince(path, stamp), TFileChange::Same);

  const struct {
    const char* what;
    std::string bytes;  // written over the file; empty: the file is removed
    TFileChange change;
  } cases[] = {
      {"the same bytes again", ours, TFileChange::Same},
      {"other bytes of the same size", "#define CAPTION_LENGTH 9\n", TFileChange::Changed},
      {"more bytes", ours + "\n", TFileChange::Changed},
      {"gone", "", TFileChange::Gone},
  };
  for (const auto& c : cases) {
    WriteBytes(path, ours);
    if (c.bytes.empty()) {
      std::filesystem::remove(path);
    } else {
      WriteBytes(path, c.bytes);
      // A later time, as another program's save would leave.
      std::filesystem::last_write_time(
          path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    }
    EXPECT_EQ(FileIO::ChangeSince(path, stamp), c.change) << c.what;
  }
}

// Another program's change that kept the size and the time: the time set back (touch -r), or
// a file system of one-second times where the change lands in the second of the Export.
TEST(FileStamp, TellsAChangeThatKeptTheSizeAndTheTime) {
  TTempFolder folder;
  const std::string path = folder / "menu.h";
  const std::string ours = "\"Sound   \", MENU_CHECK,\n";
  WriteBytes(path, ours);
  const FileIO::TFileStamp stamp = FileIO::StampOf(path, ours);
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path);
  WriteBytes(path, "\"Volume  \", MENU_CHECK,\n");
  std::filesystem::last_write_time(path, time);
  EXPECT_EQ(FileIO::ChangeSince(path, stamp), TFileChange::Changed);
  WriteBytes(path, ours);
  std::filesystem::last_write_time(path, time);
  EXPECT_EQ(FileIO::ChangeSince(path, stamp), TFileChange::Same);
}

// The hash is 64-bit FNV-1a, the same on every build: a stamp kept beside a recovery copy by
// one build compares in the next.
TEST(FileStamp, HashesBytesTheSameOnEveryBuild) {
  const struct {
    std::string bytes;
    uint64_t hash;
  } cases[] = {
      {"", 0xCBF29CE484222325u},
      {"a", 0xAF63DC4C8601EC8Cu},
      {"foobar", 0x85944171F73967E8u},
      {std::string("\0\xFF", 2), 0x0831C907B4EA2B60u},
  };
  for (const auto& c : cases) EXPECT_EQ(FileIO::ContentHash(c.bytes), c.hash) << c.bytes;
  TTempFolder folder;
  const std::string path = folder / "menu.h";
  WriteBytes(path, "foobar");
  EXPECT_EQ(FileIO::StampOf(path, "foobar").Hash, 0x85944171F73967E8u);
}

TEST(FileStamp, SizeAndTimeAreReadWithoutTheBytes) {
  TTempFolder folder;
  const std::string path = folder / "menu.h";
  EXPECT_FALSE(FileIO::SizeAndTimeOf(path));
  WriteBytes(path, "12345");
  const std::optional<FileIO::TFileStamp> now = FileIO::SizeAndTimeOf(path);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->Size, 5u);
  EXPECT_EQ(now->Modified, FileIO::StampOf(path, "12345").Modified);
  EXPECT_FALSE(FileIO::SizeAndTimeOf(folder.Path()));  // a folder is no file
}

TEST(FileStamp, TravelsAsOneLineOfText) {
  const FileIO::TFileStamp stamp{123, -456789, 0xFFFFFFFFFFFFFFFFULL};
  const std::optional<FileIO::TFileStamp> back = FileIO::StampFromText(FileIO::StampText(stamp));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, stamp);
  for (const char* damaged : {"", "1 2", "1 2 3 4", "1 x 3", "1  2 3", "1 2 3 "}) {
    EXPECT_FALSE(FileIO::StampFromText(damaged)) << damaged;
  }
}

}  // namespace
