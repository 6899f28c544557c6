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
