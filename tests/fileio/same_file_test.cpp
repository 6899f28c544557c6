// Two names of one file, told by what the file is rather than how it is spelt.

#include "fileio/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace {

TEST(SameFile, KnowsAFileByAnyOfItsNames) {
  MenuFileTest::TTempFolder folder;
  const std::string menu = folder / "menu.h";
  const std::string other = folder / "other.h";
  MenuFileTest::WriteBytes(menu, "menu");
  MenuFileTest::WriteBytes(other, "menu");
  std::filesystem::create_directory(folder / "sub");
  std::error_code error;
  std::filesystem::create_hard_link(menu, folder / "hard.h", error);
  const bool hardLinks = !error;
  std::filesystem::create_symlink(menu, folder / "link.h", error);
  const bool symlinks = !error;

  EXPECT_TRUE(FileIO::SameFile(menu, menu));
  EXPECT_TRUE(FileIO::SameFile(menu, folder / "sub/../menu.h"));
  if (hardLinks) {
    EXPECT_TRUE(FileIO::SameFile(folder / "hard.h", menu));
  }
  if (symlinks) {
    EXPECT_TRUE(FileIO::SameFile(menu, folder / "link.h"));
  }
  EXPECT_FALSE(FileIO::SameFile(menu, other));  // the same bytes, another file
  EXPECT_FALSE(FileIO::SameFile(menu, folder / "missing.h"));
  EXPECT_FALSE(FileIO::SameFile(folder / "missing.h", folder / "missing.h"));
}

}  // namespace
