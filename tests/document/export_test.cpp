#include "document/menu_export.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "menufile/menu_file_error.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using Document::Export;
using namespace MenuFileTest;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

struct ExportTest : ::testing::Test {
  void SetUp() override {
    BuildWorkedExample(doc.Tree);
    doc.Options.CaptionWidth = 8;
  }

  // The message of the failed Export, or "(no error)".
  std::string ExportError(const std::string& FileName) {
    try {
      Export(doc, FileName);
    } catch (const FileIO::EFileError& error) {
      return error.what();
    }
    return "(no error)";
  }

  TTempFolder folder;
  Model::TMenuDocument doc;
  const std::string expected = Fixture("worked_example.h");
};

}  // namespace

TEST_F(ExportTest, WritesTheFileAndReplacesAnExistingOne) {
  const std::string target = folder / "menu.h";
  Export(doc, target);
  EXPECT_EQ(ReadBytes(target), expected);

  WriteBytes(target, "older and longer content than nothing at all");
#ifndef _WIN32
  ::chmod(target.c_str(), 0640);
#endif
  Export(doc, target);
  EXPECT_EQ(ReadBytes(target), expected);
  EXPECT_EQ(folder.Entries(), Names{"menu.h"});  // no temporary file left
#ifndef _WIN32
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // the replaced file's permissions stay
#endif
}

TEST_F(ExportTest, ALinkStaysALinkAndItsFileIsReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "a symbolic link needs a privilege on Windows";
#else
  WriteBytes(folder / "real.h", "old");
  fs::create_symlink("real.h", folder / "link.h");
  Export(doc, folder / "link.h");
  EXPECT_TRUE(fs::is_symlink(folder / "link.h"));
  EXPECT_EQ(ReadBytes(folder / "real.h"), expected);
  EXPECT_EQ(folder.Entries(), (Names{"link.h", "real.h"}));
#endif
}

TEST_F(ExportTest, ATargetThatIsAFolderIsRefused) {
  fs::create_directory(folder / "menu.h");
  WriteBytes(folder / "menu.h/inside", "x");
  EXPECT_EQ(ExportError(folder / "menu.h"),
            "Cannot create file \"" + (folder / "menu.h") + "\". Is a directory");
  EXPECT_EQ(folder.Entries(), Names{"menu.h"});
  EXPECT_EQ(ReadBytes(folder / "menu.h/inside"), "x");
}

TEST_F(ExportTest, AMissingFolderIsReportedWithTheFullPath) {
  EXPECT_EQ(
      ExportError(folder / "missing/menu.h"),
      "Cannot create file \"" + (folder / "missing/menu.h") + "\". No such file or directory");

  // A relative name is reported in full.
  const fs::path before = fs::current_path();
  fs::current_path(folder.Path());
  const std::string message = ExportError("missing/menu.h");
  fs::current_path(before);
  EXPECT_EQ(message, "Cannot create file \"" + (folder / "missing/menu.h") +
                         "\". No such file or directory");
  EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(ExportTest, AFileSizeLimitFailsTheSaveWithoutEndingTheProgram) {
#ifdef _WIN32
  GTEST_SKIP() << "file size limits are POSIX (setrlimit, SIGXFSZ)";
#else
  // Nothing here ignores the signal that the limit raises: the save itself must keep it
  // from ending the process, and leave the process's signal state as it found it.
  const std::string target = folder / "menu.h";
  WriteBytes(target, "the user's file");
  const TChildResult result = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_DFL);
    // Files of this process may not grow beyond 512 bytes; the menu file has about 1,400.
    const rlimit limit{512, 512};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
    std::string message = ExportError(target);
    sigset_t blocked, pending;
    ::sigprocmask(SIG_BLOCK, nullptr, &blocked);
    ::sigpending(&pending);
    struct sigaction action;
    ::sigaction(SIGXFSZ, nullptr, &action);
    if (sigismember(&blocked, SIGXFSZ)) message += " (signal left blocked)";
    if (sigismember(&pending, SIGXFSZ)) message += " (signal left pending)";
    if (action.sa_handler != SIG_DFL) message += " (signal handling changed)";
    return message;
  });
  EXPECT_EQ(result.Status, 0) << "ended by signal " << result.Status - 128;
  EXPECT_EQ(result.Text, "Cannot create file \"" + target + "\". File too large");
  EXPECT_EQ(ReadBytes(target), "the user's file");
  EXPECT_EQ(folder.Entries(), Names{"menu.h"});
#endif
}

TEST_F(ExportTest, AFolderThatRefusesNewFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "needs fork and an unprivileged user";
#else
  // The folder belongs to root and only root may create files in it; the export runs as an
  // unprivileged user.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const std::string target = folder / "menu.h";
  auto exportAsUnprivileged = [&] {
    return RunInChild([&] {
      BecomeUnprivileged();
      Export(doc, target);
      return std::string("(no error)");
    });
  };

  // No file yet: nothing can be created.
  TChildResult result = exportAsUnprivileged();
  if (result.Status == kChildSkipped) GTEST_SKIP() << "cannot change to an unprivileged user";
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Text, "Cannot create file \"" + target + "\". Permission denied");
  EXPECT_TRUE(folder.Entries().empty());

  // A file the user may not write: read-only to them, and it stays as it was.
  WriteBytes(target, "root's file");
  ::chmod(target.c_str(), 0644);
  result = exportAsUnprivileged();
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Text, "Cannot create file \"" + target + "\". The file is read-only.");
  EXPECT_EQ(ReadBytes(target), "root's file");

  // A file the user may write: writing over it could leave it half old and half new, so
  // it is refused, with the folder named, and stays as it was.
  const std::string users =
      "the user's own file, longer than nothing at all, and then some more text";
  WriteBytes(target, users);
  ASSERT_EQ(::chown(target.c_str(), kUnprivilegedId, kUnprivilegedId), 0);
  result = exportAsUnprivileged();
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Text, "Cannot create file \"" + target + "\". The folder \"" + folder.Path() +
                             "\" does not allow new files, so the file cannot be replaced safely.");
  EXPECT_EQ(ReadBytes(target), users);
  EXPECT_EQ(folder.Entries(), Names{"menu.h"});
#endif
}

TEST_F(ExportTest, WritesTheDocumentsDialect) {
  doc.SetDialect(Model::TMenuDialect::StandardC);
  const std::string target = folder / "menu.h";
  Export(doc, target);
  EXPECT_EQ(ReadBytes(target), Fixture("worked_example_c.h"));
}

#ifndef _WIN32
struct TModeCase {
  mode_t Mode;
  bool Replaced;
};
#endif

TEST_F(ExportTest, AFileWithoutWritePermissionIsReadOnlyEvenToRoot) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits; the read-only attribute is tested in tests/fileio";
#else
  const std::string target = folder / "menu.h";
  const TModeCase cases[] = {
      {0444, false}, {0400, false}, {0555, false}, {0644, true}, {0600, true}, {0200, true},
  };
  for (const TModeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Mode));
    WriteBytes(target, "the user's file");
    ASSERT_EQ(::chmod(target.c_str(), c.Mode), 0);
    const std::string message = ExportError(target);
    EXPECT_EQ(message, c.Replaced
                           ? "(no error)"
                           : "Cannot create file \"" + target + "\". The file is read-only.");
    EXPECT_EQ(ReadBytes(target), c.Replaced ? expected : "the user's file");
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.Mode);
    EXPECT_EQ(folder.Entries(), Names{"menu.h"});
    ::chmod(target.c_str(), 0644);
  }
#endif
}

TEST_F(ExportTest, ALongPathIsShortenedInTheMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows takes paths of 32,767 characters; a long path is tested in tests/fileio";
#else
  // 4.5 KB of folders that do not exist: the system refuses the name as too long.
  std::string path = folder.Path();
  while (path.size() < 4500) path += "/a-folder-that-does-not-exist";
  path += "/menu.h";
  const std::string message = ExportError(path);
  EXPECT_LE(message.size(), 250u) << message.substr(0, 300);
  EXPECT_EQ(message.rfind("Cannot create file \"" + folder.Path() + "/a-folder", 0), 0u) << message;
  EXPECT_NE(message.find(".../menu.h\". "), std::string::npos) << message;
  EXPECT_EQ(message.substr(message.size() - 18), "File name too long");
#endif
}
