// A chain of a million nested items: no pass may recurse to the tree's depth.

#include <gtest/gtest.h>

#include "menufile/line_splitter.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "tests/support/menu_shortcuts.h"

using namespace MenuFile;

TEST(DeepTree, MillionDeepChainExportsAndImportsInOrder) {
  constexpr int kDepth = 1000000;
  Model::TMenuTree tree;
  Model::TMenuTreeNode* node = tree.AddRootNode();
  for (int i = 1; i <= kDepth; ++i) {
    node = tree.AddChild(node, "n" + std::to_string(i));
    tree.SetStyle(node, 2);
  }
  const std::string text = MenuFileTest::MenuText(tree, 8);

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

  TParsedMenu parsed = ParseMenuText(text, 16);
  ASSERT_EQ(parsed.Tree->Count(), kDepth + 1);
  int depth = 0;
  for (const Model::TMenuTreeNode* n = parsed.Tree->Root(); n->HasChildren(); n = n->FirstChild()) {
    ++depth;
    ASSERT_EQ(n->ChildCount(), 1);
    ASSERT_EQ(n->FirstChild()->Caption(), "n" + std::to_string(depth));
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(MenuFileTest::MenuText(*parsed.Tree, 8), text);
}
