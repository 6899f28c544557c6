// Absolute indices come from cached subtree sizes that edits only mark as stale; these tests
// hold them against a plain pre-order walk after every kind of edit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/menu_tree.h"
#include "model/subtree_records.h"
#include "tests/support/tree_edits.h"

using namespace Model;

namespace {

std::vector<TMenuTreeNode*> WalkPreOrder(TMenuTree& Tree) {
  std::vector<TMenuTreeNode*> nodes;
  for (TMenuTreeNode* n = Tree.Root(); n; n = n->NextInPreOrder()) nodes.push_back(n);
  return nodes;
}

// Random edits of every kind the tree offers, with look-ups in between that bring only part
// of the cached sizes up to date, so stale and current parts meet in every way.
class RandomEdits {
 public:
  explicit RandomEdits(unsigned Seed) : random_(Seed) { tree_.AddRootNode(); }

  TMenuTree& Tree() { return tree_; }

  void Step() {
    const std::vector<TMenuTreeNode*> nodes = WalkPreOrder(tree_);
    TMenuTreeNode* any = nodes[Pick(nodes.size())];
    TMenuTreeNode* below = nodes.size() > 1 ? nodes[1 + Pick(nodes.size() - 1)] : nullptr;
    switch (Pick(7)) {
      case 0:
      case 1:
        tree_.InsertChild(any, static_cast<int>(Pick(any->ChildCount() + 1)), "n");
        break;
      case 2:
        if (below) detached_.push_back(tree_.Detach(below));
        break;
      case 3:
        if (!detached_.empty()) {
          tree_.Attach(std::move(detached_.back()), any,
                       static_cast<int>(Pick(any->ChildCount() + 1)));
          detached_.pop_back();
        }
        break;
      case 4:
        // Refused moves (onto itself, under its own subtree, to the same place) included.
        if (below) tree_.MoveTo(below, any, static_cast<int>(Pick(any->ChildCount() + 1)));
        break;
      case 5:
        if (below && below->Parent()->ChildCount() > 1) {
          tree_.MoveTo(below, below->Parent(),
                       static_cast<int>(Pick(below->Parent()->ChildCount())));
        }
        break;
      case 6:
        if (below) {
          tree_.Attach(BuildSubtree(RecordSubtree(*below)), any,
                       static_cast<int>(Pick(any->ChildCount() + 1)));
        }
        break;
    }
  }

  // A few look-ups either way, at random places.
  void LookUpSome() {
    const std::vector<TMenuTreeNode*> nodes = WalkPreOrder(tree_);
    for (int i = 0; i < 3; ++i) {
      const size_t at = Pick(nodes.size());
      ASSERT_EQ(tree_.AbsoluteIndex(nodes[at]), static_cast<int>(at));
      const size_t other = Pick(nodes.size());
      ASSERT_EQ(tree_.NodeAtAbsoluteIndex(static_cast<int>(other)), nodes[other]) << other;
    }
  }

  void LookUpAll() {
    const std::vector<TMenuTreeNode*> nodes = WalkPreOrder(tree_);
    ASSERT_EQ(tree_.Count(), static_cast<int>(nodes.size()));
    // From the back, so no look-up can step on from the one before.
    for (size_t i = nodes.size(); i-- > 0;) {
      ASSERT_EQ(tree_.AbsoluteIndex(nodes[i]), static_cast<int>(i));
      ASSERT_EQ(tree_.NodeAtAbsoluteIndex(static_cast<int>(i)), nodes[i]) << i;
    }
    for (const auto& subtree : detached_) ASSERT_EQ(tree_.AbsoluteIndex(subtree.get()), -1);
  }

 private:
  size_t Pick(size_t Count) { return std::uniform_int_distribution<size_t>(0, Count - 1)(random_); }
  size_t Pick(int Count) { return Pick(static_cast<size_t>(Count)); }

  std::mt19937 random_;
  TMenuTree tree_;
  std::vector<std::unique_ptr<TMenuTreeNode>> detached_;
};

}  // namespace

TEST(AbsoluteIndex, AgreesWithAPreOrderWalkAfterRandomEdits) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomEdits edits(seed);
    for (int step = 0; step < 600; ++step) {
      edits.Step();
      ASSERT_NO_FATAL_FAILURE(edits.LookUpSome());
      if (step % 97 == 0) {
        ASSERT_NO_FATAL_FAILURE(edits.LookUpAll());
      }
    }
    ASSERT_NO_FATAL_FAILURE(edits.LookUpAll());
  }
}

TEST(AbsoluteIndex, LongListAfterEditsAtEitherEnd) {
  // A list far longer than any look-up steps through, edited where the cached sums are
  // invalidated least (the end) and most (the front).
  constexpr int kItems = 5000;
  TMenuTree tree;
  TMenuTreeNode* root = tree.AddRootNode();
  std::vector<TMenuTreeNode*> items;
  for (int i = 0; i < kItems; ++i) items.push_back(tree.AddChild(root, "i"));
  TMenuTreeNode* group = items[10];
  for (int i = 0; i < 50; ++i) tree.AddChild(group, "g");
  struct Case {
    const char* Edit;
    std::function<void()> Apply;
  };
  const Case cases[] = {
      {"append", [&] { tree.AddChild(root, "end"); }},
      {"insert at the front", [&] { tree.InsertChild(root, 0, "front"); }},
      {"grow a group near the front", [&] { tree.AddChild(group, "more"); }},
      {"move the last item up",
       [&] { tree.MoveTo(root->LastChild(), root, root->ChildCount() - 2); }},
      {"move the group to the end", [&] { tree.MoveTo(group, root, root->ChildCount() - 1); }},
      {"move the group to the front", [&] { tree.MoveTo(group, root, 0); }},
      {"delete the group", [&] { MenuFileTest::DeleteNode(tree, group); }},
      {"delete the first item", [&] { MenuFileTest::DeleteNode(tree, root->FirstChild()); }},
  };
  for (const Case& c : cases) {
    c.Apply();
    const std::vector<TMenuTreeNode*> nodes = WalkPreOrder(tree);
    ASSERT_EQ(tree.Count(), static_cast<int>(nodes.size())) << c.Edit;
    // The far end first, then the near end, then everything.
    EXPECT_EQ(tree.AbsoluteIndex(nodes.back()), static_cast<int>(nodes.size()) - 1) << c.Edit;
    EXPECT_EQ(tree.AbsoluteIndex(nodes[1]), 1) << c.Edit;
    for (size_t i = 0; i < nodes.size(); ++i) {
      ASSERT_EQ(tree.AbsoluteIndex(nodes[i]), static_cast<int>(i)) << c.Edit;
    }
  }
}

TEST(AbsoluteIndex, NodesOutsideTheTreeHaveNone) {
  TMenuTree tree, other;
  TMenuTreeNode* root = tree.AddRootNode();
  TMenuTreeNode* a = tree.AddChild(root, "A");
  TMenuTreeNode* a1 = tree.AddChild(a, "A1");
  TMenuTreeNode* x = other.AddChild(other.AddRootNode(), "X");
  EXPECT_EQ(tree.AbsoluteIndex(x), -1);
  EXPECT_EQ(tree.AbsoluteIndex(nullptr), -1);
  std::unique_ptr<TMenuTreeNode> owned = tree.Detach(a);
  EXPECT_EQ(tree.AbsoluteIndex(a1), -1);
  EXPECT_EQ(tree.Count(), 1);
  tree.Attach(std::move(owned), root, 0);
  EXPECT_EQ(tree.AbsoluteIndex(a1), 2);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(2), a1);
}

TEST(AbsoluteIndex, DeepChainLookUpsAfterMoves) {
  // Positions deep down a chain, looked up backwards (no stepping on), after the chain's
  // bottom half moved under the root.
  constexpr int kDepth = 200000;
  TMenuTree tree;
  TMenuTreeNode* node = tree.AddRootNode();
  std::vector<TMenuTreeNode*> chain{node};
  for (int i = 0; i < kDepth; ++i) chain.push_back(node = tree.AddChild(node, "n"));
  TMenuTreeNode* half = chain[kDepth / 2];
  ASSERT_TRUE(MenuFileTest::MoveAsLastChild(tree, half, tree.Root()));
  // Pre-order now: the top half of the chain, then the moved bottom half.
  EXPECT_EQ(tree.AbsoluteIndex(chain.back()), kDepth);
  EXPECT_EQ(tree.AbsoluteIndex(half), kDepth / 2);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(kDepth), chain.back());
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(kDepth / 2), half);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(kDepth / 2 - 1), chain[kDepth / 2 - 1]);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(1), chain[1]);
  tree.InsertChild(tree.Root(), 0, "first");
  EXPECT_EQ(tree.AbsoluteIndex(chain.back()), kDepth + 1);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(kDepth / 2 + 1), half);
}
