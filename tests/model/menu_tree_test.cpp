/*
 * Checks the menu tree under edits: inserting, deleting, detaching, moving, swapping and clearing,
 * with the look-ups by index that must stay right afterwards. Most tests start from the same
 * six-node tree, make an edit and compare the captions in pre-order. A recorder registered as a
 * listener shows which reports an edit sends and in what order. It lives shorter than the tree, so
 * a test that adds one also removes it before ending. Subtree records, style names and very deep
 * trees are checked at the end.
 */
#include "model/menu_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "model/subtree_records.h"
#include "tests/support/tree_edits.h"

using namespace Model;

namespace {

// root(A(A1, A2), B(B1))
struct SampleTree : ::testing::Test {
  // Runs before each test of the fixture, on a new tree. The absolute indices are root 0, A 1, A1
  // 2, A2 3, B 4 and B1 5, which the tests below rely on.
  void SetUp() override {
    root = tree.AddRootNode();
    a = tree.AddChild(root, "A");
    a1 = tree.AddChild(a, "A1");
    a2 = tree.AddChild(a, "A2");
    b = tree.AddChild(root, "B");
    b1 = tree.AddChild(b, "B1");
  }

  // Gets the captions through NodeAtAbsoluteIndex, so a wrong index look-up shows here as well as
  // a wrong link. An empty tree gives an empty string.
  std::string PreOrder() const {
    std::string out;
    for (int i = 0; i < tree.Count(); ++i) {
      if (!out.empty()) out += ' ';
      out += tree.NodeAtAbsoluteIndex(i)->Caption();
    }
    return out;
  }

  TMenuTree tree;
  // The tree owns these nodes. Once a test has deleted one or cleared the tree, its pointer must
  // no longer be used.
  TMenuTreeNode *root, *a, *a1, *a2, *b, *b1;
};

// Records what the tree reports, one word per call.
struct Recorder : TTreeListener {
  std::vector<std::string> calls;
  void NodeAboutToBeInserted(TMenuTreeNode*, int row) override {
    calls.push_back("insert@" + std::to_string(row));
  }
  // The caption can be recorded because this call comes while the node still exists; the later
  // NodeRemoved is recorded by its row alone.
  void NodeAboutToBeRemoved(TMenuTreeNode* n) override {
    calls.push_back("remove " + n->Caption());
  }
  void NodeRemoved(TMenuTreeNode*, int row) override {
    calls.push_back("removed@" + std::to_string(row));
  }
  // The row is the place the node will have after the move, counted without the node itself.
  void NodeAboutToBeMoved(TMenuTreeNode* n, TMenuTreeNode* to, int row) override {
    calls.push_back("move " + n->Caption() + " to " + to->Caption() + "@" + std::to_string(row));
  }
  // The caption is read at the moment of the call, so a renaming shows the old name here and the
  // new one in NodeChanged.
  void NodeAboutToChange(TMenuTreeNode* n) override { calls.push_back("changing " + n->Caption()); }
  void NodeChanged(TMenuTreeNode* n) override { calls.push_back("changed " + n->Caption()); }
  void OptionsChanged() override { calls.push_back("options"); }
  void TreeAboutToBeReset() override { calls.push_back("reset"); }
};

}  // namespace

// A node reached from a const node, or from a const tree, is const: reading the tree gives no
// way to change it.
template <typename TReached>
constexpr bool kIsConstNode = std::is_same_v<TReached, const TMenuTreeNode*>;
using TConstNode = const TMenuTreeNode&;
// Checked while compiling: declval stands in for a node inside decltype and is never run, so no
// tree is needed.
static_assert(kIsConstNode<decltype(std::declval<TConstNode>().Parent())> &&
                  kIsConstNode<decltype(std::declval<TConstNode>().Child(0))> &&
                  kIsConstNode<decltype(std::declval<TConstNode>().FirstChild())> &&
                  kIsConstNode<decltype(std::declval<TConstNode>().LastChild())> &&
                  kIsConstNode<decltype(std::declval<TConstNode>().NextSibling())> &&
                  kIsConstNode<decltype(std::declval<TConstNode>().PrevSibling())> &&
                  kIsConstNode<decltype(std::declval<TConstNode>().NextInPreOrder())> &&
                  kIsConstNode<decltype(std::declval<TConstNode>().PrevInPreOrder())>,
              "a const node hands out const nodes");
static_assert(kIsConstNode<decltype(std::declval<const TMenuTree&>().Root())> &&
                  kIsConstNode<decltype(std::declval<const TMenuTree&>().NodeAtAbsoluteIndex(0))>,
              "a const tree hands out const nodes");

TEST_F(SampleTree, NodeOrOneOfItsAncestors) {
  EXPECT_TRUE(a->IsSelfOrAncestorOf(a));
  EXPECT_TRUE(a->IsSelfOrAncestorOf(a2));
  EXPECT_TRUE(root->IsSelfOrAncestorOf(b1));
  EXPECT_FALSE(a->IsSelfOrAncestorOf(b));
  EXPECT_FALSE(a1->IsSelfOrAncestorOf(a));
  EXPECT_FALSE(a1->IsSelfOrAncestorOf(a2));
  EXPECT_FALSE(a->IsSelfOrAncestorOf(nullptr));
  // The walks of a changeable node hand out the same nodes, changeable.
  const TMenuTreeNode& constA = *a;
  EXPECT_EQ(a->NextInPreOrder(), constA.NextInPreOrder());
  // Going back from B leads to A2, the last node below A, and not to the sibling A.
  EXPECT_EQ(b->PrevInPreOrder(), static_cast<const TMenuTreeNode*>(a2));
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(b->PrevSibling(), a);
}

TEST(MenuDocument, NewDocumentHasTheRootAndWidth16) {
  TMenuDocument doc;
  ASSERT_EQ(doc.Tree.Count(), 1);
  TMenuTreeNode* root = doc.Tree.Root();
  EXPECT_EQ(root->Caption(), "Main Menu");
  EXPECT_EQ(root->Style(), MENU_ROOT);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(doc.Tree.AbsoluteIndex(root), 0);
  EXPECT_EQ(doc.Options.CaptionWidth, 16);
  // A tree has a single root, and the document has already made it.
  EXPECT_THROW(doc.Tree.AddRootNode(), std::logic_error);
}

TEST_F(SampleTree, IndicesAndLinks) {
  // The nodes in pre-order, so the place in the array is the absolute index, checked in both
  // directions.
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
  // A3 becomes the last child of A and so lands right before B: index 4 now means A3, and B moves
  // on to 5. Had the tree kept B as the node remembered for 4, the next line would fail.
  TMenuTreeNode* a3 = tree.AddChild(a, "A3");
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(4), a3);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(5), b);
  EXPECT_EQ(PreOrder(), "Main Menu A A1 A2 A3 B B1");
}

TEST_F(SampleTree, InvalidIndex) {
  // Six nodes have the indices 0 to 5, so -1 and 6 are the first ones outside at either end.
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
  // A node placed below itself would cut its subtree off from the root and close a ring, so such a
  // move is refused by returning false.
  EXPECT_FALSE(MenuFileTest::MoveAsLastChild(tree, a, a1));
  EXPECT_FALSE(MenuFileTest::MoveAsLastChild(tree, a, a));
  EXPECT_FALSE(MenuFileTest::MoveAsLastChild(tree, root, b));
  EXPECT_EQ(PreOrder(), "Main Menu A A1 A2 B B1");
}

TEST_F(SampleTree, MoveCarriesTheSubtree) {
  Recorder rec;
  tree.AddListener(&rec);
  // B already has B1, so A arrives at row 1. The whole subtree moves with a single report.
  EXPECT_TRUE(MenuFileTest::MoveAsLastChild(tree, a, b));
  EXPECT_EQ(PreOrder(), "Main Menu B B1 A A1 A2");
  const TMenuTreeNode* expected[] = {root, b, b1, a, a1, a2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tree.AbsoluteIndex(expected[i]), i);
  EXPECT_EQ(a->Parent(), b);
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(b->SiblingIndex(), 0);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"move A to B@1"}));
  // Moving a node that is already the target's last child changes nothing.
  EXPECT_FALSE(MenuFileTest::MoveAsLastChild(tree, a, b));
  EXPECT_EQ(PreOrder(), "Main Menu B B1 A A1 A2");
  tree.RemoveListener(&rec);
}

TEST_F(SampleTree, DeletingLastChildrenLeavesNoChildren) {
  Recorder rec;
  tree.AddListener(&rec);
  MenuFileTest::DeleteNode(tree, a2);
  MenuFileTest::DeleteNode(tree, a1);
  EXPECT_FALSE(a->HasChildren());
  EXPECT_EQ(tree.Count(), 4);
  EXPECT_EQ(PreOrder(), "Main Menu A B B1");
  MenuFileTest::DeleteNode(tree, b);  // a subtree goes as one
  EXPECT_EQ(tree.Count(), 2);
  // A deletion sends one pair of reports, before and after, with the row the node had. Deleting B
  // takes B1 along without a pair of its own.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"remove A2", "removed@1", "remove A1", "removed@0",
                                                 "remove B", "removed@1"}));
  tree.RemoveListener(&rec);
}

TEST_F(SampleTree, DeleteRenumbersFollowingSiblings) {
  TMenuTreeNode* c = tree.AddChild(root, "C");
  MenuFileTest::DeleteNode(tree, a);
  // The siblings after the deleted node move up by one row: B from 1 to 0, C from 2 to 1.
  EXPECT_EQ(b->SiblingIndex(), 0);
  EXPECT_EQ(c->SiblingIndex(), 1);
  EXPECT_EQ(PreOrder(), "Main Menu B B1 C");
}

TEST_F(SampleTree, ClearAndChangesNotify) {
  Recorder rec;
  tree.AddListener(&rec);
  tree.SetCaption(a, "Alpha");
  tree.SetCaption(a, "Alpha");  // unchanged: no report
  // A change of style or define is reported just like one of the caption, which is why three pairs
  // are expected below.
  tree.SetStyle(a, 4);
  tree.SetDefine(a, " file ");
  EXPECT_EQ(a->Define(), " file ");
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0);
  EXPECT_EQ(tree.Root(), nullptr);
  EXPECT_THROW(tree.NodeAtAbsoluteIndex(0), EInvalidIndex);
  // Each change is announced while the node still holds its old values.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"changing A", "changed Alpha", "changing Alpha",
                                                 "changed Alpha", "changing Alpha", "changed Alpha",
                                                 "reset"}));
  tree.RemoveListener(&rec);
  // After Clear the tree has no root, so a new one may be added without the logic_error a second
  // root would cause.
  EXPECT_NE(tree.AddRootNode(), nullptr);
}

TEST_F(SampleTree, ReplaceWithTakesTheOtherTree) {
  TMenuTree other;
  TMenuTreeNode* otherRoot = other.AddRootNode();
  other.AddChild(otherRoot, "X");
  // The nodes are taken over and not copied, which leaves the other tree empty.
  tree.ReplaceWith(other);
  EXPECT_EQ(tree.Count(), 2);
  EXPECT_EQ(PreOrder(), "Main Menu X");
  EXPECT_EQ(other.Count(), 0);
  EXPECT_EQ(other.Root(), nullptr);
}

TEST_F(SampleTree, InsertAtAPlaceAmongSiblings) {
  Recorder rec;
  tree.AddListener(&rec);
  // Inserting at row 0 pushes A and B one row down; inserting at row 1 below A pushes A2 to row 2.
  TMenuTreeNode* first = tree.InsertChild(root, 0, "First");
  TMenuTreeNode* middle = tree.InsertChild(a, 1, "Mid");
  EXPECT_EQ(PreOrder(), "Main Menu First A A1 Mid A2 B B1");
  EXPECT_EQ(first->SiblingIndex(), 0);
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(middle->SiblingIndex(), 1);
  EXPECT_EQ(a2->SiblingIndex(), 2);
  EXPECT_EQ(tree.Count(), 8);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"insert@0", "insert@1"}));
  // B has a single child, at row 0, so a child at row 2 would leave a gap.
  EXPECT_THROW(tree.InsertChild(b, 2, "Beyond"), std::logic_error);
  tree.RemoveListener(&rec);
}

TEST_F(SampleTree, DetachedSubtreeComesBackWhereItWas) {
  // Ownership passes to the caller with the unique_ptr, while the raw pointer stays good as long
  // as that holds the node.
  std::unique_ptr<TMenuTreeNode> owned = tree.Detach(a);
  EXPECT_EQ(owned.get(), a);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a->ChildCount(), 2);  // the subtree stays whole outside the tree
  EXPECT_EQ(tree.Count(), 3);
  EXPECT_EQ(PreOrder(), "Main Menu B B1");
  // Attach gives back the same node, now owned by the tree again, so pointers into the subtree
  // remain usable.
  EXPECT_EQ(tree.Attach(std::move(owned), root, 0), a);
  EXPECT_EQ(tree.Count(), 6);
  EXPECT_EQ(PreOrder(), "Main Menu A A1 A2 B B1");
  const TMenuTreeNode* expected[] = {root, a, a1, a2, b, b1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tree.AbsoluteIndex(expected[i]), i);
  // The root has no parent to be detached from and is refused.
  EXPECT_THROW(tree.Detach(root), std::logic_error);
}

TEST_F(SampleTree, MoveToAnyPlace) {
  TMenuTreeNode* c = tree.AddChild(root, "C");
  TMenuTreeNode* d = tree.AddChild(root, "D");
  Recorder rec;
  tree.AddListener(&rec);
  struct Case {
    TMenuTreeNode* Node;
    TMenuTreeNode* Parent;
    int Row;
    bool Moved;
    const char* Order;
  };
  // The rows build on one another: each move starts from the order the row before left behind, so
  // they cannot be rearranged singly. The target row counts the siblings without the moved node.
  // With D A B C, taking out D leaves three, so row 3 is the end; row 4 would be past it and is
  // refused.
  const Case cases[] = {
      {d, root, 0, true, "Main Menu D A A1 A2 B B1 C"},   // far up among siblings
      {d, root, 3, true, "Main Menu A A1 A2 B B1 C D"},   // and down to the end
      {b, root, 1, false, "Main Menu A A1 A2 B B1 C D"},  // already there
      {a, root, 4, false, "Main Menu A A1 A2 B B1 C D"},  // past the last place
      {b, root, 0, true, "Main Menu B B1 A A1 A2 C D"},   // one step up
      {c, a, 1, true, "Main Menu B B1 A A1 C A2 D"},      // into another parent
      {a, a1, 0, false, "Main Menu B B1 A A1 C A2 D"},    // under its own descendant
      {a2, root, 3, true, "Main Menu B B1 A A1 C D A2"},  // out to the end of the root
  };
  for (const Case& t : cases) {
    EXPECT_EQ(tree.MoveTo(t.Node, t.Parent, t.Row), t.Moved) << t.Order;
    EXPECT_EQ(PreOrder(), t.Order);
    // Checks that a node's sibling index leads back to the node itself, which the caption order
    // alone would not show.
    for (TMenuTreeNode* n = root; n; n = n->NextInPreOrder()) {
      if (n->Parent()) {
        ASSERT_EQ(n->Parent()->Child(n->SiblingIndex()), n) << n->Caption();
      }
    }
  }
  // Five of the eight moves took place; the three that returned false sent no report.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"move D to Main Menu@0", "move D to Main Menu@3",
                                                 "move B to Main Menu@0", "move C to A@1",
                                                 "move A2 to Main Menu@3"}));
  tree.RemoveListener(&rec);
}

TEST_F(SampleTree, SwapNodesExchangesTrees) {
  TMenuTree other;
  other.AddChild(other.AddRootNode(), "X");
  Recorder rec;
  tree.AddListener(&rec);
  tree.SwapNodes(other);
  EXPECT_EQ(PreOrder(), "Main Menu X");
  EXPECT_EQ(other.Count(), 6);
  // The nodes themselves change places, so the fixture's pointers now lead into the other tree.
  // The listener stays with the tree it was added to and hears one reset.
  EXPECT_EQ(other.Root(), root);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"reset"}));
  tree.RemoveListener(&rec);
}

TEST(MenuDocument, SetOptionsNotifies) {
  TMenuDocument doc;
  Recorder rec;
  doc.Tree.AddListener(&rec);
  // The braces set only the first option, the caption width; the others take their defaults. The
  // document reports the change through its tree's listeners.
  doc.SetOptions({24});
  EXPECT_EQ(doc.Options.CaptionWidth, 24);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"options"}));
  doc.Tree.RemoveListener(&rec);
}

TEST_F(SampleTree, SubtreeRecordsBuildAnEqualCopy) {
  tree.SetStyle(a1, 4);
  tree.SetDefine(a2, "second");
  const std::vector<TNodeRecord> records = RecordSubtree(*a);
  ASSERT_EQ(records.size(), 3u);
  // The first number is the level counted from the top of the recorded subtree, not from the root:
  // A is 0 although it lies below the root. That is why the copy attached under B gives equal
  // records.
  EXPECT_EQ(records[0], (TNodeRecord{0, "A", 0, ""}));
  EXPECT_EQ(records[1], (TNodeRecord{1, "A1", 4, ""}));
  EXPECT_EQ(records[2], (TNodeRecord{1, "A2", 0, "second"}));
  TMenuTreeNode* copy = tree.Attach(BuildSubtree(records), b, 0);
  EXPECT_EQ(PreOrder(), "Main Menu A A1 A2 B A A1 A2 B1");
  EXPECT_EQ(RecordSubtree(*copy), records);
  EXPECT_EQ(tree.Count(), 9);
}

TEST(SubtreeRecords, MalformedListsAreRefused) {
  const std::vector<std::vector<TNodeRecord>> bad = {
      {},
      {{1, "deep first", 0, ""}},
      {{0, "top", 0, ""}, {2, "skips a level", 0, ""}},
      {{0, "top", 0, ""}, {0, "second top", 0, ""}},
      {{0, "top", 0, ""}, {-1, "above the top", 0, ""}},
  };
  // The list must start at level 0 and have no second 0. A later level must be at least 1 and at
  // most one deeper than the record before; {0, 2} breaks this because no parent exists at level
  // 1.
  for (const auto& records : bad) EXPECT_THROW(BuildSubtree(records), std::invalid_argument);
  // Down one level at a time and back up any number is fine.
  const std::vector<TNodeRecord> good = {
      {0, "t", 0, ""}, {1, "a", 0, ""}, {2, "b", 0, ""}, {3, "c", 0, ""}, {1, "d", 0, ""}};
  EXPECT_EQ(RecordSubtree(*BuildSubtree(good)), good);
}

TEST(MenuStyles, NamesAndLookup) {
  EXPECT_EQ(StyleName(4), "MENU_CHECK");
  EXPECT_EQ(StyleName(7), "MENU_SUMITEM");
  // A style without a name is shown as its number.
  EXPECT_EQ(StyleName(8), "8");
  EXPECT_EQ(StyleName(-1), "-1");
  EXPECT_EQ(StyleFromName("menu_check"), 4);
  EXPECT_EQ(StyleFromName("MENU_SUMITEM"), 7);
  // Two names read as 7, but StyleName gives only MENU_SUMITEM back.
  EXPECT_EQ(StyleFromName("menu_subitem"), 7);  // the kind a submenu is written with
  EXPECT_EQ(StyleFromName("Menu_End"), 0);
  // An unknown name gives -1. The prefix is required and blanks are not trimmed.
  EXPECT_EQ(StyleFromName("check"), -1);
  EXPECT_EQ(StyleFromName(" MENU_TEXT"), -1);
}

// A walk that called itself once per level would run out of stack at this depth, so adding,
// looking up, moving, deleting, clearing and destroying all have to manage with loops.
TEST(DeepTree, MillionLevelChainWithoutRecursion) {
  constexpr int kDepth = 1000000;
  TMenuTree tree;
  TMenuTreeNode* node = tree.AddRootNode();
  TMenuTreeNode* first = nullptr;
  for (int i = 0; i < kDepth; ++i) {
    node = tree.AddChild(node, "n");
    // Kept so that the chain can later be deleted from its top.
    if (!first) first = node;
  }
  // The 1001 look-ups below need about a million steps in all when each goes on from the last;
  // starting each at the root would take about 500 million.
  EXPECT_EQ(tree.Count(), kDepth + 1);
  // Successive forward look-ups step on from the previous one.
  for (int i = 0; i <= kDepth; i += 1000)
    ASSERT_EQ(tree.NodeAtAbsoluteIndex(i)->ChildCount(), i < kDepth ? 1 : 0);
  EXPECT_EQ(tree.NodeAtAbsoluteIndex(kDepth), node);
  EXPECT_EQ(tree.AbsoluteIndex(node), kDepth);
  // Move the deepest node up under the root, then delete the chain and clear.
  EXPECT_TRUE(MenuFileTest::MoveAsLastChild(tree, node, tree.Root()));
  // The index stays the same: the root and the 999,999 nodes left in the chain still come before
  // it.
  EXPECT_EQ(tree.AbsoluteIndex(node), kDepth);
  MenuFileTest::DeleteNode(tree, first);
  // What remains is the root and the node moved out of the chain.
  EXPECT_EQ(tree.Count(), 2);
  for (int i = 0; i < kDepth; ++i) node = tree.AddChild(node, "m");
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0);
  // And let the destructor take a deep chain too.
  node = tree.AddRootNode();
  for (int i = 0; i < kDepth; ++i) node = tree.AddChild(node, "k");
}
