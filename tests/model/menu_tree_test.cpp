#include "model/menu_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/menu_document.h"
#include "model/menu_styles.h"

using namespace Model;

namespace {

// root(A(A1, A2), B(B1))
struct SampleTree : ::testing::Test {
  void SetUp() override {
    root = tree.AddRootNode();
    a = tree.AddChild(root, "A");
    a1 = tree.AddChild(a, "A1");
    a2 = tree.AddChild(a, "A2");
    b = tree.AddChild(root, "B");
    b1 = tree.AddChild(b, "B1");
  }

  std::string PreOrder() const {
    std::string out;
    for (int i = 0; i < tree.Count(); ++i) {
      if (!out.empty()) out += ' ';
      out += tree.NodeAtAbsoluteIndex(i)->Caption();
    }
    return out;
  }

  TMenuTree tree;
  TMenuTreeNode *root, *a, *a1, *a2, *b, *b1;
};

// Records what the tree reports, one word per call.
struct Recorder : TTreeListener {
  std::vector<std::string> calls;
  void NodeAboutToBeInserted(TMenuTreeNode*, int row) override {
    calls.push_back("insert@" + std::to_string(row));
  }
  void NodeAboutToBeRemoved(TMenuTreeNode* n) override {
    calls.push_back("remove " + n->Caption());
  }
  void NodeDeleting(TMenuTreeNode* n) override { calls.push_back("deleting " + n->Caption()); }
  void NodeRemoved(TMenuTreeNode*, int row) override {
    calls.push_back("removed@" + std::to_string(row));
  }
  void NodeAboutToBeMoved(TMenuTreeNode* n, TMenuTreeNode* to, int row) override {
    calls.push_back("move " + n->Caption() + " to " + to->Caption() + "@" + std::to_string(row));
  }
  void NodeChanged(TMenuTreeNode* n) override { calls.push_back("changed " + n->Caption()); }
  void ExpandRequested(TMenuTreeNode* n) override { calls.push_back("expand " + n->Caption()); }
  void TreeAboutToBeReset() override { calls.push_back("reset"); }
  void BatchBegun() override { calls.push_back("begin"); }
  void BatchEnded() override { calls.push_back("end"); }
};

}  // namespace

TEST(MenuDocument, NewDocumentHasTheRootAndWidth16) {
  TMenuDocument doc;
  ASSERT_EQ(doc.Tree.Count(), 1);
  TMenuTreeNode* root = doc.Tree.Root();
  EXPECT_EQ(root->Caption(), "Main Menu");
  EXPECT_EQ(root->Style(), MENU_ROOT);
  EXPECT_EQ(root->MenuID(), 0);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(doc.Tree.AbsoluteIndex(root), 0);
  EXPECT_EQ(doc.Options.MaxCaptionLength, 16);
  EXPECT_THROW(doc.Tree.AddRootNode(), std::logic_error);
}

TEST_F(SampleTree, IndicesAndLinks) {
  const TMenuTreeNode* expected[] = {root, a, a1, a2, b, b1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tree.AbsoluteIndex(expected[i]), i);
    EXPECT_EQ(tree.NodeAtAbsoluteIndex(i), expected[i]);
  }
  EXPECT_EQ(b->SiblingIndex(), 1);
  EXPECT_EQ(a2->SiblingIndex(), 1);
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(b->NextSibling(), nullptr);
  EXPECT_EQ(a1->Parent(), a);
  EXPECT_TRUE(a->HasChildren());
  EXPECT_FALSE(a1->HasChildren());
  EXPECT_EQ(a1->Style(), 0);
  EXPECT_EQ(tree.Count(), 6);
}

TEST_F(SampleTree, LookupsInAnyOrderAgreeWithPreOrder) {
  // Forward, backward by one, jumps back: the remembered look-up must never give a stale node.
  const int order[] = {5, 4, 3, 0, 2, 2, 1, 5, 0, 3};
  const TMenuTreeNode* byIndex[] = {root, a, a1, a2, b, b1};
  for (int i : order) EXPECT_EQ(tree.NodeAtAbsoluteIndex(i), byIndex[i]) << i;
  // An insert before the remembered node shifts it; the next look-up must see that.
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(4), b);
  TMenuTreeNode* a3 = tree.AddChild(a, "A3");
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(4), a3);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(5), b);
  EXPECT_EQ(PreOrder(), "Main Menu A A1 A2 A3 B B1");
}

TEST_F(SampleTree, InvalidIndex) {
  for (int bad : {-1, 6, 1000}) {
    try {
      tree.NodeAtAbsoluteIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const EInvalidIndex& e) {
      EXPECT_STREQ(e.what(), "Invalid index");
    }
  }
}

TEST_F(SampleTree, MovesOntoSelfOrDescendantDoNothing) {
  EXPECT_FALSE(tree.MoveAsLastChild(a, a1));
  EXPECT_FALSE(tree.MoveAsLastChild(a, a));
  EXPECT_FALSE(tree.MoveAsLastChild(root, b));
  EXPECT_EQ(PreOrder(), "Main Menu A A1 A2 B B1");
}

TEST_F(SampleTree, MoveCarriesTheSubtree) {
  Recorder rec;
  tree.AddListener(&rec);
  EXPECT_TRUE(tree.MoveAsLastChild(a, b));
  EXPECT_EQ(PreOrder(), "Main Menu B B1 A A1 A2");
  const TMenuTreeNode* expected[] = {root, b, b1, a, a1, a2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tree.AbsoluteIndex(expected[i]), i);
  EXPECT_EQ(a->Parent(), b);
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(b->SiblingIndex(), 0);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"move A to B@1", "expand B"}));
  // Moving a node that is already the target's last child changes nothing.
  EXPECT_FALSE(tree.MoveAsLastChild(a, b));
  EXPECT_EQ(PreOrder(), "Main Menu B B1 A A1 A2");
  tree.RemoveListener(&rec);
}

TEST_F(SampleTree, DeletingLastChildrenLeavesNoChildren) {
  Recorder rec;
  tree.AddListener(&rec);
  tree.Delete(a2);
  tree.Delete(a1);
  EXPECT_FALSE(a->HasChildren());
  EXPECT_EQ(tree.Count(), 4);
  EXPECT_EQ(PreOrder(), "Main Menu A B B1");
  tree.Delete(b);  // a subtree: every removed node is reported
  EXPECT_EQ(tree.Count(), 2);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{
                           "remove A2", "deleting A2", "removed@1", "remove A1", "deleting A1",
                           "removed@0", "remove B", "deleting B", "deleting B1", "removed@1"}));
  tree.RemoveListener(&rec);
}

TEST_F(SampleTree, DeleteRenumbersFollowingSiblings) {
  TMenuTreeNode* c = tree.AddChild(root, "C");
  tree.Delete(a);
  EXPECT_EQ(b->SiblingIndex(), 0);
  EXPECT_EQ(c->SiblingIndex(), 1);
  EXPECT_EQ(PreOrder(), "Main Menu B B1 C");
}

TEST_F(SampleTree, ClearAndChangesNotify) {
  Recorder rec;
  tree.AddListener(&rec);
  tree.SetCaption(a, "Alpha");
  tree.SetCaption(a, "Alpha");  // unchanged: no report
  tree.SetStyle(a, 4);
  tree.SetDefine(a, " file ");
  EXPECT_EQ(a->Define(), " file ");
  {
    TBatchUpdate outer(tree);
    TBatchUpdate inner(tree);
    tree.Clear();
  }
  EXPECT_EQ(tree.Count(), 0);
  EXPECT_EQ(tree.Root(), nullptr);
  EXPECT_THROW(tree.NodeAtAbsoluteIndex(0), EInvalidIndex);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"changed Alpha", "changed Alpha", "changed Alpha",
                                                 "begin", "reset", "end"}));
  tree.RemoveListener(&rec);
  EXPECT_NE(tree.AddRootNode(), nullptr);
}

TEST_F(SampleTree, ReplaceWithTakesTheOtherTree) {
  TMenuTree other;
  TMenuTreeNode* otherRoot = other.AddRootNode();
  other.AddChild(otherRoot, "X");
  tree.ReplaceWith(other);
  EXPECT_EQ(tree.Count(), 2);
  EXPECT_EQ(PreOrder(), "Main Menu X");
  EXPECT_EQ(other.Count(), 0);
  EXPECT_EQ(other.Root(), nullptr);
}

TEST(MenuStyles, NamesAndLookup) {
  EXPECT_EQ(StyleName(4), "MENU_CHECK");
  EXPECT_EQ(StyleName(7), "MENU_SUMITEM");
  EXPECT_EQ(StyleName(8), "8");
  EXPECT_EQ(StyleName(-1), "-1");
  EXPECT_EQ(StyleFromName("menu_check"), 4);
  EXPECT_EQ(StyleFromName("MENU_SUMITEM"), 7);
  EXPECT_EQ(StyleFromName("Menu_End"), 0);
  EXPECT_EQ(StyleFromName("check"), -1);
  EXPECT_EQ(StyleFromName(" MENU_TEXT"), -1);
}

TEST(DeepTree, MillionLevelChainWithoutRecursion) {
  constexpr int kDepth = 1000000;
  TMenuTree tree;
  TMenuTreeNode* node = tree.AddRootNode();
  TMenuTreeNode* first = nullptr;
  for (int i = 0; i < kDepth; ++i) {
    node = tree.AddChild(node, "n");
    if (!first) first = node;
  }
  EXPECT_EQ(tree.Count(), kDepth + 1);
  // Successive forward look-ups step on from the previous one.
  for (int i = 0; i <= kDepth; i += 1000)
    ASSERT_EQ(tree.NodeAtAbsoluteIndex(i)->ChildCount(), i < kDepth ? 1 : 0);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(kDepth), node);
  EXPECT_EQ(tree.AbsoluteIndex(node), kDepth);
  // Move the deepest node up under the root, then delete the chain and clear.
  EXPECT_TRUE(tree.MoveAsLastChild(node, tree.Root()));
  EXPECT_EQ(tree.AbsoluteIndex(node), kDepth);
  tree.Delete(first);
  EXPECT_EQ(tree.Count(), 2);
  for (int i = 0; i < kDepth; ++i) node = tree.AddChild(node, "m");
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0);
  // And let the destructor take a deep chain too.
  node = tree.AddRootNode();
  for (int i = 0; i < kDepth; ++i) node = tree.AddChild(node, "k");
}
