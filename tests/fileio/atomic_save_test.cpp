// The save through disks that fail part way, with and without unnamed files: the user's file
// keeps its old content, nothing is left behind, and the message names the file and the
// system's reason. No privileges are needed: the failing disk stands in for a full one.

#include "fileio/atomic_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fileio/file_error.h"
#include "tests/support/test_outputs.h"
#include "tests/support/test_support.h"

namespace {

using MenuFileTest::ReadBytes;
using MenuFileTest::TFailingOutput;
using MenuFileTest::WriteBytes;
using Names = std::vector<std::string>;

const std::string kOld = "/* the user's own menu, which must survive */\r\n";

// A few kilobytes of lines, as a menu file holds.
std::string MenuText() {
  std::string text;
  for (int row = 0; row < 120; ++row) text += "  {" + std::to_string(row) + ", 0, \"Item\"},\r\n";
  return text;
}

// The message of the failed save, or "(no error)".
std::string SaveError(const std::string& Target, const std::string& Bytes,
                      FileIO::TFileOutput& Output) {
  try {
    FileIO::SaveFileAtomically(Target, Bytes, Output);
  } catch (const FileIO::EFileError& error) {
    return error.what();
  }
  return "(no error)";
}

struct TFailureCase {
  size_t AllowedBytes;
  int Error;
  std::string Reason;
};

TEST(AtomicSave, ADiskThatFailsPartWayLeavesTheOldFileAndNothingElse) {
  const std::string bytes = MenuText();
  const TFailureCase failures[] = {
      {0, ENOSPC, "No space left on device"},
      {1, ENOSPC, "No space left on device"},
      {bytes.size() / 2, EDQUOT, "Disk quota exceeded"},
      {bytes.size() - 1, EIO, "Input/output error"},
  };
  for (const bool unnamedFiles : {true, false}) {
    for (const bool existing : {true, false}) {
      for (const TFailureCase& failure : failures) {
        SCOPED_TRACE(std::string(unnamedFiles ? "unnamed" : "named") + " file, " +
                     (existing ? "replacing" : "new") + ", fails after " +
                     std::to_string(failure.AllowedBytes) + " bytes");
        MenuFileTest::TTempFolder folder;
        const std::string target = folder / "menu.h";
        if (existing) WriteBytes(target, kOld);
        TFailingOutput output(failure.AllowedBytes, failure.Error, !unnamedFiles);
        EXPECT_EQ(SaveError(target, bytes, output),
                  "Cannot create file \"" + target + "\". " + failure.Reason);
        EXPECT_EQ(folder.Entries(), existing ? Names{"menu.h"} : Names{});
        if (existing) {
          EXPECT_EQ(ReadBytes(target), kOld);
        }
      }
    }
  }
}

TEST(AtomicSave, WithoutUnnamedFilesAHiddenFileTakesTheContentAndIsRenamed) {
  const std::string bytes = MenuText();
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "replacing" : "new");
    MenuFileTest::TTempFolder folder;
    const std::string target = folder / "menu.h";
    if (existing) {
      WriteBytes(target, kOld);
      ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    }
    TFailingOutput output(bytes.size(), ENOSPC, true);
    EXPECT_EQ(SaveError(target, bytes, output), "(no error)");
    EXPECT_EQ(ReadBytes(target), bytes);
    EXPECT_EQ(folder.Entries(), Names{"menu.h"});
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    if (existing) {
      EXPECT_EQ(info.st_mode & 07777, 0604u);
    }
  }
}

// A content made piece by piece as it is written, far larger than one piece: the file holds
// all of it, or, when the disk fails or the maker gives up part way, its old content and
// nothing is left beside it.
TEST(AtomicSave, AContentMadeAsItIsWrittenArrivesWholeOrNotAtAll) {
  const std::string piece = MenuText();
  constexpr int kPieces = 50;
  std::string whole;
  for (int i = 0; i < kPieces; ++i) whole += std::to_string(i) + piece;
  // Gives the pieces; throws before piece ThrowAt (never when it is kPieces).
  const auto producer = [&piece](int ThrowAt) {
    return [&piece, ThrowAt](const FileIO::TPieceWriter& Write) {
      for (int i = 0; i < kPieces; ++i) {
        if (i == ThrowAt) throw std::runtime_error("the maker gave up");
        Write(std::to_string(i));
        Write(piece);
      }
    };
  };
  for (const bool unnamedFiles : {true, false}) {
    SCOPED_TRACE(unnamedFiles ? "unnamed file" : "named file");
    MenuFileTest::TTempFolder folder;
    const std::string target = folder / "menu.h";
    WriteBytes(target, kOld);

    TFailingOutput full(whole.size() / 2, ENOSPC, !unnamedFiles);
    try {
      FileIO::SaveFileAtomically(target, producer(kPieces), full);
      ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const FileIO::EFileError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot create file \"" + target + "\". No space left on device");
    }
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(folder.Entries(), Names{"menu.h"});

    TFailingOutput roomy(whole.size(), ENOSPC, !unnamedFiles);
    EXPECT_THROW(FileIO::SaveFileAtomically(target, producer(kPieces / 2), roomy),
                 std::runtime_error);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(folder.Entries(), Names{"menu.h"});

    TFailingOutput enough(whole.size(), ENOSPC, !unnamedFiles);
    FileIO::SaveFileAtomically(target, producer(kPieces), enough);
    EXPECT_EQ(ReadBytes(target), whole);
    EXPECT_EQ(folder.Entries(), Names{"menu.h"});
  }
}

}  // namespace

namespace {

// A file the program keeps for itself replaces whatever was put in its place by name, and
// is its owner's alone, with or without unnamed files.
TEST(SaveOwnFile, ReplacesALinkOrFifoInItsPlaceAndIsTheOwnersAlone) {
  for (const bool unnamedFiles : {true, false}) {
    for (const char* planted : {"link", "dangling link", "fifo", "nothing"}) {
      SCOPED_TRACE(std::string(unnamedFiles ? "unnamed" : "named") + " file over " + planted);
      MenuFileTest::TTempFolder folder;
      const std::string victim = folder / "victim.txt";
      const std::string copy = folder / "id.copy";
      WriteBytes(victim, kOld);
      const std::string kind = planted;
      if (kind == "link") {
        ASSERT_EQ(::symlink(victim.c_str(), copy.c_str()), 0);
      }
      if (kind == "dangling link") {
        ASSERT_EQ(::symlink((folder / "made.txt").c_str(), copy.c_str()), 0);
      }
      if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(copy.c_str(), 0666), 0);
      }
      const mode_t umask = ::umask(0);
      TFailingOutput output(size_t(1) << 20, ENOSPC, !unnamedFiles);
      FileIO::SaveOwnFile(copy, "the copy", output).Flush();
      ::umask(umask);
      EXPECT_EQ(ReadBytes(victim), kOld);
      EXPECT_EQ(ReadBytes(copy), "the copy");
      struct stat info;
      ASSERT_EQ(::lstat(copy.c_str(), &info), 0);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_mode & 07777, 0600u);
      // Nothing made where a link led, and no temporary file left.
      EXPECT_EQ(folder.Entries(), (Names{"id.copy", "victim.txt"}));
    }
  }
}

}  // namespace
