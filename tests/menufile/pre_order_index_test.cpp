// The reader's index of rows by pre-order position, against the tree itself: after every
// addition, each position names the same node in both.

#include "menufile/pre_order_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "model/menu_tree.h"

namespace {

using MenuFile::TPreOrderIndex;

// Picks the parent's pre-order index for the next row, given the rows so far.
using TParentChoice = std::function<int(int Count, std::mt19937& Random)>;

struct TShapeCase {
  const char* Name;
  TParentChoice Parent;
};

// Adds Rows children in both the index and a tree, each under the node that Choose names
// by pre-order index, and compares every position after every addition.
void ExpectIndexFollowsTree(const TParentChoice& Choose, int Rows) {
  Model::TMenuTree tree;
  std::vector<Model::TMenuTreeNode*> byRow{tree.AddRootNode()};
  TPreOrderIndex index;
  std::mt19937 random(7);
  for (int added = 0; added < Rows; ++added) {
    const int parent = Choose(index.Count(), random);
    const int parentRow = index.RowAt(parent);
    ASSERT_EQ(byRow[static_cast<size_t>(parentRow)], tree.NodeAtAbsoluteIndex(parent))
        << "parent " << parent << " after " << added << " rows";
    byRow.push_back(tree.AddChild(tree.NodeAtAbsoluteIndex(parent), ""));
    ASSERT_EQ(index.AddLastChild(parentRow), static_cast<int>(byRow.size()) - 1);
    ASSERT_EQ(index.Count(), tree.Count());
    for (int i = 0; i < tree.Count(); ++i) {
      ASSERT_EQ(byRow[static_cast<size_t>(index.RowAt(i))], tree.NodeAtAbsoluteIndex(i))
          << "position " << i << " after " << added + 1 << " rows";
    }
  }
}

TEST(PreOrderIndex, NamesTheSameNodeAsTheTreeWhateverTheOrderOfTheParents) {
  const TShapeCase cases[] = {
      {"all under the root", [](int, std::mt19937&) { return 0; }},
      {"each under the last row read", [](int Count, std::mt19937&) { return Count - 1; }},
      {"root and last row by turns",
       [](int Count, std::mt19937&) { return Count % 2 == 1 ? 0 : Count - 1; }},
      {"any row read so far",
       [](int Count, std::mt19937& Random) {
         return std::uniform_int_distribution<int>(0, Count - 1)(Random);
       }},
      {"rows near the start",
       [](int Count, std::mt19937& Random) {
         return std::uniform_int_distribution<int>(0, std::min(Count - 1, 3))(Random);
       }},
  };
  for (const TShapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectIndexFollowsTree(c.Parent, 300);
  }
}

TEST(PreOrderIndex, PositionsOutsideTheTreeAreInvalid) {
  TPreOrderIndex index;
  index.AddLastChild(0);
  EXPECT_EQ(index.RowAt(0), 0);
  EXPECT_EQ(index.RowAt(1), 1);
  for (const int bad : {-1, 2, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(index.RowAt(bad), Model::EInvalidIndex);
  }
}

}  // namespace
