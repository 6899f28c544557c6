// Writing a tree, reading the file and writing again gives the same bytes.

#include <gtest/gtest.h>

#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;

TEST(MenuRoundTrip, WriteReadWriteGivesIdenticalBytesOnGeneratedTrees) {
  const int32_t widths[] = {-2, 0, 1, 5, 16, 40};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const int32_t width = widths[seed % 6];
    Model::TMenuTree tree;
    tree.AddRootNode();
    BuildRandomTree(tree, seed, static_cast<int>(seed * 7 % 200));
    const std::string first = MenuFileTest::MenuText(tree, width);

    TParsedMenu parsed = ParseMenuText(first, 16);
    EXPECT_TRUE(parsed.Skipped.empty()) << "seed " << seed;
    EXPECT_EQ(parsed.CaptionWidth, width);
    ASSERT_EQ(parsed.Tree->Count(), tree.Count()) << "seed " << seed;
    EXPECT_EQ(MenuFileTest::MenuText(*parsed.Tree, parsed.CaptionWidth), first) << "seed " << seed;
  }
}

TEST(MenuRoundTrip, ReadingKeepsTheShapeAndTheTextsThatFitTheWidth) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  BuildRandomTree(tree, 99, 150);
  // A width no caption reaches, and no caption ends in a blank: the captions come back whole.
  for (Model::TMenuTreeNode* n = tree.Root()->NextInPreOrder(); n; n = n->NextInPreOrder()) {
    std::string caption = n->Caption();
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    tree.SetCaption(n, caption);
    // Styles that the file writes differently: submenus come back as 7, former ones as 2.
    if (n->Style() == 7 && !n->HasChildren()) tree.SetStyle(n, 2);
  }
  TParsedMenu parsed = ParseMenuText(MenuFileTest::MenuText(tree, 30), 16);
  for (Model::TMenuTreeNode* n = tree.Root()->NextInPreOrder(); n; n = n->NextInPreOrder()) {
    if (n->HasChildren() && n->Style() != 6) tree.SetStyle(n, 7);
  }
  EXPECT_EQ(DescribeTree(*parsed.Tree), DescribeTree(tree));
}
