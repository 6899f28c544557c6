// Menus that once changed on their way through a file: written, read and written again, they
// must give the same tree and the same bytes.

#include <gtest/gtest.h>

#include <string>

#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

namespace {

TEST(RoundTrip, ACaptionHoldingADefineCommentKeepsItsDefineOnly) {
  // The reader used to take the define from the first "/*DEF" of the line, which may sit
  // inside the caption; the item then gained or changed its define on every import.
  Model::TMenuTree tree;
  tree.AddRootNode();
  const struct {
    const char* Caption;
    const char* Define;
  } items[] = {{"a/*DEF b*/", ""},
               {"x/*def y*/", "z"},
               {"/*DEF", "w"},
               {"p/*DEF q", ""},
               {"e\\\"/*DEF f*/", "g"}};
  for (const auto& item : items) {
    Model::TMenuTreeNode* node = tree.AddChild(tree.Root(), item.Caption);
    tree.SetStyle(node, 2);
    tree.SetDefine(node, item.Define);
  }
  const std::string written = MenuFileTest::MenuText(tree, 16);
  const MenuFile::TParsedMenu read = MenuFile::ParseMenuText(written, 16);
  EXPECT_EQ(MenuFileTest::DescribeTree(*read.Tree), MenuFileTest::DescribeTree(tree));
  EXPECT_TRUE(read.Skipped.empty());
  EXPECT_EQ(MenuFileTest::MenuText(*read.Tree, read.CaptionWidth), written);
}

}  // namespace
