// The deepest level a menu may have: an item's level, and whether a subtree, as nodes or as
// records, fits with its top at a given level.

#include "model/tree_depth.h"

#include <gtest/gtest.h>

#include "model/menu_tree.h"

using namespace Model;

namespace {

std::vector<TNodeRecord> ChainRecords(int Count) {
  std::vector<TNodeRecord> records;
  for (int depth = 0; depth < Count; ++depth) records.push_back({depth, "n", 2, ""});
  return records;
}

}  // namespace

TEST(TreeDepth, LevelsCountFromTheRoot) {
  TMenuTree tree;
  TMenuTreeNode* node = tree.AddRootNode();
  EXPECT_EQ(LevelOf(*node), 0);
  for (int level = 1; level <= 5; ++level) {
    node = tree.AddChild(node, "n");
    EXPECT_EQ(LevelOf(*node), level);
  }
}

TEST(TreeDepth, ASubtreeFitsWhenItsDeepestItemLiesAtTheDeepestLevelAtMost) {
  // A top with a leaf beside a chain: only the chain's depth counts.
  struct TCase {
    int ChainLength;  // items in the chain, the top included
    int TopLevel;
    bool Fits;
  };
  const TCase cases[] = {
      {2, kDeepestLevel - 1, true},
      {2, kDeepestLevel, false},
      {10, kDeepestLevel - 9, true},
      {10, kDeepestLevel - 8, false},
      {kDeepestLevel, 1, true},
      {kDeepestLevel + 1, 1, false},
      {50000, 1, false},
      {50000, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.ChainLength) + " items at level " + std::to_string(c.TopLevel));
    std::vector<TNodeRecord> records = ChainRecords(c.ChainLength);
    records.insert(records.begin() + 1, {1, "leaf", 2, ""});
    EXPECT_EQ(FitsAt(records, c.TopLevel), c.Fits);
    EXPECT_EQ(FitsAt(*BuildSubtree(records), c.TopLevel), c.Fits);
  }
}

TEST(TreeDepth, TheRefusalSaysHowDeepAMenuMayBe) {
  EXPECT_STREQ(ETooDeep().what(), "A menu may be at most 1000 levels deep.");
}
