/*
 * Builds small menu trees, exports them as header text and compares the result with a fixture or
 * with lines spelled out in the test. The text arrives either whole, for checks on exact bytes, or
 * split into lines, from which two helpers pick the Menu rows or the first line with a given
 * prefix. Tests on a bare TMenuTree must call AddRootNode before they build; those on the shared
 * fixture class start from its document's root. MenuIDs run level by level, so the expected
 * numbers depend on the order in which siblings are added.
 */
#include "menufile/menu_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/menu_document.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;
using Model::TMenuTree;
using Model::TMenuTreeNode;

namespace {

// Lines of the file from the one that opens the Menu table to the end of its rows.
std::vector<std::string> MenuRows(const std::vector<std::string>& Lines) {
  std::vector<std::string> rows;
  bool inTable = false;
  for (const std::string& line : Lines) {
    // Compares the whole line, so a row of kind MENU_END, which has a comment and caption before
    // it, does not end the search.
    if (line == "MENU_END") break;
    if (inTable && !line.empty()) rows.push_back(line);
    // Set after the push above, so the opening line is not itself taken for a row.
    if (line == "flash unsigned char  Menu[]={") inTable = true;
  }
  return rows;
}

// The first match wins, so a prefix must be long enough to single out its line. The "(none)"
// result makes a missing line fail the comparison with a readable text.
std::string LineStartingWith(const std::vector<std::string>& Lines, const std::string& Prefix) {
  for (const std::string& line : Lines) {
    if (line.compare(0, Prefix.size(), Prefix) == 0) return line;
  }
  return "(none)";
}

// GoogleTest constructs a new object for each test, so no items carry over from one to the next.
struct TDocumentFixture : ::testing::Test {
  TMenuTreeNode* Add(TMenuTreeNode* Parent, const std::string& Caption, int32_t Style,
                     const std::string& Define = "") {
    TMenuTreeNode* node = doc.Tree.AddChild(Parent, Caption);
    doc.Tree.SetStyle(node, Style);
    doc.Tree.SetDefine(node, Define);
    return node;
  }
  std::vector<std::string> Lines(int32_t Width) { return MenuFileTest::MenuLines(doc.Tree, Width); }

  Model::TMenuDocument doc;
  // Has to stay declared after doc: members are initialised in order of declaration, and this one
  // reads doc's tree.
  TMenuTreeNode* root = doc.Tree.Root();
};

}  // namespace

TEST(MenuWriter, WorkedExampleMatchesTheFixtureLineForLine) {
  TMenuTree tree;
  tree.AddRootNode();
  BuildWorkedExample(tree);
  const std::vector<std::string> lines = MenuFileTest::MenuLines(tree, 8);
  const std::vector<std::string> expected = SplitCrLf(Fixture("worked_example.h"));
  ASSERT_EQ(expected.size(), 50u);
  ASSERT_EQ(lines.size(), 50u);
  for (size_t i = 14; i < 50; ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(MenuWriter, WorkedExampleIsByteExactAfterTheBanner) {
  TMenuTree tree;
  tree.AddRootNode();
  BuildWorkedExample(tree);
  const std::string text = MenuFileTest::MenuText(tree, 8);
  const std::string fixture = Fixture("worked_example.h");
  // Lines 1, 2 and 4 are fixed; line 3 is ours, but always 39 characters.
  const size_t afterBanner = 4 * 41;
  // substr throws when its start lies past the end, so a text that is too short must stop the test
  // here.
  ASSERT_GE(text.size(), afterBanner);
  EXPECT_EQ(text.substr(0, 82), fixture.substr(0, 82));
  EXPECT_EQ(text.substr(82, 2), "/*");
  EXPECT_EQ(text.substr(82 + 37, 4), "*/\r\n");
  EXPECT_EQ(text.substr(123), fixture.substr(123));
  EXPECT_EQ(text, MenuFileTest::MenuText(tree, 8));
}

TEST_F(TDocumentFixture, RootAloneGivesEmptyBlocks) {
  const std::vector<std::string> lines = Lines(16);
  const std::vector<std::string> expectedTail = {
      "/*OPTION CPL:16*/",
      "#define CAPTION_LENGTH 16",
      " ",
      " ",
      "#define MENU_COUNT 0",
      "",
      "flash unsigned char  Menu[]={",
      "",
      "MENU_END",
      "};",
      "",
      "#define SUBMENUDEFINE_COUNT 0",
      "",
      "flash unsigned char SubMenuDefine[]={",
      "0",
      "};",
      "",
      "#define _MENU_INCLUDE",
      "void ExecuteMenu(unsigned char MenuID);",
      "#endif",
  };
  // Must stop the test on a mismatch, because the range below starts at begin() + 15. The root
  // gets no Menu row, and without children no SubMenuDefine row either, which leaves just the
  // closing 0 in that table.
  ASSERT_EQ(lines.size(), 15 + expectedTail.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 15, lines.end()), expectedTail);
  EXPECT_EQ(lines[14], "");
}

// With width 8, "Longer than eight" is cut to "Longer t" and "Short" gets three blanks. Leading
// blanks count as part of the caption and stay.
TEST_F(TDocumentFixture, CaptionsAreCutOrPaddedToTheWidth) {
  Add(root, "Exactly8", 2);
  Add(root, "Longer than eight", 2);
  Add(root, "Short", 2);
  Add(root, "", 2);
  Add(root, "  lead", 2);
  const std::vector<std::string> rows = MenuRows(Lines(8));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "/*MENU  ST:2, PD:00, ID:01*/ \"Exactly8\", MENU_TEXT,");
  EXPECT_EQ(rows[1], "/*MENU  ST:2, PD:00, ID:02*/ \"Longer t\", MENU_TEXT,");
  EXPECT_EQ(rows[2], "/*MENU  ST:2, PD:00, ID:03*/ \"Short   \", MENU_TEXT,");
  EXPECT_EQ(rows[3], "/*MENU  ST:2, PD:00, ID:04*/ \"        \", MENU_TEXT,");
  EXPECT_EQ(rows[4], "/*MENU  ST:2, PD:00, ID:05*/ \"  lead  \", MENU_TEXT,");
}

// Short rows and rows far longer than usual (wide captions, every byte escaped, long defines)
// come out alike: the caption escaped and padded to the width, then the kind and the define.
TEST_F(TDocumentFixture, RowsOfAnyLengthAreWrittenAlike) {
  // 156 bytes: three at the start, 150 control bytes and "end". Width 8 cuts it, while 160 and 400
  // pad it with 4 and 244 blanks.
  const std::string caption = "Q\"\\" + std::string(150, '\x01') + "end";
  const std::string define(120, 'd');
  Add(root, caption, 2, define);
  for (const int32_t width : {8, 160, 400}) {
    // The cut comes before the escaping, so the width counts caption bytes and an escape is never
    // split.
    const std::string cut = caption.substr(0, std::min<size_t>(caption.size(), width));
    std::string escaped;
    for (const char c : cut) {
      if (c == '"' || c == '\\') {
        escaped += std::string("\\") + c;
      } else if (c == '\x01') {
        // Three octal digits are the most an escape can take in C, so a digit following it in the
        // caption cannot be read into it.
        escaped += "\\001";
      } else {
        escaped += c;
      }
    }
    // Padding is reckoned from the unescaped length; using escaped.size() would make the
    // subtraction wrap around here at width 8 and 160.
    escaped.append(static_cast<size_t>(width) - cut.size(), ' ');
    EXPECT_EQ(MenuRows(Lines(width)),
              std::vector<std::string>{"/*MENU  ST:2, PD:00, ID:01*/ \"" + escaped +
                                       "\", MENU_TEXT,/*DEF " + define + "*/"})
        << "width " << width;
  }
}

TEST_F(TDocumentFixture, WidthZeroOrNegativeWritesEmptyCaptions) {
  Add(root, "Item", 2);
  // The number itself is written unchanged, minus sign included; only the captions treat it as no
  // room at all.
  for (const int32_t width : {0, -3}) {
    const std::vector<std::string> lines = Lines(width);
    const std::string w = std::to_string(width);
    EXPECT_EQ(LineStartingWith(lines, "/*OPTION"), "/*OPTION CPL:" + w + "*/");
    EXPECT_EQ(LineStartingWith(lines, "#define CAPTION_LENGTH"), "#define CAPTION_LENGTH " + w);
    EXPECT_EQ(MenuRows(lines),
              std::vector<std::string>{"/*MENU  ST:2, PD:00, ID:01*/ \"\", MENU_TEXT,"});
  }
}

// Having children turns an item into ST:7 with MENU_SUBITEM, whatever its style, except that a
// radio menu keeps ST:6. A 7 without children falls back to MENU_TEXT.
TEST_F(TDocumentFixture, KindAndRowStyleFollowChildrenAndStyle) {
  TMenuTreeNode* radioMenu = Add(root, "Radio", 6, "band");
  Add(radioMenu, "FM", 3);
  TMenuTreeNode* checkWithChild = Add(root, "Check", 4);
  Add(checkWithChild, "Inner", 2);
  Add(root, "Former", 7);  // a submenu whose children were moved away
  Add(root, "End", 0);
  Add(root, "Rooty", 1);
  Add(root, "Space", 5);
  const std::vector<std::string> lines = Lines(6);
  const std::vector<std::string> rows = MenuRows(lines);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], "/*MENU  ST:6, PD:00, ID:01*/ \"Radio \", MENU_RADIOMENU,/*DEF band*/");
  EXPECT_EQ(rows[1], "/*MENU  ST:7, PD:00, ID:02*/ \"Check \", MENU_SUBITEM+2,");
  EXPECT_EQ(rows[2], "/*MENU  ST:2, PD:00, ID:03*/ \"Former\", MENU_TEXT,");
  EXPECT_EQ(rows[3], "/*MENU  ST:0, PD:00, ID:04*/ \"End   \", MENU_END,");
  EXPECT_EQ(rows[4], "/*MENU  ST:1, PD:00, ID:05*/ \"Rooty \", MENU_ROOT,");
  EXPECT_EQ(rows[5], "/*MENU  ST:5, PD:00, ID:06*/ \"Space \", MENU_SPACE,");
  EXPECT_EQ(rows[6], "/*MENU  ST:3, PD:01, ID:07*/ \"FM    \", MENU_RADIO,");
  EXPECT_EQ(rows[7], "/*MENU  ST:2, PD:03, ID:08*/ \"Inner \", MENU_TEXT,");
  // The radio menu still has its SubMenuDefine row and its SD_ name.
  EXPECT_EQ(LineStartingWith(lines, "#define SD_BAND"), "#define SD_BAND    1");
  // The two numbers are the MenuID of the first child and the count of children: FM is row 7,
  // after the six items of the top level.
  EXPECT_EQ(LineStartingWith(lines, "/*SUBMENU of ID:01"), "/*SUBMENU of ID:01 */ 7, 1,");
  EXPECT_EQ(LineStartingWith(lines, "/*SUBMENU of ID:02"), "/*SUBMENU of ID:02 */ 8, 1,");
  // The root's own row counts as well: root, Radio and Check make 3. It is number 0, hence SD_BAND
  // 1 and MENU_SUBITEM+2 above.
  EXPECT_EQ(LineStartingWith(lines, "#define SUBMENUDEFINE_COUNT"),
            "#define SUBMENUDEFINE_COUNT 3");
}

// An unknown style becomes ST:2, or ST:7 once the item has children, as 1000 does here.
TEST_F(TDocumentFixture, StylesWithoutANameAreWrittenAsPlainItems) {
  Add(root, "Nine", 9);
  Add(root, "Minus", -1);
  TMenuTreeNode* parent = Add(root, "Big", 1000);
  Add(parent, "Child", 2);
  const std::vector<std::string> rows = MenuRows(Lines(5));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "/*MENU  ST:2, PD:00, ID:01*/ \"Nine \", MENU_TEXT,");
  EXPECT_EQ(rows[1], "/*MENU  ST:2, PD:00, ID:02*/ \"Minus\", MENU_TEXT,");
  EXPECT_EQ(rows[2], "/*MENU  ST:7, PD:00, ID:03*/ \"Big  \", MENU_SUBITEM+1,");
}

TEST_F(TDocumentFixture, DefinesAreTrimmedAndCapitalisedInNamesOnly) {
  Add(root, "A", 2);
  Add(root, "B", 2);
  Add(root, "C", 2);
  Add(root, "D", 2);
  TMenuTreeNode* e = Add(root, "E", 2, " exit ");
  Add(root, "F", 2, "   ");
  Add(root, "G", 2, "mixed_Case9\xe4");
  Add(e, "x", 2);
  const std::vector<std::string> lines = Lines(1);
  // MN_ names carry the MenuID, SD_ names the number of the SubMenuDefine row, so one define
  // yields 5 and 1.
  EXPECT_EQ(LineStartingWith(lines, "#define MN_EXIT"), "#define MN_EXIT    5");
  EXPECT_EQ(LineStartingWith(lines, "#define SD_EXIT"), "#define SD_EXIT    1");
  // The blanks in the prefix keep it from matching MN_EXIT. A define of blanks alone is still
  // written, with nothing behind MN_.
  EXPECT_EQ(LineStartingWith(lines, "#define MN_    "), "#define MN_    6");
  // Capitalising touches ASCII letters only; the byte 0xE4 passes through as it is.
  EXPECT_EQ(LineStartingWith(lines, "#define MN_MIXED"), "#define MN_MIXED_CASE9\xe4    7");
  // The row's DEF comment keeps the define exactly as entered, blanks included.
  EXPECT_EQ(MenuRows(lines)[4],
            "/*MENU  ST:7, PD:00, ID:05*/ \"E\", MENU_SUBITEM+1,/*DEF  exit */");
  EXPECT_EQ(MenuRows(lines)[5], "/*MENU  ST:2, PD:00, ID:06*/ \"F\", MENU_TEXT,/*DEF    */");
}

TEST_F(TDocumentFixture, ParentsAndRowNumbersOfThreeDigitsAreWrittenWhole) {
  TMenuTreeNode* parent = root;
  // Each item becomes the only child of the one before, so depth, MenuID and submenu number are
  // the same: n9 is ID:09 and MENU_SUBITEM+9.
  for (int i = 1; i <= 124; ++i) parent = Add(parent, "n" + std::to_string(i), 2);
  const std::vector<std::string> rows = MenuRows(Lines(4));
  ASSERT_EQ(rows.size(), 124u);
  EXPECT_EQ(rows[8], "/*MENU  ST:7, PD:08, ID:09*/ \"n9  \", MENU_SUBITEM+9,");
  // Numbers are padded to two digits but not cut to them.
  EXPECT_EQ(rows[123], "/*MENU  ST:2, PD:123, ID:124*/ \"n124\", MENU_TEXT,");
}

TEST(MenuWriter, ExportingTwiceGivesTheSameBytes) {
  TMenuTree tree;
  tree.AddRootNode();
  BuildRandomTree(tree, 7, 300);
  // Would fail if the first export altered the tree in a way that shows in the second.
  EXPECT_EQ(MenuFileTest::MenuText(tree, 12), MenuFileTest::MenuText(tree, 12));
}
