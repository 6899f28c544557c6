// Exports killed part way, and two exports to one file at the same moment. The writes are
// slowed down so that the kills land while the file is being written and the two exports
// overlap. Whatever happens, the file holds its old content or all of one new content, and
// nothing else is left in the folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "fileio/atomic_save.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_writer.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_outputs.h"
#include "tests/support/test_support.h"

namespace {

using MenuFileTest::ReadBytes;
using MenuFileTest::WriteBytes;
using Names = std::vector<std::string>;

constexpr size_t kChunkBytes = 512;
constexpr unsigned kPauseMicroseconds = 400;
constexpr int kSaved = 0;
constexpr int kRefused = 1;

std::string MenuText(unsigned Seed, int Items) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  MenuFileTest::BuildRandomTree(tree, Seed, Items);
  return MenuFileTest::MenuText(tree, 16);
}

struct TFolderCase {
  const char* Name;
  // Only root may create files in the folder, and the exports run as an unprivileged user
  // who owns the file.
  bool RefusesNewFiles;
  // The file system cannot make unnamed files, so the save uses a hidden named one, which
  // a kill leaves behind: nothing can remove it once the process is gone.
  bool NoUnnamedFiles;
};

const TFolderCase kFolders[] = {
    {"folder that takes new files", false, false},
    {"folder that takes new files, no unnamed files", false, true},
    {"folder that refuses new files", true, false},
};

class InterruptedExport : public ::testing::Test {
 protected:
  InterruptedExport() { ::chmod(folder_.Path().c_str(), 0755); }

  void PutOldFile(const TFolderCase& Folder) {
    WriteBytes(target_, old_);
    if (Folder.RefusesNewFiles) {
      ASSERT_EQ(::chown(target_.c_str(), kNobody, kNobody), 0);
    }
  }

  // Forks a child that waits for a byte on StartFd (when not -1), then saves Bytes to the
  // target through slow writes, telling ProgressFd of each. It ends with kSaved or
  // kRefused, or MenuFileTest::kChildSkipped.
  pid_t StartExport(const TFolderCase& Folder, const std::string& Bytes, int StartFd,
                    int ProgressFd) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    if (Folder.RefusesNewFiles) MenuFileTest::BecomeUnprivileged();
    char go;
    if (StartFd >= 0 && ::read(StartFd, &go, 1) != 1) ::_exit(2);
    MenuFileTest::TPacedOutput output(kChunkBytes, kPauseMicroseconds, ProgressFd,
                                      Folder.NoUnnamedFiles);
    try {
      FileIO::SaveFileAtomically(target_, Bytes, output);
    } catch (const FileIO::EFileError&) {
      ::_exit(kRefused);
    }
    ::_exit(kSaved);
  }

  void RemoveAllBut(const std::string& Name) {
    for (const std::string& entry : folder_.Entries()) {
      if (entry != Name) ::unlink((folder_ / entry).c_str());
    }
  }

  static int ExitCode(pid_t Child) {
    int status = 0;
    ::waitpid(Child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  static constexpr unsigned kNobody = MenuFileTest::kUnprivilegedId;
  MenuFileTest::TTempFolder folder_;
  const std::string target_ = folder_ / "menu.h";
  const std::string old_ = MenuText(1, 60);
  const std::string new_ = MenuText(2, 150);
};

TEST_F(InterruptedExport, AKillAtAnyMomentOfTheWriteLeavesTheOldFileOrTheNewOneAndNothingElse) {
  ASSERT_GT(new_.size(), 8 * kChunkBytes);
  const int chunks = static_cast<int>((new_.size() + kChunkBytes - 1) / kChunkBytes);
  std::mt19937 random(5);
  for (const TFolderCase& folder : kFolders) {
    for (int trial = 0; trial < 25; ++trial) {
      SCOPED_TRACE(std::string(folder.Name) + ", trial " + std::to_string(trial));
      PutOldFile(folder);
      int progress[2];
      ASSERT_EQ(::pipe(progress), 0);
      const pid_t child = StartExport(folder, new_, -1, progress[1]);
      ::close(progress[1]);
      // Wait for a random number of writes, then kill somewhere within the next one.
      char told;
      for (int k = std::uniform_int_distribution<int>(0, chunks - 1)(random);
           k > 0 && ::read(progress[0], &told, 1) == 1; --k) {
      }
      const timespec pause{
          0, 1000L * std::uniform_int_distribution<long>(0, kPauseMicroseconds)(random)};
      ::nanosleep(&pause, nullptr);
      ::kill(child, SIGKILL);
      const int exitCode = ExitCode(child);
      ::close(progress[0]);
      if (exitCode == MenuFileTest::kChildSkipped) GTEST_SKIP() << "no unprivileged user here";
      const std::string now = ReadBytes(target_);
      EXPECT_TRUE(now == old_ || now == new_) << now.size() << " bytes, neither the old "
                                              << old_.size() << " nor the new " << new_.size();
      if (folder.NoUnnamedFiles) {
        RemoveAllBut("menu.h");
      } else {
        EXPECT_EQ(folder_.Entries(), Names{"menu.h"});
      }
    }
  }
}

TEST_F(InterruptedExport, TwoExportsAtOnceLeaveOneOfThemWhole) {
  const std::string smaller = MenuText(3, 70);
  const std::string larger = new_;
  for (const TFolderCase& folder : kFolders) {
    for (int trial = 0; trial < 8; ++trial) {
      SCOPED_TRACE(std::string(folder.Name) + ", trial " + std::to_string(trial));
      PutOldFile(folder);
      int start[2];
      ASSERT_EQ(::pipe(start), 0);
      const pid_t first = StartExport(folder, smaller, start[0], -1);
      const pid_t second = StartExport(folder, larger, start[0], -1);
      ASSERT_EQ(::write(start[1], "go", 2), 2);
      ::close(start[0]);
      ::close(start[1]);
      const int firstCode = ExitCode(first);
      const int secondCode = ExitCode(second);
      if (firstCode == MenuFileTest::kChildSkipped) GTEST_SKIP() << "no unprivileged user here";
      const std::string now = ReadBytes(target_);
      EXPECT_TRUE(now == old_ || now == smaller || now == larger)
          << now.size() << " bytes, a mix of the old " << old_.size() << " and the exports' "
          << smaller.size() << " and " << larger.size();
      if (folder.RefusesNewFiles) {
        EXPECT_EQ(firstCode, kRefused);
        EXPECT_EQ(secondCode, kRefused);
        EXPECT_TRUE(now == old_);
      } else {
        EXPECT_EQ(firstCode, kSaved);
        EXPECT_EQ(secondCode, kSaved);
        EXPECT_TRUE(now == smaller || now == larger);
      }
      EXPECT_EQ(folder_.Entries(), Names{"menu.h"});
    }
  }
}

}  // namespace
