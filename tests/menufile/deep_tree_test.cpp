// A chain of a million nested items: no pass may recurse to the tree's depth, the writer writes
// it, and the reader refuses every row below the deepest level a menu may have.

#include <gtest/gtest.h>

#include "menufile/line_splitter.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "model/tree_depth.h"
#include "tests/support/menu_shortcuts.h"

using namespace MenuFile;

namespace {

// A chain Depth items deep, item i the only child of item i - 1, captioned "n<i>".
const Model::TMenuTree& Chain(int Depth) {
  static Model::TMenuTree tree;
  tree.Clear();
  Model::TMenuTreeNode* node = tree.AddRootNode();
  for (int i = 1; i <= Depth; ++i) {
    node = tree.AddChild(node, "n" + std::to_string(i));
    tree.SetStyle(node, 2);
  }
  return tree;
}

// The message with which the reader refuses Text, or "(read)".
std::string ReadError(const std::string& Text) {
  try {
    ParseMenuText(Text, 16);
  } catch (const EMenuFileError& error) {
    return error.what();
  }
  return "(read)";
}

}  // namespace

TEST(DeepTree, MillionDeepChainIsWrittenInOrderAndRefusedOnReading) {
  constexpr int kDepth = 1000000;
  const std::string text = MenuFileTest::MenuText(Chain(kDepth), 8);

  // Every item is its own group: row i names parent i - 1 and is followed by an empty line;
  // SubMenuDefine row i - 1 points at row i.
  TLineSplitter lines(text);
  std::string_view line;
  while (lines.Next(line) && line != "flash unsigned char  Menu[]={") {
  }
  for (int i = 1; i <= kDepth; ++i) {
    ASSERT_TRUE(lines.Next(line));
    const std::string id = (i < 10 ? "0" : "") + std::to_string(i);
    const std::string parent = (i - 1 < 10 ? "0" : "") + std::to_string(i - 1);
    const std::string caption = "n" + std::to_string(i);
    const std::string expected =
        std::string("/*MENU  ST:") + (i < kDepth ? "7" : "2") + ", PD:" + parent + ", ID:" + id +
        "*/ \"" + caption + std::string(caption.size() < 8 ? 8 - caption.size() : 0, ' ') + "\", " +
        (i < kDepth ? "MENU_SUBITEM+" + std::to_string(i) : std::string("MENU_TEXT")) + ",";
    ASSERT_EQ(line, expected);
    ASSERT_TRUE(lines.Next(line));
    ASSERT_EQ(line, "");
  }
  // The last item has no children, so no group of its own follows.
  ASSERT_TRUE(lines.Next(line));
  EXPECT_EQ(line, "MENU_END");

  // Written whole, but no menu that deep is read: the row on level 1001 is refused. Row i
  // lies on line 2i - 1 below the table's first line.
  TLineSplitter table(text);
  while (table.Next(line) && line != "flash unsigned char  Menu[]={") {
  }
  const int refusedLine = table.LineNumber() + 2 * (Model::kDeepestLevel + 1) - 1;
  EXPECT_EQ(ReadError(text), "A menu may be at most 1000 levels deep.\nLine " +
                                 std::to_string(refusedLine) + " of the file.");
}

TEST(DeepTree, AChainAsDeepAsAMenuMayBeReadsBackAndOneLevelMoreIsRefused) {
  for (const int depth : {Model::kDeepestLevel, Model::kDeepestLevel + 1, 50000}) {
    SCOPED_TRACE(std::to_string(depth) + " levels");
    const std::string text = MenuFileTest::MenuText(Chain(depth), 8);
    if (depth > Model::kDeepestLevel) {
      EXPECT_EQ(ReadError(text).substr(0, 40), "A menu may be at most 1000 levels deep.\n");
      continue;
    }
    TParsedMenu parsed = ParseMenuText(text, 16);
    EXPECT_EQ(parsed.Tree->Count(), depth + 1);
    EXPECT_EQ(MenuFileTest::MenuText(*parsed.Tree, 8), text);
  }
}
