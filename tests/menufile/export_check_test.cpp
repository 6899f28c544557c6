/*
 * Checks which menus an export turns down and the exact words it uses. Two table-driven suites
 * feed whole trees through RefusalOf, one with altered define names on the worked example and one
 * with trees built around the one-byte limits, and compare the complete message, so order and
 * punctuation count. Further tests look at a single item's define or at the caption width alone,
 * where the result is a list of reasons without the surrounding message. One randomised test ties
 * both routes together by requiring the whole-menu check and the single-item check to agree on
 * every node.
 */
#include "menufile/export_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>

#include "model/menu_document.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using Model::TMenuDocument;
using Model::TMenuTreeNode;

namespace {

// Absolute indices in the worked example.
constexpr int kFile = 1, kOpen = 2, kExit = 3, kSound = 4, kMode = 5;

// Gives "" when the check finds nothing, so an accepted menu and a refused one can be compared
// through the same string. The width is fixed at 16 and the character set at Latin-1, which keeps
// both out of the cases below.
std::string RefusalOf(const Model::TMenuTree& Tree) {
  const auto problems = MenuFileTest::ExportProblems(Tree, 16);
  return problems.empty() ? "" : ExportRefusalMessage(problems, Model::TCharset::Latin1);
}

// Every refusal is kHead, then one line per item or menu with its reasons joined by "; ", then
// kTail. The newline closing kHead and the one opening kTail belong to the frame, so a case's own
// text neither starts nor ends with one.
const std::string kHead =
    "Export refused: firmware would not compile this menu into the tables it shows.\n";
const std::string kTail = "\nNothing was written.";

struct DefineCase {
  // Also becomes the last part of the test's name, so it must be unique in its suite and hold only
  // characters GoogleTest accepts there, such as letters and digits.
  const char* name;
  std::vector<std::pair<int, std::string>> defines;  // (ID, Define) set on the worked example
  std::string refusal;                               // "" when the export may go ahead
};

// Shows the case by its name in test listings.
void PrintTo(const DefineCase& Case, std::ostream* Out) { *Out << Case.name; }

class ExportCheckDefines : public ::testing::TestWithParam<DefineCase> {};

}  // namespace

// Defines are set one after another on a fresh worked example, and the check runs once after the
// last, so a case may pass through clashing states on the way.
TEST_P(ExportCheckDefines, RefuseExactlyTheNamesThatBreakTheHeader) {
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  for (const auto& [id, define] : GetParam().defines) {
    document.Tree.SetDefine(document.Tree.NodeAtAbsoluteIndex(id), define);
  }
  EXPECT_EQ(RefusalOf(document.Tree), GetParam().refusal);
}

// Cases pick items by absolute index, which runs depth first, while messages give the MenuID,
// which numbers a whole level before the next: Open is index 2 but MenuID 4. Names are trimmed and
// upper-cased before comparing, so " FILE" and "file " both meet File's own MN_FILE. An item with
// children also writes an SD_ name, which is why File and Mode clash twice and the childless Sound
// only once. A define of blanks writes the bare MN_, harmless for one item but a clash for two.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCheckDefines,
    ::testing::Values(
        DefineCase{"WorkedExampleIsFine", {}, ""},
        DefineCase{"BlanksAroundLowerCaseAndDigitsAreFine",
                   {{kOpen, " open_2 "}, {kSound, "_9snd"}, {kMode, "  "}},
                   ""},
        DefineCase{
            "Blank",
            {{kFile, "my file"}},
            kHead +
                "\"File\" (MenuID 1): its define name \"MY FILE\" holds a blank, but a C name "
                "holds only letters, digits and underscores." +
                kTail},
        DefineCase{"DashAndControlByte",
                   {{kSound, "a-b\tc-d"}},
                   kHead +
                       "\"Sound\" (MenuID 2): its define name \"A-B\tC-D\" holds \"-\" and byte "
                       "0x09, but a C name holds only letters, digits and underscores." +
                       kTail},
        DefineCase{"CommentEnd",
                   {{kOpen, "x*/y"}},
                   kHead +
                       "\"Open\" (MenuID 4): its define name \"X*/Y\" holds \"*\" and \"/\", but a "
                       "C name holds only letters, digits and underscores; its define holds "
                       "\"*/\", which would end the comment that carries it." +
                       kTail},
        DefineCase{
            "NamesDifferingInCase",
            {{kOpen, "Exit"}},
            kHead +
                "\"Open\" (MenuID 4): its define writes the name MN_EXIT, as does \"Exit\" "
                "(MenuID 5).\n\"Exit\" (MenuID 5): its define writes the name MN_EXIT, as does "
                "\"Open\" (MenuID 4)." +
                kTail},
        DefineCase{
            "SubmenusSharingANameClashTwice",
            {{kMode, " FILE"}, {kSound, "file "}},
            kHead +
                "\"File\" (MenuID 1): its define writes the name MN_FILE, as do \"Sound\" "
                "(MenuID 2) and \"Mode\" (MenuID 3); its define writes the name SD_FILE, as "
                "does \"Mode\" (MenuID 3).\n"
                "\"Sound\" (MenuID 2): its define writes the name MN_FILE, as do \"File\" "
                "(MenuID 1) and \"Mode\" (MenuID 3).\n"
                "\"Mode\" (MenuID 3): its define writes the name MN_FILE, as do \"File\" "
                "(MenuID 1) and \"Sound\" (MenuID 2); its define writes the name SD_FILE, as "
                "does \"File\" (MenuID 1)." +
                kTail},
        DefineCase{
            "TwoBlankDefinesBothWriteTheBareName",
            {{kOpen, " "}, {kSound, "   "}},
            kHead +
                "\"Open\" (MenuID 4): its define writes the name MN_, as does \"Sound\" (MenuID "
                "2).\n\"Sound\" (MenuID 2): its define writes the name MN_, as does \"Open\" "
                "(MenuID 4)." +
                kTail}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportCheck, TheRootsDefineIsNeverWritten) {
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  // File already writes MN_FILE and SD_FILE, so this define would clash with it if the root's were
  // counted.
  document.Tree.SetDefine(document.Tree.Root(), "file");
  EXPECT_EQ(RefusalOf(document.Tree), "");
}

namespace {

struct LimitCase {
  const char* name;
  // Receives a tree that holds the root alone and adds the rows that reach or pass a limit.
  std::function<void(Model::TMenuTree&)> build;
  std::string refusal;
};

// Shows the case by its name in test listings.
void PrintTo(const LimitCase& Case, std::ostream* Out) { *Out << Case.name; }

class ExportCheckLimits : public ::testing::TestWithParam<LimitCase> {};

// The new items share one caption and get no define of their own here; the cases using this count
// rows and children only.
void AddChildren(Model::TMenuTree& Tree, TMenuTreeNode* Parent, int Count) {
  for (int i = 0; i < Count; ++i) Tree.SetStyle(Tree.AddChild(Parent, "c"), 2);
}

// A chain of Length items, each the only child of the one before, named by their depth.
void AddChain(Model::TMenuTree& Tree, int Length, int32_t Style) {
  // Each pass moves node down to the item just added, so item i sits at depth i and, with one item
  // per level, also has MenuID i. The last item has no child and therefore writes no submenu kind.
  TMenuTreeNode* node = Tree.Root();
  for (int i = 1; i <= Length; ++i) {
    node = Tree.AddChild(node, "n" + std::to_string(i));
    Tree.SetStyle(node, Style);
  }
}

}  // namespace

// The root must exist before build runs, because the builders hang their items under Root(). It
// counts neither as a row nor towards the submenu kinds.
TEST_P(ExportCheckLimits, RefuseFiguresBeyondOneByte) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  GetParam().build(tree);
  EXPECT_EQ(RefusalOf(tree), GetParam().refusal);
}

// The pairs sit on either side of 255. A submenu's kind is MENU_SUBITEM plus its MenuID, and 250
// giving 256 puts MENU_SUBITEM at 6. In a chain of 250 the last parent is n249, so its kind is 249
// + 6 = 255 and passes. In a chain of 252 the parents n250 and n251 reach 256 and 257, while n252
// is a leaf and stays out of the message. The same chain in style 6 passes because radio menus
// write no such kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCheckLimits,
    ::testing::Values(
        LimitCase{"RowsAndChildrenAt255",
                  [](Model::TMenuTree& t) { AddChildren(t, t.Root(), 255); }, ""},
        LimitCase{"RowsAndChildrenAt256",
                  [](Model::TMenuTree& t) { AddChildren(t, t.Root(), 256); },
                  kHead +
                      "The menu: it has 256 rows, but a MenuID is one byte: at most 255 rows.\n"
                      "\"Main Menu\" (MenuID 0): it has 256 children, but a child count is one "
                      "byte: at most 255." +
                      kTail},
        LimitCase{"RowsAt256InSmallGroups",
                  [](Model::TMenuTree& t) {
                    // 128 groups with one child each make 256 rows, yet no item has more than 128
                    // children, so the row limit is the only one broken.
                    for (int i = 0; i < 128; ++i) AddChildren(t, t.AddChild(t.Root(), "g"), 1);
                  },
                  kHead + "The menu: it has 256 rows, but a MenuID is one byte: at most 255 rows." +
                      kTail},
        LimitCase{"SubmenuKindAt255", [](Model::TMenuTree& t) { AddChain(t, 250, 2); }, ""},
        LimitCase{"SubmenuKindAt256And257", [](Model::TMenuTree& t) { AddChain(t, 252, 7); },
                  kHead +
                      "\"n250\" (MenuID 250): its submenu kind MENU_SUBITEM+250 is 256, but a kind "
                      "is one byte: at most 255.\n"
                      "\"n251\" (MenuID 251): its submenu kind MENU_SUBITEM+251 is 257, but a kind "
                      "is one byte: at most 255." +
                      kTail},
        LimitCase{"RadioMenusWriteNoSubmenuKind", [](Model::TMenuTree& t) { AddChain(t, 252, 6); },
                  ""},
        LimitCase{"RootStyleBelowTheRoot",
                  [](Model::TMenuTree& t) {
                    t.SetStyle(t.AddChild(t.Root(), "Odd"), 1);
                    // Parent carries the same style as Odd but has a child, and the expected text
                    // leaves it out: the style is refused only on an item without children.
                    TMenuTreeNode* parent = t.AddChild(t.Root(), "Parent");
                    t.SetStyle(parent, 1);
                    AddChildren(t, parent, 1);
                  },
                  kHead +
                      "\"Odd\" (MenuID 1): its style MENU_ROOT belongs to the root, and the header "
                      "defines no such kind." +
                      kTail}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefineProblems, NameTheCellsReasonsAsTheUserTypes) {
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Model::TMenuTree& tree = document.Tree;
  TMenuTreeNode* open = tree.NodeAtAbsoluteIndex(kOpen);
  EXPECT_THAT(MenuFileTest::FreshDefineProblems(tree, *open), ::testing::IsEmpty());

  // Whole names are compared, so the half-typed EXI does not clash with EXIT.
  tree.SetDefine(open, "EXI");
  EXPECT_THAT(MenuFileTest::FreshDefineProblems(tree, *open), ::testing::IsEmpty());
  tree.SetDefine(open, "EXIT");
  EXPECT_THAT(
      MenuFileTest::FreshDefineProblems(tree, *open),
      ::testing::ElementsAre("its define writes the name MN_EXIT, as does \"Exit\" (MenuID 5)"));
  // A clash shows on both items, so the untouched Exit now has a reason too.
  EXPECT_THAT(
      MenuFileTest::FreshDefineProblems(tree, *tree.NodeAtAbsoluteIndex(kExit)),
      ::testing::ElementsAre("its define writes the name MN_EXIT, as does \"Open\" (MenuID 4)"));
  // The inner blank makes the name differ from EXIT, so the clash is gone and the blank is the
  // single reason left.
  tree.SetDefine(open, "EXIT 2");
  EXPECT_THAT(MenuFileTest::FreshDefineProblems(tree, *open),
              ::testing::ElementsAre(::testing::HasSubstr("holds a blank")));
  EXPECT_THAT(MenuFileTest::FreshDefineProblems(tree, *tree.Root()), ::testing::IsEmpty());
}

TEST(ExportCheck, ANameSharedByManyItemsNamesFourOthersAndCountsTheRest) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  for (int i = 1; i <= 7; ++i)
    tree.SetDefine(tree.AddChild(tree.Root(), "i" + std::to_string(i)), "x");
  const auto problems = MenuFileTest::ExportProblems(tree, 16);
  // Stops the test here on a wrong count, since problems[2] below would otherwise read past the
  // end. Seven problems for seven items also means none is about the menu as a whole, so index 2
  // is i3. Its name is shared by six others: four are listed and 6 - 4 = 2 are counted.
  ASSERT_EQ(problems.size(), 7u);
  EXPECT_THAT(problems[2].Reasons,
              ::testing::ElementsAre("its define writes the name MN_X, as do \"i1\" (MenuID 1), "
                                     "\"i2\" (MenuID 2), \"i4\" (MenuID 4), \"i5\" (MenuID 5) "
                                     "and 2 more items"));
}

TEST(ExportCheck, FindsTheSameClashesAsTheCheckOfOneItem) {
  // Short defines from a few letters and blanks, so that many items share a name, some only
  // after trimming and upper-casing; the single-item check scans the whole tree for its name.
  const std::vector<std::string> defines = {"a", "A", " a ", "b", "ab", "aB ", "c", "", ""};
  // A fixed seed, with the raw output reduced by %, gives the same trees on every platform; the
  // standard's distributions would not promise that.
  std::mt19937 engine(5);
  for (int round = 0; round < 50; ++round) {
    Model::TMenuTree tree;
    tree.AddRootNode();
    std::vector<TMenuTreeNode*> nodes{tree.Root()};
    for (int i = 0; i < 40; ++i) {
      // The parent is any earlier node, the root included, so clashes arise across different
      // depths and branches. Forty items stay far below the one-byte limits, so the reasons found
      // are about defines alone.
      TMenuTreeNode* node = tree.AddChild(nodes[engine() % nodes.size()], "n");
      tree.SetDefine(node, defines[engine() % defines.size()]);
      nodes.push_back(node);
    }
    std::map<const TMenuTreeNode*, std::vector<std::string>> reasons;
    for (const TExportProblem& problem : MenuFileTest::ExportProblems(tree, 16)) {
      // A problem without a Node is about the menu as a whole and has no counterpart in the
      // single-item check.
      if (problem.Node) reasons[problem.Node] = problem.Reasons;
    }
    for (const TMenuTreeNode* node : nodes) {
      // For a node the whole check did not report, reasons[node] creates an empty list, so the
      // single-item check must find nothing there either.
      ASSERT_EQ(reasons[node], MenuFileTest::FreshDefineProblems(tree, *node)) << "round " << round;
    }
  }
}

TEST(CaptionWidthProblems, NameTheCellsReasonsAsTheUserTypes) {
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  const Model::TMenuTree& tree = document.Tree;
  // 4679 is the widest the example allows: its seven rows take 7 x 4680 bytes, and the closing
  // MENU_END one more, 32761 in all.
  for (const int32_t fine : {1, 16, 4679}) {
    EXPECT_THAT(CaptionWidthProblems(tree, fine), ::testing::IsEmpty()) << fine;
  }
  // No caption can be shown in a width of 0.
  EXPECT_THAT(CaptionWidthProblems(tree, 0),
              ::testing::ElementsAre("its caption width is 0, so no caption can be shown: the "
                                     "width must be 1 or more"));
  // At -1 the step of CAPTION_LENGTH + 1 would be 0, and firmware would never leave the first row.
  EXPECT_THAT(CaptionWidthProblems(tree, -1),
              ::testing::ElementsAre("its caption width is -1, but firmware steps through the "
                                     "Menu table by CAPTION_LENGTH + 1 bytes, so the width must "
                                     "be 1 or more"));
  // One column more gives 7 x 4681 + 1 = 32768 bytes, one past the largest table accepted.
  EXPECT_THAT(CaptionWidthProblems(tree, 4680),
              ::testing::ElementsAre(::testing::StartsWith("its Menu table takes 32768 bytes")));
  // Without rows the table is MENU_END alone; a negative width is still refused, and so is a
  // width that leaves no room for the first row added.
  Model::TMenuTree rootOnly;
  // Room is kept for one row: width 32765 needs 32766 + 1 = 32767 bytes and fits, while 32766
  // needs 32768.
  rootOnly.AddRootNode();
  EXPECT_THAT(CaptionWidthProblems(rootOnly, 32765), ::testing::IsEmpty());
  // 2147483647 is the largest int32_t, so adding 1 to it in 32 bits would overflow; the check has
  // to reach its answer without doing that.
  for (const int32_t tooWide : {32766, 2000000000, 2147483647}) {
    EXPECT_THAT(CaptionWidthProblems(rootOnly, tooWide),
                ::testing::ElementsAre(::testing::HasSubstr("leaves no room")))
        << tooWide;
  }
  // Exactly one reason: a negative width is not also measured against the table size.
  EXPECT_THAT(CaptionWidthProblems(rootOnly, -3), ::testing::SizeIs(1));
}
