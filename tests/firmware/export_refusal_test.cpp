// Export refuses a menu that firmware would not compile into its tables: one message, and
// nothing written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/menu_export.h"
#include "menufile/export_check.h"
#include "menufile/menu_file_error.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using MenuFileTest::ReadBytes;
using MenuFileTest::TTempFolder;
using Model::TMenuDocument;
using Model::TMenuTreeNode;
namespace fs = std::filesystem;

namespace {

// One way to make the worked example unfit for export. Each case runs as its own test with a fresh
// document and folder.
struct Refusal {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  std::function<void(TMenuDocument&)> spoil;  // applied to the worked example
  // Matched as a substring, because one change can cause more than one problem and the message
  // then lists them all.
  const char* reason;                         // a piece of the message
};

void PrintTo(const Refusal& Case, std::ostream* Out) { *Out << Case.name; }

// Id is the node's index in the tree, which is not its MenuID: index 4 is "Sound" with MenuID 2,
// and index 2 is "Open" with MenuID 4. The reasons below quote MenuIDs.
TMenuTreeNode* At(TMenuDocument& Document, int Id) { return Document.Tree.NodeAtAbsoluteIndex(Id); }

class ExportRefusal : public ::testing::TestWithParam<Refusal> {
 protected:
  // The example must be built first, since the cases change nodes that exist only after that.
  void SetUp() override {
    MenuFileTest::BuildWorkedExampleDocument(document);
    GetParam().spoil(document);
  }

  // The message of the refused Export, or "(no error)".
  std::string ExportError(const std::string& File) {
    // Only EMenuFileError counts as a refusal; an exception of another type leaves this method and
    // fails the test.
    try {
      Document::Export(document, File);
    } catch (const MenuFile::EMenuFileError& error) {
      return error.what();
    }
    // Does not begin with kHead, so an Export that goes through fails the first expectation on the
    // message.
    return "(no error)";
  }

  TMenuDocument document;
  TTempFolder folder;
};

const std::string kHead =
    "Export refused: firmware would not compile this menu into the tables it shows.\n";

}  // namespace

// Exports the spoiled menu twice, once over a file that exists and once to a new path, since a
// refusal must neither change the one nor create the other.
TEST_P(ExportRefusal, NamesTheReasonAndWritesNothing) {
  const std::string existing = folder / "menu.h";
  MenuFileTest::WriteBytes(existing, "the firmware's current menu\r\n");
  const std::string message = ExportError(existing);
  EXPECT_THAT(message, ::testing::StartsWith(kHead));
  EXPECT_THAT(message, ::testing::HasSubstr(GetParam().reason));
  EXPECT_THAT(message, ::testing::EndsWith("\nNothing was written."));
  EXPECT_EQ(ReadBytes(existing), "the firmware's current menu\r\n");

  // The same text for another path shows that the message depends on the menu and not on the
  // target file.
  EXPECT_EQ(ExportError(folder / "new.h"), message);
  EXPECT_FALSE(fs::exists(folder / "new.h"));
  // Comparing the whole folder also catches a temporary file left behind by the refused Export.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"menu.h"});
}

// The table sizes in the reasons are rows * (width + 1) + 1. The example has 7 rows, so width 4680
// gives 7 * 4681 + 1 = 32768, one byte over the limit, and width 2000000000 gives 14000000008, a
// sum that does not fit in 32 bits. In NamesDifferingInCase both items have children, so they
// collide in the MN_ name and in the SD_ name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportRefusal,
    ::testing::Values(
        Refusal{"DefineWithABlank",
                [](TMenuDocument& d) { d.Tree.SetDefine(At(d, 4), "my sound"); },
                "\"Sound\" (MenuID 2): its define name \"MY SOUND\" holds a blank"},
        Refusal{"DefineWithADash", [](TMenuDocument& d) { d.Tree.SetDefine(At(d, 2), "op-en"); },
                "\"Open\" (MenuID 4): its define name \"OP-EN\" holds \"-\""},
        Refusal{"DefineEndingTheComment",
                [](TMenuDocument& d) { d.Tree.SetDefine(At(d, 2), "open*/"); },
                "its define holds \"*/\", which would end the comment that carries it"},
        Refusal{"NamesDifferingInCase",
                [](TMenuDocument& d) { d.Tree.SetDefine(At(d, 5), "File"); },
                "\"Mode\" (MenuID 3): its define writes the name MN_FILE, as does \"File\" "
                "(MenuID 1); its define writes the name SD_FILE, as does \"File\" (MenuID 1)."},
        Refusal{"MenuTableBeyondWhatACompilerTakes",
                [](TMenuDocument& d) { d.Options.CaptionWidth = 4680; },
                "The menu: its Menu table takes 32768 bytes (7 rows of 4680 caption bytes and a "
                "kind byte, then MENU_END), but a table holds at most 32767 bytes."},
        Refusal{"NegativeCaptionWidth", [](TMenuDocument& d) { d.Options.CaptionWidth = -5; },
                "The menu: its caption width is -5, but firmware steps through the Menu table "
                "by CAPTION_LENGTH + 1 bytes, so the width must be 1 or more."},
        Refusal{"NegativeCaptionWidthInStandardC",
                [](TMenuDocument& d) {
                  // The width rule holds in both dialects, so this repeats the case above with the
                  // other one.
                  d.Options.CaptionWidth = -1;
                  d.SetDialect(Model::TMenuDialect::StandardC);
                },
                "The menu: its caption width is -1, but firmware"},
        Refusal{"HugeCaptionWidth", [](TMenuDocument& d) { d.Options.CaptionWidth = 2000000000; },
                "The menu: its Menu table takes 14000000008 bytes"},
        Refusal{"TooManyRows",
                [](TMenuDocument& d) {
                  // 7 rows and 249 new ones make 256, one too many. Index 4 keeps meaning "Sound"
                  // while the loop runs, because new children come after their parent.
                  for (int i = 0; i < 249; ++i) d.Tree.AddChild(At(d, 4), "x");
                },
                "The menu: it has 256 rows, but a MenuID is one byte: at most 255 rows."},
        Refusal{"TooManyChildren",
                [](TMenuDocument& d) {
                  // "Sound" has no children before this. The menu also gets 263 rows, so the row
                  // limit is broken too, but only the child count is looked for here.
                  for (int i = 0; i < 256; ++i) d.Tree.AddChild(At(d, 4), "x");
                },
                "\"Sound\" (MenuID 2): it has 256 children, but a child count is one byte: at most "
                "255."},
        Refusal{"SubmenuKindBeyondOneByte",
                [](TMenuDocument& d) {
                  // Builds a chain, each new node the child of the one before. The 7 + 248 = 255
                  // rows are still allowed, so the kind is what breaks the limit. The root, "File"
                  // and "Mode" are pairs 0 to 2 and this node is pair 3, so the node with MenuID
                  // 254 is pair 250, and 6 + 250 = 256.
                  TMenuTreeNode* node = At(d, 7);
                  for (int i = 0; i < 248; ++i) node = d.Tree.AddChild(node, "n");
                },
                "\"n\" (MenuID 254): its submenu kind MENU_SUBITEM+250 is 256, but a kind is one "
                "byte: at most 255."},
        Refusal{"RootStyleBelowTheRoot",
                [](TMenuDocument& d) { d.Tree.SetStyle(At(d, 6), Model::MENU_ROOT); },
                "\"Fast\" (MenuID 6): its style MENU_ROOT belongs to the root"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the whole message, so an extra, absent or reordered line fails. Two items that share a
// name are both listed, each pointing to the other.
TEST(ExportRefusalMessage, ListsEveryOffendingItemInOneMessage) {
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  document.Tree.SetDefine(document.Tree.NodeAtAbsoluteIndex(2), "exit");
  document.Tree.SetDefine(document.Tree.NodeAtAbsoluteIndex(6), "go fast");
  const TTempFolder folder;
  try {
    Document::Export(document, folder / "menu.h");
    // Reached only if Export did not throw; without it the test would then pass without checking
    // anything.
    ADD_FAILURE() << "Export went ahead";
  } catch (const MenuFile::EMenuFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              kHead +
                  "\"Open\" (MenuID 4): its define writes the name MN_EXIT, as does \"Exit\" "
                  "(MenuID 5).\n"
                  "\"Exit\" (MenuID 5): its define writes the name MN_EXIT, as does \"Open\" "
                  "(MenuID 4).\n"
                  "\"Fast\" (MenuID 6): its define name \"GO FAST\" holds a blank, but a C name "
                  "holds only letters, digits and underscores.\n"
                  "Nothing was written.");
  }
}

// A long list is cut after 20 problems. The menu and the root take two of them, which leaves the
// items 1 to 18, and 302 - 20 = 282 are only counted.
TEST(ExportRefusalMessage, ListsTheFirstProblemsAndCountsTheRest) {
  TMenuDocument document;
  for (int i = 0; i < 300; ++i)
    document.Tree.SetDefine(document.Tree.AddChild(document.Tree.Root(), "x"), "a b");
  // At width 16 the table takes 300 * 17 + 1 = 5101 bytes, so its size adds no problem to the
  // count.
  const std::vector<MenuFile::TExportProblem> problems =
      MenuFileTest::ExportProblems(document.Tree, 16);
  ASSERT_EQ(problems.size(), 302u);  // the menu's rows, the root's children, every item
  const std::string message = MenuFile::ExportRefusalMessage(problems, Model::TCharset::Latin1);
  EXPECT_NE(message.find("\n\"x\" (MenuID 18): its define name \"A B\" holds a blank"),
            std::string::npos);
  EXPECT_EQ(message.find("(MenuID 19)"), std::string::npos);
  EXPECT_THAT(message,
              ::testing::EndsWith("\n282 more items have problems too.\nNothing was written."));
  // One line break ends the heading, 20 end the listed problems and one ends the line with the
  // count; the last line has none.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1 + 20 + 1);
}

TEST(ExportCaptionWidth, TheWidestTableThatCompilesIsWritten) {
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  document.Options.CaptionWidth = 4679;  // 7 rows of 4680 bytes and MENU_END: 32767
  // The next width would add a byte to each of the 7 rows and bring the table to 32768 bytes, the
  // case refused above.
  EXPECT_TRUE(MenuFileTest::ExportProblems(document.Tree, 4679).empty());

  // Without rows the table is MENU_END alone, but the width must still leave room for the
  // first row the menu gets, as a table and as a display line.
  TMenuDocument rootOnly;
  // A first row would take 32766 bytes and MENU_END one more, which is exactly 32767. One more
  // caption byte goes over that, so 32766 is refused although the menu has no rows yet.
  rootOnly.Options.CaptionWidth = 32765;
  const TTempFolder folder;
  const std::string path = folder / "menu.h";
  Document::Export(rootOnly, path);
  EXPECT_THAT(ReadBytes(path), ::testing::HasSubstr("#define CAPTION_LENGTH 32765\r\n"));
  rootOnly.Options.CaptionWidth = 32766;
  EXPECT_THROW(Document::Export(rootOnly, folder / "wide.h"), MenuFile::EMenuFileError);
  EXPECT_FALSE(std::filesystem::exists(folder / "wide.h"));
}
