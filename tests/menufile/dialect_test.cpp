// The standard-C dialect: how its rows are written, and that Import reads both dialects back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "model/menu_styles.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;
using Model::TMenuDialect;

namespace {

// The Menu row written for one item with Caption at Width in the standard-C dialect.
std::string StandardRow(const std::string& Caption, int32_t Width) {
  Model::TMenuTree tree;
  Model::TMenuTreeNode* node = tree.AddChild(tree.AddRootNode(), Caption);
  tree.SetStyle(node, Model::MENU_TEXT);
  for (const std::string& line : MenuFileTest::MenuLines(tree, Width, TMenuDialect::StandardC)) {
    // With a start position of 0, rfind matches at the beginning of the line or not at all. The
    // menu has a single item, so the first such line is its row.
    if (line.rfind("/*MENU", 0) == 0) return line;
  }
  // Text that no case expects, so a missing row fails the comparison and is easy to read.
  return "(no row)";
}

std::string Bytes(std::initializer_list<int> Values) {
  std::string bytes;
  for (const int v : Values) bytes += static_cast<char>(v);
  return bytes;
}

}  // namespace

// The comment and the constants escape differently: an apostrophe only in its constant, a double
// quote only in the comment, and byte 0xE9 as \351 in one and 0xE9 in the other. Padding gets
// constants too, so "Ab" at width 3 ends in ' '. In the comment a slash becomes \057 when it
// stands next to a star, and stays in a/b.
TEST(StandardCDialect, WritesEachCaptionByteAsAConstantAfterTheQuotedCaption) {
  const std::string head = "/*MENU  ST:2, PD:00, ID:01*/ ";
  const struct {
    std::string caption;
    int32_t width;
    std::string rest;
  } cases[] = {
      {"Ab", 3, "/*\"Ab \"*/ 'A','b',' ', MENU_TEXT,"},
      {"Long", 2, "/*\"Lo\"*/ 'L','o', MENU_TEXT,"},
      {"Gone", 0, "/*\"\"*/ MENU_TEXT,"},
      {"it's C:\\", 8, "/*\"it's C:\\\\\"*/ 'i','t','\\'','s',' ','C',':','\\\\', MENU_TEXT,"},
      {"\"q\"", 3, "/*\"\\\"q\\\"\"*/ '\"','q','\"', MENU_TEXT,"},
      {Bytes({0xE9, 0x01, 0x7F, 0x80}), 4,
       "/*\"\\351\\001\\177\\200\"*/ 0xE9,0x01,0x7F,0x80, MENU_TEXT,"},
      // Neither "*/" nor "/*" survives inside the caption's comment.
      {"a*/b/*c", 7, "/*\"a*\\057b\\057*c\"*/ 'a','*','/','b','/','*','c', MENU_TEXT,"},
      {"*/*/", 4, "/*\"*\\057*\\057\"*/ '*','/','*','/', MENU_TEXT,"},
      {"a/b", 3, "/*\"a/b\"*/ 'a','/','b', MENU_TEXT,"},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardRow(c.caption, c.width), head + c.rest);
}

TEST(StandardCDialect, IsPlainAsciiAndReadsBackEveryCaptionByte) {
  // Every byte from 1 to 255 in captions, with a digit after the bytes above 127 so that an
  // escape of fewer than three digits would take it in.
  Model::TMenuTree tree;
  Model::TMenuTreeNode* root = tree.AddRootNode();
  // Byte 0xB0 is octal 260. The C after it is a hex digit, which C would read as part of a hex
  // escape.
  std::vector<std::string> captions = {"25" + Bytes({0xB0}) + "C", Bytes({0xFF, '7', 0x80, '0'})};
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // Cuts the 255 bytes into seven captions, the last with 15 of them. The added x makes the
  // longest 41 bytes, which is the width written below, so nothing is cut.
  for (size_t at = 0; at < all.size(); at += 40) captions.push_back(all.substr(at, 40) + "x");
  for (const std::string& caption : captions) {
    tree.SetStyle(tree.AddChild(root, caption), Model::MENU_TEXT);
  }
  const std::string text = MenuText(tree, 41, TMenuDialect::StandardC);
  // The cast matters where char is signed: a high byte would be negative there and pass as below
  // 0x80.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                          [](char C) { return static_cast<unsigned char>(C) < 0x80; }));
  EXPECT_NE(text.find("/*\"25\\260C"), std::string::npos);
  const TParsedMenu parsed = ParseMenuText(text, 16);
  ASSERT_EQ(parsed.Tree->Count(), static_cast<int>(captions.size()) + 1);
  for (size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(parsed.Tree->Root()->Child(static_cast<int>(i))->Caption(), captions[i]) << i;
  }
  // The flash dialect keeps the bytes as they are.
  const std::string flash = MenuText(tree, 41, TMenuDialect::Flash);
  EXPECT_NE(flash.find("\"25" + Bytes({0xB0}) + "C"), std::string::npos);
}

TEST(StandardCDialect, WorkedExampleMatchesItsFixtureAndDiffersFromFlashOnlyWhereItMust) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  BuildWorkedExample(tree);
  // Both dialects are held to their fixtures byte for byte, which also fixes the order of the
  // lines; the loop below only looks for each line somewhere in the other file.
  const std::string standard = MenuFileTest::MenuText(tree, 8, TMenuDialect::StandardC);
  EXPECT_EQ(standard, Fixture("worked_example_c.h"));
  EXPECT_EQ(MenuFileTest::MenuText(tree, 8, TMenuDialect::Flash), Fixture("worked_example.h"));
  // Every line of the flash file that names neither a table nor a caption stays.
  const std::vector<std::string> flash = SplitCrLf(Fixture("worked_example.h"));
  const std::vector<std::string> lines = SplitCrLf(standard);
  for (const std::string& line : flash) {
    // Lines with a quote hold captions and lines with "flash" declare tables; these are the ones
    // that may differ.
    if (line.find('"') != std::string::npos || line.find("flash") != std::string::npos) continue;
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST(StandardCDialect, SubmenuKindsAboveOneSignedByteAreCast) {
  Model::TMenuTree tree;
  Model::TMenuTreeNode* node = tree.AddRootNode();
  // The chain goes on past item 122, because a row is written as a submenu only if its item has a
  // child.
  for (int i = 0; i < 124; ++i) node = tree.AddChild(node, "n");
  const std::vector<std::string> lines = MenuFileTest::MenuLines(tree, 1, TMenuDialect::StandardC);
  auto rowWith = [&lines](const std::string& Id) {
    for (const std::string& line : lines) {
      if (line.find("ID:" + Id + "*/") != std::string::npos) return line;
    }
    return std::string("(none)");
  };
  // In a chain, row n opens pair n: kind 6 + 121 is the last below 128.
  EXPECT_EQ(rowWith("121"), "/*MENU  ST:7, PD:120, ID:121*/ /*\"n\"*/ 'n', MENU_SUBITEM+121,");
  EXPECT_EQ(rowWith("122"),
            "/*MENU  ST:7, PD:121, ID:122*/ /*\"n\"*/ 'n', (unsigned char)(MENU_SUBITEM+122),");
  // The flash dialect is written as it always was.
  EXPECT_NE(MenuFileTest::MenuText(tree, 1).find("\"n\", MENU_SUBITEM+122,"), std::string::npos);
}

TEST(StandardCDialect, WriteReadWriteGivesIdenticalBytesInEachDialect) {
  const int32_t widths[] = {-2, 0, 1, 5, 16, 40};
  for (const TMenuDialect dialect : Model::kDialects) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      // Walks through all six widths as the seed grows, and the tree sizes vary with it: seed 1
      // asks for 7, seed 28 for 196 and seed 29 for 3.
      const int32_t width = widths[seed % 6];
      Model::TMenuTree tree;
      tree.AddRootNode();
      BuildRandomTree(tree, seed, static_cast<int>(seed * 7 % 200));
      const std::string first = MenuFileTest::MenuText(tree, width, dialect);
      const TParsedMenu parsed = ParseMenuText(first, 16);
      EXPECT_TRUE(parsed.Skipped.empty()) << "seed " << seed;
      EXPECT_EQ(parsed.Dialect, dialect);
      // Compares bytes and not trees, since a narrow width cuts captions for good. Width and
      // dialect come from the parsed file, so the reader must recover both for the second text to
      // match.
      EXPECT_EQ(MenuFileTest::MenuText(*parsed.Tree, parsed.CaptionWidth, parsed.Dialect), first)
          << "seed " << seed;
    }
  }
}

TEST(StandardCDialect, BothDialectsReadIntoTheSameTree) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  BuildRandomTree(tree, 17, 120);
  const TParsedMenu flash =
      ParseMenuText(MenuFileTest::MenuText(tree, 12, TMenuDialect::Flash), 16);
  const TParsedMenu standard =
      ParseMenuText(MenuFileTest::MenuText(tree, 12, TMenuDialect::StandardC), 16);
  // The two trees are compared with each other and not with the one written, whose captions may be
  // longer than 12 bytes. Both files cut them at the same width.
  EXPECT_EQ(DescribeTree(*standard.Tree), DescribeTree(*flash.Tree));
  EXPECT_EQ(flash.Dialect, TMenuDialect::Flash);
  EXPECT_EQ(standard.Dialect, TMenuDialect::StandardC);
}

TEST(DialectLine, NamesTheDialectAndAFileWithoutOneIsFlash) {
  const struct {
    std::string line;
    TMenuDialect dialect;
  } cases[] = {
      {"", TMenuDialect::Flash},
      {"/*OPTION DIALECT:C*/", TMenuDialect::StandardC},
      {"/*option DIALECT:c*/", TMenuDialect::StandardC},
      {"/*OPTION DIALECT:flash*/", TMenuDialect::Flash},
      {"/*OPTION dialect:C*/", TMenuDialect::Flash},  // the key's letter case counts
  };
  // The dialect's value may be in either letter case, but a key in the wrong case is passed over
  // without an error and leaves the file Flash.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseMenuText("/*OPTION CPL:4*/\r\n" + c.line + "\r\n", 16).Dialect, c.dialect)
        << c.line;
  }
  // Unlike an unknown key, an unknown value stops the reading. The message must quote it as
  // written, name the choices and give its line, here the second.
  try {
    ParseMenuText("/*OPTION CPL:4*/\r\n/*OPTION DIALECT:ansi*/\r\n", 16);
    ADD_FAILURE() << "no error";
  } catch (const EMenuFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "'ansi' is not a dialect; the dialects are flash or C\nLine 2 of the file.");
  }
}
