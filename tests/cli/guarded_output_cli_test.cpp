// What quintrel-cli writes never takes the place of what it reads, and what it says about the
// command line and the files shows every control character written out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

using MenuFileTest::Fixture;
using MenuFileTest::ReadBytes;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using QuintrelCliGuards = CliTest::TCliTest;

TEST_F(QuintrelCliGuards, AnOutputThatIsTheInputIsRefusedAndTheInputKept) {
  const std::string menu = Copy("worked_example.h");
  const std::string original = ReadBytes(menu);
  std::filesystem::create_directory(folder / "sub");
  std::vector<std::string> names = {menu, folder / "sub/../worked_example.h"};
  std::error_code error;
  std::filesystem::create_hard_link(menu, folder / "hard.h", error);
  if (!error) names.push_back(folder / "hard.h");
  std::filesystem::create_symlink(menu, folder / "link.h", error);
  if (!error) names.push_back(folder / "link.h");
  for (const std::string& name : names) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"simulate", menu, "--keys", "down", "--record", name},
          {"convert", "--dialect", "c", menu, "-o", name}}) {
      SCOPED_TRACE(args.front() + " to " + name);
      const auto result = Run(args);
      EXPECT_EQ(result.ExitCode, 2);
      EXPECT_EQ(result.Stdout, "");
      EXPECT_EQ(result.Stderr, name + ": error: this is the input file \"" + menu +
                                   "\", which the command reads: name another file for the "
                                   "output\n");
      EXPECT_EQ(ReadBytes(menu), original);
    }
  }
  // Another file of the same bytes is another file.
  const std::string copy = folder / "copy.h";
  MenuFileTest::WriteBytes(copy, original);
  EXPECT_EQ(Run({"convert", menu, "-o", copy}).ExitCode, 0);
  EXPECT_EQ(Run({"simulate", menu, "--record", copy}).ExitCode, 0);
  EXPECT_NE(ReadBytes(copy), original);
}

TEST_F(QuintrelCliGuards, MessagesWriteOutTheControlCharactersOfWhatTheyQuote) {
  const std::string menu = Copy("worked_example.h");
  const std::string missing = folder / "\x1B]0;owned\x07.h";
  const struct {
    std::vector<std::string> args;
    std::string said;  // a part of standard error, written out
  } cases[] = {
      {{"check", "--\x1B[2J"}, "unknown option --\\x1B[2J for check"},
      {{"frob\x1B[31m"}, "unknown command 'frob\\x1B[31m'"},
      {{"convert", "--dialect", "c\x1B[8m", menu, "-o", "-"}, "c\\x1B[8m"},
#ifndef _WIN32
      // A byte that is no UTF-8 reaches a program only where arguments are bytes: Windows
      // hands them over as UTF-16, where it arrives as U+FFFD.
      {{"simulate", menu, "--keys",
        "down,\x9B"
        "1m"},
       "'\\x9B1m' is not a key"},
#endif
      {{"simulate", menu, "--keys",
        "down,\xC2\x9B"
        "1m"},
       "'\\u009B1m' is not a key"},
      {{"check", missing}, "\\x1B]0;owned\\x07.h: error: Cannot open file"},
      {{"simulate", menu, "--expect", missing}, "\\x1B]0;owned\\x07.h: error: Cannot open file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const auto result = Run(c.args);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_THAT(result.Stderr, HasSubstr(c.said));
    EXPECT_THAT(result.Stderr, Not(HasSubstr("\x1B")));
    EXPECT_THAT(result.Stderr, Not(HasSubstr("\x9B")));
    EXPECT_THAT(result.Stderr, Not(HasSubstr("\x07")));
  }
}

// A folder project refuses to write into is named as any other file is.
TEST_F(QuintrelCliGuards, ProjectWritesOutTheControlCharactersOfTheFolderItRefuses) {
  const std::string menu = Copy("worked_example.h");  // it names no target
  const std::string project = folder / "\x1B]0;owned\x07";
  const auto result = Run({"project", menu, "-o", project});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stderr,
              HasSubstr("\\x1B]0;owned\\x07: error: A firmware project is written for a target"));
  EXPECT_THAT(result.Stderr, Not(HasSubstr("\x1B")));
  EXPECT_THAT(result.Stderr, Not(HasSubstr("\x07")));
  EXPECT_FALSE(std::filesystem::exists(project));
}

}  // namespace
