// Saves to what is not a regular file. A symbolic link is followed and stays a link; a
// device, a pipe or a socket is written where it is and stays what it is, and one that
// refuses the bytes says why; standard output is known by its other names. Device nodes are
// made in the test's own folder (as root only); nothing under /dev is touched.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fileio/atomic_save.h"
#include "fileio/file_error.h"
#include "fileio/program_io.h"
#include "tests/support/test_outputs.h"
#include "tests/support/test_support.h"

namespace {

using MenuFileTest::ReadBytes;
using MenuFileTest::WriteBytes;
using Names = std::vector<std::string>;

const std::string kOld = "/* the user's own menu */\r\n";

std::string MenuText() {
  std::string text;
  for (int row = 0; row < 120; ++row) text += "  {" + std::to_string(row) + ", 0, \"Item\"},\r\n";
  return text;
}

std::string SaveError(const std::string& Target, const std::string& Bytes,
                      FileIO::TFileOutput& Output = FileIO::SystemFileOutput()) {
  try {
    FileIO::SaveFileAtomically(Target, Bytes, Output);
  } catch (const FileIO::EFileError& error) {
    return error.what();
  }
  return "(no error)";
}

// What Path is, without following a link: "link to X", "file", "pipe", "socket",
// "character device 1,7", or "missing".
std::string KindOf(const std::string& Path) {
  struct stat info;
  if (::lstat(Path.c_str(), &info) != 0) return "missing";
  if (S_ISLNK(info.st_mode)) return "link to " + std::filesystem::read_symlink(Path).string();
  if (S_ISREG(info.st_mode)) return "file";
  if (S_ISFIFO(info.st_mode)) return "pipe";
  if (S_ISSOCK(info.st_mode)) return "socket";
  if (S_ISCHR(info.st_mode)) {
    return "character device " + std::to_string(major(info.st_rdev)) + "," +
           std::to_string(minor(info.st_rdev));
  }
  return "other";
}

bool MakeLink(const std::string& To, const std::string& Path) {
  return ::symlink(To.c_str(), Path.c_str()) == 0;
}

// A node with the numbers of a device the system has (1,3 discards, 1,7 is always full);
// false without the privilege.
bool MakeDevice(const std::string& Path, unsigned Minor) {
  return ::mknod(Path.c_str(), S_IFCHR | 0666, makedev(1, Minor)) == 0;
}

bool MakeSocket(const std::string& Path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (Path.size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, Path.c_str());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool bound =
      socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (socket >= 0) ::close(socket);
  return bound;
}

struct TLinkCase {
  const char* Name;
  std::function<void(const MenuFileTest::TTempFolder& Folder)> Make;
  std::string Written;  // the file that takes the bytes, in the folder
  Names Entries;        // the folder's entries afterwards
};

TEST(SpecialTargets, ALinkIsFollowedAndStaysALink) {
  const std::string bytes = MenuText();
  const TLinkCase cases[] = {
      {"link to a file",
       [](const auto& F) {
         WriteBytes(F / "real.h", kOld);
         ASSERT_TRUE(MakeLink("real.h", F / "menu.h"));
       },
       "real.h",
       {"menu.h", "real.h"}},
      {"absolute link",
       [](const auto& F) {
         WriteBytes(F / "real.h", kOld);
         ASSERT_TRUE(MakeLink(F / "real.h", F / "menu.h"));
       },
       "real.h",
       {"menu.h", "real.h"}},
      {"link to a link",
       [](const auto& F) {
         WriteBytes(F / "real.h", kOld);
         ASSERT_TRUE(MakeLink("real.h", F / "between.h"));
         ASSERT_TRUE(MakeLink("between.h", F / "menu.h"));
       },
       "real.h",
       {"between.h", "menu.h", "real.h"}},
      {"link to a file not made yet",
       [](const auto& F) { ASSERT_TRUE(MakeLink("new.h", F / "menu.h")); },
       "new.h",
       {"menu.h", "new.h"}},
      {"link to a link to a file not made yet, in another folder",
       [](const auto& F) {
         std::filesystem::create_directory(F / "sub");
         ASSERT_TRUE(MakeLink("new.h", F / "sub/between.h"));
         ASSERT_TRUE(MakeLink("sub/between.h", F / "menu.h"));
       },
       "sub/new.h",
       {"menu.h", "sub"}},
  };
  for (const TLinkCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MenuFileTest::TTempFolder folder;
    c.Make(folder);
    const std::string link = folder / "menu.h";
    const std::string linkBefore = KindOf(link);
    EXPECT_EQ(SaveError(link, bytes), "(no error)");
    EXPECT_EQ(KindOf(link), linkBefore);
    EXPECT_EQ(KindOf(folder / c.Written), "file");
    EXPECT_EQ(ReadBytes(folder / c.Written), bytes);
    EXPECT_EQ(folder.Entries(), c.Entries);
  }
}

TEST(SpecialTargets, LinksInALoopAreRefused) {
  MenuFileTest::TTempFolder folder;
  ASSERT_TRUE(MakeLink("b.h", folder / "a.h"));
  ASSERT_TRUE(MakeLink("a.h", folder / "b.h"));
  EXPECT_EQ(SaveError(folder / "a.h", MenuText()),
            "Cannot create file \"" + folder / "a.h" + "\". Too many levels of symbolic links");
  EXPECT_EQ(KindOf(folder / "a.h"), "link to b.h");
  EXPECT_EQ(KindOf(folder / "b.h"), "link to a.h");
  EXPECT_EQ(folder.Entries(), (Names{"a.h", "b.h"}));
}

struct TSpecialCase {
  const char* Name;
  // Makes the target at Path; false when the system does not allow it here.
  std::function<bool(const std::string& Path)> Make;
  bool ReadBack;        // a reader holds the pipe open and must receive the bytes
  size_t AllowedBytes;  // a disk that fails after this many (ENOSPC)
  std::string Reason;   // why the save is refused; empty when it is not
};

TEST(SpecialTargets, DevicesPipesAndSocketsAreWrittenWhereTheyAre) {
  const std::string bytes = MenuText();
  constexpr size_t kAll = std::numeric_limits<size_t>::max();
  const auto fifo = [](const std::string& Path) { return ::mkfifo(Path.c_str(), 0644) == 0; };
  const TSpecialCase cases[] = {
      {"pipe with a reader", fifo, true, kAll, ""},
      {"pipe with a reader on a disk that fills up", fifo, true, 100, "No space left on device"},
      {"pipe nobody reads from", fifo, false, kAll, "It is a pipe that no program reads from."},
      {"socket", MakeSocket, false, kAll, "It is a socket, which takes no file."},
      {"null device, as root", [](const std::string& P) { return MakeDevice(P, 3); }, false, kAll,
       ""},
      {"full device, as root", [](const std::string& P) { return MakeDevice(P, 7); }, false, kAll,
       "No space left on device"},
      {"link to the full device, as root",
       [](const std::string& P) {
         return MakeDevice(P + ".device", 7) && MakeLink(P + ".device", P);
       },
       false, kAll, "No space left on device"},
  };
  for (const TSpecialCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MenuFileTest::TTempFolder folder;
    const std::string target = folder / "menu.h";
    if (!c.Make(target)) {
      ASSERT_NE(std::string(c.Name).find("root"), std::string::npos) << std::strerror(errno);
      continue;
    }
    const Names entries = folder.Entries();
    const std::string kind = KindOf(target);
    const int reader = c.ReadBack ? ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    MenuFileTest::TFailingOutput output(c.AllowedBytes);
    EXPECT_EQ(SaveError(target, bytes, output),
              c.Reason.empty() ? "(no error)" : "Cannot write to \"" + target + "\". " + c.Reason);
    EXPECT_EQ(KindOf(target), kind);
    EXPECT_EQ(folder.Entries(), entries);
    if (reader >= 0) {
      std::string received(bytes.size() + 1, '\0');
      const ssize_t got = ::read(reader, received.data(), received.size());
      received.resize(got > 0 ? static_cast<size_t>(got) : 0);
      EXPECT_EQ(received, bytes.substr(0, std::min(bytes.size(), c.AllowedBytes)));
      ::close(reader);
    }
  }
}

TEST(SpecialTargets, StandardOutputIsKnownByItsNamesAndWrittenThrough) {
  // In a child, whose standard output is a pipe: the names lead to it, the save through one
  // of them arrives in it, and other files are not taken for it.
  MenuFileTest::TTempFolder folder;
  WriteBytes(folder / "other.h", kOld);
  ASSERT_TRUE(MakeLink("/proc/self/fd/1", folder / "out.h"));
  const std::string bytes = MenuText();
  const MenuFileTest::TChildResult result = MenuFileTest::RunInChild([&] {
    int output[2], other[2];
    if (::pipe(output) != 0 || ::pipe(other) != 0 || ::dup2(output[1], 1) != 1) {
      return std::string("no pipe");
    }
    std::string names;
    for (const std::string& name :
         {std::string("/dev/stdout"), std::string("/proc/self/fd/1"), folder / "out.h",
          folder / "other.h", folder / "missing.h", "/proc/self/fd/" + std::to_string(other[1])}) {
      names += FileIO::NamesStandardOutput(name) ? "1" : "0";
    }
    FileIO::SaveFileAtomically("/proc/self/fd/1", bytes);
    std::string received(bytes.size() + 1, '\0');
    const ssize_t got = ::read(output[0], received.data(), received.size());
    return names + " " + (got == static_cast<ssize_t>(bytes.size()) ? "received" : "lost");
  });
  EXPECT_EQ(result.Status, 0) << result.Text;
  EXPECT_EQ(result.Text, "111000 received");
  EXPECT_EQ(KindOf(folder / "out.h"), "link to /proc/self/fd/1");
}

}  // namespace
