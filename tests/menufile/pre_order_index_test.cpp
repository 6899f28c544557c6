// The reader's index of rows by pre-order position, against a plain list of the rows in
// pre-order: after additions in any order of parents, each position names the same row.

#include "menufile/pre_order_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "model/menu_tree.h"

namespace {

using MenuFile::TPreOrderIndex;

// The rows in pre-order with their depths; a new last child goes after its parent's
// subtree, which ends at the first row that is no deeper than the parent.
class TPreOrderList {
 public:
  int RowAt(int Index) const { return order_[static_cast<size_t>(Index)]; }
  int Count() const { return static_cast<int>(order_.size()); }
  // The pre-order indices of the last row added and of its ancestors.
  std::vector<int> PathOfLast() const {
    int at =
        static_cast<int>(std::find(order_.begin(), order_.end(), Count() - 1) - order_.begin());
    std::vector<int> path{at};
    for (int depth = DepthAt(at); at > 0 && depth > 0;) {
      if (DepthAt(--at) < depth) {
        path.push_back(at);
        depth = DepthAt(at);
      }
    }
    return path;
  }
  int AddLastChild(int ParentIndex) {
    const int parent = RowAt(ParentIndex);
    auto end = order_.begin() + ParentIndex + 1;
    while (end != order_.end() &&
           depth_[static_cast<size_t>(*end)] > depth_[static_cast<size_t>(parent)]) {
      ++end;
    }
    const int row = static_cast<int>(depth_.size());
    depth_.push_back(depth_[static_cast<size_t>(parent)] + 1);
    order_.insert(end, row);
    return row;
  }

 private:
  int DepthAt(int Index) const { return depth_[static_cast<size_t>(RowAt(Index))]; }

  std::vector<int> order_{0};
  std::vector<int> depth_{0};
};

// Picks the parent's pre-order index for the next row, given the rows so far.
using TParentChoice = std::function<int(const TPreOrderList& Rows, std::mt19937& Random)>;

struct TShapeCase {
  const char* Name;
  TParentChoice Parent;
};

// Adds Rows rows to both, each under the row that Choose names by pre-order index, and
// compares every position now and then and at the end. The sizes make the index split its
// leaves and its branches and grow new levels. The parent is found as the reader finds it,
// and now and then by position alone, which leaves the index to find its place afresh.
void ExpectIndexFollowsList(const TParentChoice& Choose, int Rows) {
  TPreOrderList list;
  TPreOrderIndex index;
  std::mt19937 random(7);
  for (int added = 1; added <= Rows; ++added) {
    const int parent = Choose(list, random);
    const bool byPosition = random() % 5 == 0;
    const int parentRow = byPosition ? index.RowAt(parent) : index.FindParent(parent);
    ASSERT_EQ(parentRow, list.RowAt(parent)) << "parent " << parent << " at row " << added;
    ASSERT_EQ(index.AddLastChild(parentRow), list.AddLastChild(parent));
    ASSERT_EQ(index.Count(), list.Count());
    if (added % 700 != 0 && added != Rows) continue;
    for (int i = 0; i < list.Count(); ++i) {
      ASSERT_EQ(index.RowAt(i), list.RowAt(i)) << "position " << i << " after " << added << " rows";
    }
  }
}

TEST(PreOrderIndex, NamesTheSameRowAsAPlainListWhateverTheOrderOfTheParents) {
  const TShapeCase cases[] = {
      {"all under the root", [](const TPreOrderList&, std::mt19937&) { return 0; }},
      {"each under the last row read",
       [](const TPreOrderList& Rows, std::mt19937&) { return Rows.Count() - 1; }},
      {"root and last row by turns",
       [](const TPreOrderList& Rows, std::mt19937&) {
         return Rows.Count() % 2 == 1 ? 0 : Rows.Count() - 1;
       }},
      {"any row read so far",
       [](const TPreOrderList& Rows, std::mt19937& Random) {
         return std::uniform_int_distribution<int>(0, Rows.Count() - 1)(Random);
       }},
      {"rows near the start",
       [](const TPreOrderList& Rows, std::mt19937& Random) {
         return std::uniform_int_distribution<int>(0, std::min(Rows.Count() - 1, 3))(Random);
       }},
      {"rows near the end",
       [](const TPreOrderList& Rows, std::mt19937& Random) {
         const int count = Rows.Count();
         return std::uniform_int_distribution<int>(std::max(0, count - 5), count - 1)(Random);
       }},
      {"the last row read or one of its ancestors",
       [](const TPreOrderList& Rows, std::mt19937& Random) {
         const std::vector<int> path = Rows.PathOfLast();
         // Mostly near the last row, as files go, now and then far up.
         const size_t up = Random() % 4 == 0 ? Random() % path.size()
                                             : std::min<size_t>(Random() % 3, path.size() - 1);
         return path[up];
       }},
  };
  for (const TShapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectIndexFollowsList(c.Parent, 6000);
  }
}

// Rows in the writer's order: the root's children, then the children of each node that has
// any, those nodes taken in pre-order; each names its parent by its position in the finished
// tree, which is its position among the rows read so far too.
TEST(PreOrderIndex, FindsTheParentsOfRowsInTheWritersOrder) {
  for (const int branching : {1, 2, 5, 30}) {
    SCOPED_TRACE(branching);
    // A random tree of 3000 nodes: node n > 0 under a node before it, near it or anywhere.
    std::mt19937 random(static_cast<unsigned>(branching));
    const int count = 3000;
    std::vector<std::vector<int>> children(count);
    for (int n = 1; n < count; ++n) {
      const int parent = random() % 3 == 0
                             ? static_cast<int>(random() % static_cast<unsigned>(n))
                             : std::max(0, n - 1 - static_cast<int>(random() % branching));
      children[static_cast<size_t>(parent)].push_back(n);
    }
    // Pre-order positions, and the groups in pre-order of their parents.
    std::vector<int> position(count), groups;
    std::vector<int> stack{0};
    for (int next = 0; !stack.empty();) {
      const int n = stack.back();
      stack.pop_back();
      position[static_cast<size_t>(n)] = next++;
      const auto& kids = children[static_cast<size_t>(n)];
      if (!kids.empty()) groups.push_back(n);
      for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(*k);
    }
    TPreOrderIndex index;
    std::vector<int> rowOf(count, -1);  // node -> row read
    rowOf[0] = 0;
    for (const int parent : groups) {
      for (const int child : children[static_cast<size_t>(parent)]) {
        const int parentRow = index.FindParent(position[static_cast<size_t>(parent)]);
        ASSERT_EQ(parentRow, rowOf[static_cast<size_t>(parent)]) << "node " << child;
        rowOf[static_cast<size_t>(child)] = index.AddLastChild(parentRow);
      }
    }
    for (int n = 0; n < count; ++n) {
      ASSERT_EQ(index.RowAt(position[static_cast<size_t>(n)]), rowOf[static_cast<size_t>(n)]);
    }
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
