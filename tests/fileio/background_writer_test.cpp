// The writer that keeps one file up to date from a thread of its own: the latest request wins,
// a removal comes after the write before it, and a failure is told once.

#include "fileio/background_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using MenuFileTest::ReadBytes;
using MenuFileTest::TTempFolder;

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
