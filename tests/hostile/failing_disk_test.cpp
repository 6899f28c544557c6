// Disks that refuse: Export and Import against folders and files that cannot be written or
// read, and writes that stop half way. The user's file and the open document always stay as
// they were, no temporary file is left behind, and the message names the file and the reason.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/menu_export.h"
#include "document/menu_import.h"
#include "menufile/menu_file_error.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

namespace {

using MenuFileTest::ReadBytes;
using MenuFileTest::RunInChild;
using MenuFileTest::TChildResult;
using MenuFileTest::WriteBytes;
using Names = std::vector<std::string>;

constexpr unsigned kNobody = MenuFileTest::kUnprivilegedId;
// Files of a limited child may not grow beyond this; the exported worked example is larger.
constexpr rlim_t kSmallFileLimit = 512;

// How the child that exports or imports is held back.
struct TChildLimits {
  bool Unprivileged = false;
  bool SmallFiles = false;
};

class FailingDisk : public ::testing::Test {
 protected:
  FailingDisk() {
    MenuFileTest::BuildWorkedExample(document_.Tree);
    document_.Options.CaptionWidth = 8;
    // Everyone may pass through the folder; only root may create files in it.
    ::chmod(folder_.Path().c_str(), 0755);
  }

  // Runs Command on the document in a child held back by Limits. The child hands back the
  // command's message, or "(no error)", and "(document changed)" when the command left the
  // tree or the caption width different from what they were.
  TChildResult RunLimited(const TChildLimits& Limits,
                          const std::function<void(Model::TMenuDocument&)>& Command) {
    return RunInChild([&] {
      if (Limits.Unprivileged) MenuFileTest::BecomeUnprivileged();
      if (Limits.SmallFiles) {
        // A write past the limit raises SIGXFSZ, which the save itself must keep from
        // ending the process.
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kSmallFileLimit, kSmallFileLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
      }
      const std::string before = MenuFileTest::DescribeTree(document_.Tree);
      std::string message = "(no error)";
      try {
        Command(document_);
      } catch (const FileIO::EFileError& error) {
        message = error.what();
      }
      if (MenuFileTest::DescribeTree(document_.Tree) != before ||
          document_.Options.CaptionWidth != 8) {
        message += " (document changed)";
      }
      return message;
    });
  }

  TChildResult ExportLimited(const TChildLimits& Limits, const std::string& Target) {
    return RunLimited(Limits,
                      [&](Model::TMenuDocument& Document) { Document::Export(Document, Target); });
  }

  static std::string CannotCreate(const std::string& Target, const std::string& Reason) {
    return "Cannot create file \"" + Target + "\". " + Reason;
  }

  MenuFileTest::TTempFolder folder_;
  Model::TMenuDocument document_;
};

#define SKIP_WITHOUT_UNPRIVILEGED_CHILD(result)                   \
  if ((result).Status == MenuFileTest::kChildSkipped) {           \
    GTEST_SKIP() << "cannot change to an unprivileged user here"; \
  }

TEST_F(FailingDisk, AWriteThatStopsHalfWayCreatesNothing) {
  const std::string target = folder_ / "new.h";
  const TChildResult result = ExportLimited({false, true}, target);
  EXPECT_EQ(result.Text, CannotCreate(target, "File too large"));
  EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(FailingDisk, AFolderThatRefusesNewFilesKeepsTheUsersFileWhole) {
  // The folder refuses new files, and the file the user owns could only be written in
  // place, which a crash or a second save at the same moment would leave half old and half
  // new: the save is refused before anything is written, size limit or not.
  const std::string target = folder_ / "menu.h";
  std::string longer;
  for (int line = 1; longer.size() < 3 * kSmallFileLimit; ++line) {
    longer += "/* line " + std::to_string(line) + " of the user's file */\r\n";
  }
  const std::string shorter = "/* the user's own menu, which must survive */\r\n";
  const std::string refusal = CannotCreate(target, "The folder \"" + folder_.Path() +
                                                       "\" does not allow new files, so the "
                                                       "file cannot be replaced safely.");
  for (const std::string& users : {shorter, longer}) {
    for (const bool smallFiles : {false, true}) {
      SCOPED_TRACE(std::to_string(users.size()) + " bytes" +
                   (smallFiles ? ", small file size limit" : ""));
      WriteBytes(target, users);
      ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
      const TChildResult result = ExportLimited({true, smallFiles}, target);
      SKIP_WITHOUT_UNPRIVILEGED_CHILD(result);
      EXPECT_EQ(result.Text, refusal);
      EXPECT_EQ(ReadBytes(target), users);
      EXPECT_EQ(folder_.Entries(), Names{"menu.h"});
    }
  }
}

TEST_F(FailingDisk, FailedExportsLeaveTheDocumentAsItWas) {
  std::filesystem::create_directory(folder_ / "folder.h");
  WriteBytes(folder_ / "theirs.h", "root's file");
  const struct {
    const char* Name;
    TChildLimits Limits;
    std::string Target;
    std::string Reason;
  } cases[] = {
      {"target is a folder", {}, folder_ / "folder.h", "Is a directory"},
      {"missing folder", {}, folder_ / "missing/menu.h", "No such file or directory"},
      {"read-only folder, new file", {true, false}, folder_ / "new.h", "Permission denied"},
      {"read-only folder, file of another user",
       {true, false},
       folder_ / "theirs.h",
       "The file is read-only."},
      {"write stops half way", {false, true}, folder_ / "theirs.h", "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChildResult result = ExportLimited(c.Limits, c.Target);
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(result);
    EXPECT_EQ(result.Text, CannotCreate(c.Target, c.Reason));
    EXPECT_EQ(folder_.Entries(), (Names{"folder.h", "theirs.h"}));
    EXPECT_EQ(ReadBytes(folder_ / "theirs.h"), "root's file");
  }
}

TEST_F(FailingDisk, AFileTheUserMayNotReadLeavesTheDocumentAsItWas) {
  const std::string target = folder_ / "secret.h";
  WriteBytes(target, "/*MENU  ST:2, PD:00, ID:01*/ \"Secret\", MENU_TEXT,\r\n");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  const TChildResult result = RunLimited({true, false}, [&](Model::TMenuDocument& Document) {
    MenuFileTest::ImportMenuFile(Document, target);
  });
  SKIP_WITHOUT_UNPRIVILEGED_CHILD(result);
  EXPECT_EQ(result.Text, "Cannot open file \"" + target + "\". Permission denied");
}

}  // namespace
