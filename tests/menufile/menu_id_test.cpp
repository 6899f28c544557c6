/*
 * Checks that MenuIdOf, asked about a node in a tree, gives the same number as that node's row in
 * a TTableImage. The helper walks the image's rows and asks for each node's ID; the tests hand it
 * the worked example, seeded random trees and a deep chain, then ask about nodes that have no row.
 */
#include "model/menu_id.h"

#include <gtest/gtest.h>

#include "menufile/table_image.h"
#include "model/menu_document.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using Model::MenuIdOf;
using namespace MenuFileTest;

namespace {

// Every item's MenuID must be the row the table image gives it.
void ExpectRowsOfImage(const Model::TMenuTree& Tree) {
  // The caption width of 4 only cuts or pads captions; it has no part in the numbering.
  const TTableImage image(Tree, 4);
  for (size_t row = 0; row < image.Rows().size(); ++row) {
    const Model::TMenuTreeNode& node = *image.Rows()[row].Node;
    ASSERT_EQ(MenuIdOf(Tree, node), static_cast<int>(row) + 1)
        << "item " << Tree.AbsoluteIndex(&node) << " \"" << node.Caption() << "\"";
  }
}

}  // namespace

TEST(MenuId, IsTheRowTheTableImageGivesInEveryShape) {
  Model::TMenuDocument worked;
  BuildWorkedExample(worked.Tree);
  ExpectRowsOfImage(worked.Tree);
  for (const unsigned seed : {1u, 7u, 42u, 2024u}) {
    Model::TMenuDocument random;
    BuildRandomTree(random.Tree, seed, 300);
    ExpectRowsOfImage(random.Tree);
  }
  // A chain: every group holds one row, and the numbering walks down it.
  Model::TMenuDocument chain;
  Model::TMenuTreeNode* parent = chain.Tree.Root();
  for (int depth = 0; depth < 50; ++depth) parent = chain.Tree.InsertChild(parent, 0, "level");
  ExpectRowsOfImage(chain.Tree);
}

TEST(MenuId, RootAndForeignNodesHaveNone) {
  Model::TMenuDocument document;
  BuildWorkedExample(document.Tree);
  Model::TMenuDocument other;
  BuildWorkedExample(other.Tree);
  // MenuIDs start at 1, which leaves 0 free to mean that the node has no row.
  EXPECT_EQ(MenuIdOf(document.Tree, *document.Tree.Root()), 0);
  // The other tree is built alike, so only the node's identity, not its caption or place, can tell
  // that it is foreign.
  EXPECT_EQ(MenuIdOf(document.Tree, *other.Tree.Root()->FirstChild()), 0);
}
