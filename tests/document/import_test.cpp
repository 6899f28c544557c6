/*
 * Writes small menu files into a temporary folder, reads them into a document that already holds
 * something, and checks the resulting tree, options and notifications, or the error text. The
 * fixture first fills the document, then takes a textual snapshot and only then attaches a
 * counting listener, so that a failed import can be compared with the state before it. Two tests
 * leave that document aside and call ReadMenuFile directly, one of them passing the result on to
 * OptionsAfterReading.
 */
#include "document/menu_import.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "document/menu_export.h"
#include "menufile/menu_file_error.h"
#include "model/tree_listener.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using Document::OptionsAfterReading;
using Document::ReadMenuFile;
using namespace MenuFileTest;
namespace fs = std::filesystem;

namespace {

// Keeps resets apart from changes to single nodes, so a test can tell a tree replaced as a whole
// from one altered node by node.
struct TResetCounter : Model::TTreeListener {
  int resets = 0, others = 0;
  void TreeAboutToBeReset() override { ++resets; }
  void NodeAboutToBeInserted(Model::TMenuTreeNode*, int) override { ++others; }
  void NodeChanged(Model::TMenuTreeNode*) override { ++others; }
  void NodeAboutToBeRemoved(Model::TMenuTreeNode*) override { ++others; }
};

struct ImportTest : ::testing::Test {
  void SetUp() override {
    // A document with something in it, to see whether a failed import touches it.
    Model::TMenuTreeNode* item = doc.Tree.AddChild(doc.Tree.Root(), "Keep me");
    doc.Tree.SetStyle(item, 4);
    doc.Options.CaptionWidth = 21;
    before = DescribeTree(doc.Tree);
    // Attached after the edits above, so both counters are still 0 when a test begins.
    doc.Tree.AddListener(&listener);
  }
  // The listener is declared after doc and therefore destroyed before it; detaching it here keeps
  // the tree from holding a pointer to a dead object.
  void TearDown() override { doc.Tree.RemoveListener(&listener); }

  // Catches only EFileError and what derives from it; an exception of another type escapes and
  // fails the test.
  std::string ImportError(const std::string& FileName) {
    try {
      MenuFileTest::ImportMenuFile(doc, FileName);
    } catch (const FileIO::EFileError& error) {
      return error.what();
    }
    return "(no error)";
  }

  void ExpectUntouched() {
    EXPECT_EQ(DescribeTree(doc.Tree), before);
    EXPECT_EQ(doc.Options.CaptionWidth, 21);
    // Counting notifications also reveals a change that was made and then undone, which the
    // comparisons above would miss.
    EXPECT_EQ(listener.resets + listener.others, 0);
  }

  TTempFolder folder;
  Model::TMenuDocument doc;
  std::string before;
  TResetCounter listener;
};

}  // namespace

TEST_F(ImportTest, TakesTheFilesTreeAndWidthInOneReset) {
  WriteBytes(folder / "menu.h",
             Fixture("worked_example.h") + "/*MENU  ST:2, PD:77, ID:08*/ \"Lost\", MENU_TEXT,\r\n");
  // The row added to the fixture names parent 77, which no row has. It is reported as skipped,
  // with its line number 51, and "Lost" does not appear in the tree.
  const std::vector<TSkippedRow> skipped = MenuFileTest::ImportMenuFile(doc, folder / "menu.h");
  EXPECT_EQ(DescribeTree(doc.Tree),
            "0|Main Menu|1|\n1|File|7|file\n2|Open|2|\n2|Exit|2|exit\n1|Sound|4|\n"
            "1|Mode|6|\n2|Fast|3|\n2|Slow|3|\n");
  EXPECT_EQ(doc.Options.CaptionWidth, 8);
  EXPECT_EQ(listener.resets, 1);
  EXPECT_EQ(listener.others, 0);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].Line, 51);
}

TEST_F(ImportTest, ReadsWhatExportWrote) {
  Model::TMenuDocument source;
  BuildRandomTree(source.Tree, 5, 250);
  MakeExportable(source.Tree);
  source.Options.CaptionWidth = 12;
  Document::Export(source, folder / "menu.h");
  MenuFileTest::ImportMenuFile(doc, folder / "menu.h");
  Document::Export(doc, folder / "again.h");
  // Equal bytes after export, import and export again show that the reading lost nothing the file
  // holds. The width has to come along too: doc starts with 21, and the file was written with 12.
  EXPECT_EQ(ReadBytes(folder / "again.h"), ReadBytes(folder / "menu.h"));
}

TEST_F(ImportTest, AFileThatCannotBeOpenedLeavesTheDocument) {
  EXPECT_EQ(ImportError(folder / "none.h"),
            "Cannot open file \"" + (folder / "none.h") + "\". No such file or directory");
  ExpectUntouched();
  fs::create_directory(folder / "dir.h");
  EXPECT_EQ(ImportError(folder / "dir.h"),
            "Cannot open file \"" + (folder / "dir.h") + "\". Is a directory");
  ExpectUntouched();
}

TEST_F(ImportTest, AFileTheUserMayNotReadLeavesTheDocument) {
#ifdef _WIN32
  GTEST_SKIP() << "needs fork and an unprivileged user";
#else
  // The other user must be able to pass through the folder, so that the refusal comes from the
  // file's own mode 0600.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const std::string target = folder / "secret.h";
  WriteBytes(target, Fixture("worked_example.h"));
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  const TChildResult result = RunInChild([&] {
    BecomeUnprivileged();
    MenuFileTest::ImportMenuFile(doc, target);
    return std::string("(no error)");
  });
  if (result.Status == kChildSkipped) GTEST_SKIP() << "cannot change to an unprivileged user";
  // An exception in the child arrives here as status 1 with its message as the text.
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Text, "Cannot open file \"" + target + "\". Permission denied");
#endif
}

TEST_F(ImportTest, AFileWithNothingOfAMenuIsRefused) {
  // The length 9 is given for the last text because it contains a zero byte, at which a plain C
  // string would end.
  for (const std::string& text : {std::string(), std::string("#define OTHER 1\r\nint x;\r\n"),
                                  std::string("\x01\xfe\0binary", 9)}) {
    WriteBytes(folder / "other.h", text);
    EXPECT_EQ(ImportError(folder / "other.h"),
              "\"" + (folder / "other.h") +
                  "\" holds no menu: it has no Menu table, no caption width line and no menu "
                  "row.\nNothing was imported.");
    ExpectUntouched();
  }
  // Any one sign of a menu file is enough: a table without rows is an empty menu.
  for (const std::string& text :
       {std::string("flash unsigned char  Menu[]={\r\nMENU_END\r\n};\r\n"),
        std::string("/*OPTION CPL:5*/\r\n")}) {
    WriteBytes(folder / "empty.h", text);
    MenuFileTest::ImportMenuFile(doc, folder / "empty.h");
    // Count includes the root, so 1 means that "Keep me" is gone and nothing took its place.
    EXPECT_EQ(doc.Tree.Count(), 1);
  }
}

TEST_F(ImportTest, NothingOfAMenuIsToldApartFromALineTheReaderRefuses) {
  WriteBytes(folder / "other.h", "int x;\r\n");
  EXPECT_THROW(ReadMenuFile(folder / "other.h", 16), ENoMenuError);
  WriteBytes(folder / "bad.h", "/*MENU  ST:q, PD:00, ID:01*/ \"A\", MENU_TEXT,\r\n");
  try {
    ReadMenuFile(folder / "bad.h", 16);
    ADD_FAILURE() << "no error";
  } catch (const ENoMenuError&) {
    ADD_FAILURE() << "a refused line taken for no menu";
  } catch (const EMenuFileError& error) {
    // The message joins the reason and the number of the line, counted from 1.
    EXPECT_STREQ(error.what(), "'q' is not a valid integer value\nLine 1 of the file.");
  }
}

TEST_F(ImportTest, TheOptionsTakeTheFilesWidthAndDialect) {
  Model::TMenuOptions options;
  options.CaptionWidth = 21;
  WriteBytes(folder / "c.h", Fixture("worked_example_c.h"));
  // The file states its own width, so 8 replaces both the 21 in the options and the 21 given to
  // the reader.
  Model::TMenuOptions after = OptionsAfterReading(options, ReadMenuFile(folder / "c.h", 21));
  EXPECT_EQ(after.CaptionWidth, 8);
  EXPECT_EQ(after.Dialect, Model::TMenuDialect::StandardC);
  // A file without the lines keeps the width it was read with and is flash.
  options.Dialect = Model::TMenuDialect::StandardC;
  WriteBytes(folder / "rows.h", "/*MENU  ST:2, PD:00, ID:01*/ \"A\", MENU_TEXT,\r\n");
  after = OptionsAfterReading(options, ReadMenuFile(folder / "rows.h", 21));
  EXPECT_EQ(after.CaptionWidth, 21);
  EXPECT_EQ(after.Dialect, Model::TMenuDialect::Flash);
}

TEST_F(ImportTest, AFailingLineLeavesTheDocument) {
  WriteBytes(folder / "menu.h",
             "/*OPTION CPL:4*/\r\n"
             "/*MENU  ST:2, PD:00, ID:01*/ \"Read\", MENU_TEXT,\r\n"
             "/*MENU  ST:2, PD:01, ID:02*/ \"Read\", MENU_TEXT,\r\n"
             "/*MENU  ST:2, PD:-1, ID:03*/ \"Bad\", MENU_TEXT,\r\n");
  EXPECT_EQ(ImportError(folder / "menu.h"), "Invalid index\nLine 4 of the file.");
  ExpectUntouched();
}
