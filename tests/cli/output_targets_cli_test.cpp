// Where quintrel-cli writes what it makes: a device or a pipe is written where it is and
// never replaced, a full one ends the command with status 2, and every name of standard
// output is standard output. Device nodes are made in the test's folder, as root only.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

using MenuFileTest::Fixture;
using ::testing::HasSubstr;

namespace {

using QuintrelCliOutput = CliTest::TCliTest;

// "character device" with its numbers, "pipe", "link" or "file": what Path is now.
std::string KindOf(const std::string& Path) {
  struct stat info;
  if (::lstat(Path.c_str(), &info) != 0) return "missing";
  if (S_ISCHR(info.st_mode)) {
    return "character device " + std::to_string(major(info.st_rdev)) + "," +
           std::to_string(minor(info.st_rdev));
  }
  if (S_ISFIFO(info.st_mode)) return "pipe";
  if (S_ISLNK(info.st_mode)) return "link";
  return S_ISREG(info.st_mode) ? "file" : "other";
}

// The worked example as the simulate commands below record it.
const char kScreens[] = "start\n|>File    >|\n| Sound   .|\nenter\n|>Open     |\n| Exit     |\n";

TEST_F(QuintrelCliOutput, ADeviceIsWrittenWhereItIsAndAFullOneEndsWithStatusTwo) {
  const std::string null = folder / "null", full = folder / "full";
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "device nodes need root: " << std::strerror(errno);
  }
  const std::string menu = Copy("worked_example.h");
  struct TCase {
    std::vector<std::string> Args;
    int ExitCode;
  };
  const TCase cases[] = {
      {{"convert", menu, "-o", null}, 0},
      {{"convert", menu, "-o", full}, 2},
      {{"simulate", menu, "--rows", "2", "--keys", "enter", "--record", null}, 0},
      {{"simulate", menu, "--rows", "2", "--keys", "enter", "--record", full}, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.front() + " to " + c.Args.back());
    const auto result = Run(c.Args);
    EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Stderr;
    if (c.ExitCode != 0) {
      EXPECT_THAT(result.Stderr, HasSubstr(full + ": error: Cannot write to \"" + full +
                                           "\". No space left on device"));
    } else {
      EXPECT_EQ(result.Stderr, "");
    }
    EXPECT_EQ(KindOf(null), "character device 1,3");
    EXPECT_EQ(KindOf(full), "character device 1,7");
  }
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"full", "null", "worked_example.h"}));
}

TEST_F(QuintrelCliOutput, APipeIsWrittenWhereItIs) {
  const std::string pipe = folder / "pipe.h";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0) << std::strerror(errno);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0) << std::strerror(errno);
  // The file fits in the pipe's buffer, so the program finishes before it is read.
  const auto result = Run({"convert", Copy("worked_example.h"), "-o", pipe});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  std::string received(1 << 16, '\0');
  const ssize_t got = ::read(reader, received.data(), received.size());
  ::close(reader);
  received.resize(got > 0 ? static_cast<size_t>(got) : 0);
  EXPECT_EQ(received, Fixture("worked_example.h"));
  EXPECT_EQ(KindOf(pipe), "pipe");

  // Nobody reads it now: refused at once, not waited on.
  const auto unread = Run({"convert", folder / "worked_example.h", "-o", pipe});
  EXPECT_EQ(unread.ExitCode, 2);
  EXPECT_THAT(unread.Stderr, HasSubstr("It is a pipe that no program reads from."));
  EXPECT_EQ(KindOf(pipe), "pipe");
}

TEST_F(QuintrelCliOutput, EveryNameOfStandardOutputIsStandardOutput) {
  // Standard output is a pipe here, as in a build script: the names lead to it through
  // /proc, the link stays, and the file comes out whole and in order with the display.
  const std::string link = folder / "out.h";
  ASSERT_EQ(::symlink("/proc/self/fd/1", link.c_str()), 0) << std::strerror(errno);
  const std::string menu = Copy("worked_example.h");
  const std::string display = ">Open     \n Exit     \n";
  struct TCase {
    std::vector<std::string> Args;
    std::string Stdout;
  };
  const TCase cases[] = {
      {{"convert", menu, "-o", "/proc/self/fd/1"}, Fixture("worked_example.h")},
      {{"convert", menu, "-o", link}, Fixture("worked_example.h")},
      {{"simulate", menu, "--rows", "2", "--keys", "enter", "--record", "-"}, display + kScreens},
      {{"simulate", menu, "--rows", "2", "--keys", "enter", "--record", link}, display + kScreens},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.front() + " to " + c.Args.back());
    // The exit status of a pipe is its last command's: the program's is kept in a file.
    std::vector<std::string> argv = {
        "sh", "-c", "{ \"$0\" \"$@\"; echo $? > \"" + output / "status" + "\"; } | cat",
        QUINTREL_CLI};
    argv.insert(argv.end(), c.Args.begin(), c.Args.end());
    const auto result = FirmwareTest::RunTool(argv, output.Path());
    EXPECT_EQ(MenuFileTest::ReadBytes(output / "status"), "0\n") << result.Stderr;
    EXPECT_EQ(result.Stdout, c.Stdout);
    EXPECT_EQ(KindOf(link), "link");
  }
}

}  // namespace
