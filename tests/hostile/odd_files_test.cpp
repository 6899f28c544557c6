// Files that are not what Import expects: pipes, sockets and devices, which could block the
// window for ever or pour out bytes without end, and files too large for a menu. Each is
// refused at once with a message that says why, and the document stays as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include "tests/support/test_support.h"
#include "hostile_text.h"
#include "import_probe.h"
#include "fileio/file_load.h"
#include "menufile/menu_file_error.h"

namespace {

using MenuFileTest::TChildResult;

// A child that blocks for this long has blocked for good; the refusals take microseconds.
constexpr unsigned kBlockedForGoodSeconds = 30;

class OddFile : public ::testing::Test {
 protected:
  OddFile() { MenuFileTest::BuildWorkedExample(document_.Tree); }

  // Imports FileName in a child, which hands back the message (or "(imported)") and notes a
  // changed document. Should the import block, the child ends at the alarm instead of
  // holding up the tests.
  TChildResult ImportInChild(const std::string& FileName) {
    return MenuFileTest::RunInChild([&] {
      std::signal(SIGALRM, SIG_DFL);
      ::alarm(kBlockedForGoodSeconds);
      const std::string before = MenuFileTest::DescribeTree(document_.Tree);
      const HostileImport::TImportOutcome outcome = HostileImport::ImportFile(document_, FileName);
      std::string text = outcome.Succeeded ? "(imported)" : outcome.Error;
      if (MenuFileTest::DescribeTree(document_.Tree) != before || outcome.TreeEvents != 0) {
        text += " (document changed)";
      }
      return text;
    });
  }

  static std::string CannotOpen(const std::string& FileName, const std::string& Why) {
    return "Cannot open file \"" + FileName + "\". " + Why;
  }

  MenuFileTest::TTempFolder folder_;
  Model::TMenuDocument document_;
};

// Makes a pipe, socket or device at a path; false when the system does not allow it here.
struct TOddFileCase {
  const char* Name;
  std::function<bool(const std::string& Path)> Make;
  std::string Why;
};

TEST_F(OddFile, OnlyARegularFileIsRead) {
  // Holds a pipe open for writing, after putting a row into it, for the case below.
  int endlessWriter = -1;
  const TOddFileCase cases[] = {
      {"pipe nobody writes to",
       [](const std::string& Path) { return ::mkfifo(Path.c_str(), 0644) == 0; },
       "It is a pipe, not a regular file."},
      {"pipe that never ends",
       [&](const std::string& Path) {
         if (::mkfifo(Path.c_str(), 0644) != 0) return false;
         endlessWriter = ::open(Path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
         const std::string row = HostileText::Row("00", "2", "A") + "\r\n";
         return endlessWriter >= 0 &&
                ::write(endlessWriter, row.data(), row.size()) == static_cast<ssize_t>(row.size());
       },
       "It is a pipe, not a regular file."},
      {"socket",
       [](const std::string& Path) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (Path.size() >= sizeof address.sun_path) return false;
         std::strcpy(address.sun_path, Path.c_str());
         const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address),
                                                  sizeof address) == 0;
         if (socket >= 0) ::close(socket);
         return bound;
       },
       "It is a socket, not a regular file."},
      {"character device, as root only",
       [](const std::string& Path) {
         return ::mknod(Path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;  // null
       },
       "It is a character device, not a regular file."},
  };
  int made = 0;
  for (const TOddFileCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder_ / ("odd" + std::to_string(made++) + ".h");
    if (!c.Make(path)) {
      ASSERT_STRNE(c.Name, "pipe nobody writes to") << std::strerror(errno);
      continue;  // a device needs root, a socket a short path
    }
    const TChildResult result = ImportInChild(path);
    EXPECT_EQ(result.Status, 0) << "ended by signal " << result.Status - 128;
    EXPECT_EQ(result.Text, CannotOpen(path, c.Why));
  }
  if (endlessWriter >= 0) ::close(endlessWriter);
}

TEST_F(OddFile, AFileLargerThanAMenuFileMayBeIsRefusedBeforeItIsRead) {
  // Sparse: it takes no room on the disk, but reading it would fill the memory.
  const std::string path = folder_ / "huge.h";
  HostileImport::WriteFile(path, "");
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(FileIO::kMenuFileSizeLimit + 1)), 0);
  const TChildResult result = ImportInChild(path);
  EXPECT_EQ(result.Status, 0) << "ended by signal " << result.Status - 128;
  EXPECT_EQ(result.Text, CannotOpen(path,
                                    "The file holds 268435457 bytes (256 MiB), more than the "
                                    "268435456 bytes (256 MiB) a menu file may hold."));
}

struct TLimitCase {
  const char* Name;
  std::string FileName;
  size_t Limit;
  bool Loads;
  std::string Outcome;  // the bytes' length, or the refusal's reason
};

TEST_F(OddFile, TheSizeLimitHoldsBeforeAndWhileReading) {
  const std::string hundred = folder_ / "hundred.h";
  HostileImport::WriteFile(hundred, std::string(100, 'x'));
  const TLimitCase cases[] = {
      {"just within", hundred, 100, true, "100"},
      {"one byte over", hundred, 99, false,
       "The file holds 100 bytes, more than the 99 bytes a menu file may hold."},
      {"a megabyte limit", hundred, 1 << 20, true, "100"},
      // The system's own files report no size at all, but hold more than that: only the
      // count of the bytes read can stop them, as it stops a file that grows.
      {"reports a size of 0", "/proc/self/status", 64, false,
       "The file holds more than the 64 bytes a menu file may hold."},
  };
  for (const TLimitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string outcome;
    try {
      outcome = std::to_string(FileIO::LoadFile(c.FileName, c.Limit).size());
    } catch (const FileIO::EFileError& error) {
      outcome = error.what();
    }
    EXPECT_EQ(outcome, c.Loads ? c.Outcome : CannotOpen(c.FileName, c.Outcome));
  }
}

}  // namespace
