// The define name index must list exactly the items that write each name after any edit, and
// the check built on it must say word for word what the check that walks the menu says.
#include "menufile/define_name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "menufile/export_check.h"
#include "model/subtree_records.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/tree_edits.h"

using Model::TMenuTree;
using Model::TMenuTreeNode;

namespace {

using TItemList = std::vector<const TMenuTreeNode*>;

// Orders by address, because the tests compare which items are listed and not in what order. The
// list is taken by value, so the caller's own stays as it was.
TItemList Sorted(TItemList Items) {
  std::sort(Items.begin(), Items.end());
  return Items;
}

// The items that write Name, found by walking the tree.
TItemList Writing(const TMenuTree& Tree, const std::string& Name) {
  TItemList items;
  for (const TMenuTreeNode* n = Tree.Root(); n; n = n->NextInPreOrder()) {
    // The root is left out even when it has a define, and names are compared in the form
    // DefineName gives them, so "file" and " FILE " both count for FILE.
    if (n->Parent() && !n->Define().empty() && MenuFile::DefineName(n->Define()) == Name) {
      items.push_back(n);
    }
  }
  return Sorted(items);
}

// Starts with two items that write FILE from different spellings and one that writes SOUND. Each
// test builds its own index, so it decides which edits the index finds done and which it must
// follow.
struct DefineNameIndex : ::testing::Test {
  void SetUp() override {
    root = tree.AddRootNode();
    a = tree.AddChild(root, "A");
    a1 = tree.AddChild(a, "A1");
    b = tree.AddChild(root, "B");
    tree.SetDefine(a, "file");
    tree.SetDefine(a1, " FILE ");
    tree.SetDefine(b, "sound");
  }

  TMenuTree tree;
  // Plain pointers into nodes the tree owns; they dangle once their node is deleted.
  TMenuTreeNode *root, *a, *a1, *b;
};

}  // namespace

TEST_F(DefineNameIndex, FollowsEveryKindOfEdit) {
  MenuFile::TDefineNameIndex index(tree);
  // Keeps B and its child alive between the case that detaches them and the one that attaches them
  // below A1.
  std::unique_ptr<TMenuTreeNode> detached;
  TMenuTree other;
  other.AddRootNode();
  struct Case {
    const char* Edit;
    std::function<void()> Apply;
  };
  // The cases run in this order on one tree, each starting from what the last one left. The copy
  // of A is made while B and B1 lie below it, so SOUND then has four writers; B is moved out
  // before A is deleted and therefore survives.
  const Case cases[] = {
      {"as built", [] {}},
      {"a caption edit", [&] { tree.SetCaption(a, "Alpha"); }},
      {"the same name in other letters", [&] { tree.SetDefine(a1, "File"); }},
      {"another name", [&] { tree.SetDefine(a1, "exit"); }},
      {"a name taken back", [&] { tree.SetDefine(a1, ""); }},
      {"a name on the root", [&] { tree.SetDefine(root, "file"); }},
      {"a new item", [&] { tree.SetDefine(tree.AddChild(b, "B1"), "sound"); }},
      {"a subtree leaves", [&] { detached = tree.Detach(b); }},
      {"and comes back elsewhere", [&] { tree.Attach(std::move(detached), a1, 0); }},
      {"a copied subtree", [&] { tree.Attach(BuildSubtree(RecordSubtree(*a)), root, 0); }},
      {"a move", [&] { tree.MoveTo(b, root, 0); }},
      {"a deleted subtree", [&] { MenuFileTest::DeleteNode(tree, a); }},
      {"the trees swapped", [&] { tree.SwapNodes(other); }},
      {"and swapped back", [&] { tree.SwapNodes(other); }},
      {"a cleared tree", [&] { tree.Clear(); }},
  };
  for (const Case& c : cases) {
    c.Apply();
    // Asks for all three names after each edit, so an edit that disturbs the list of another name
    // is caught too.
    for (const char* name : {"FILE", "SOUND", "EXIT"}) {
      EXPECT_EQ(Sorted(index.ItemsWriting(name)), Writing(tree, name)) << c.Edit << ", " << name;
    }
  }
  // Compares with emptiness itself, so this last check does not lean on the walk.
  EXPECT_TRUE(index.ItemsWriting("FILE").empty());
}

// The defines were set before the index existed, so it must collect them from the tree when it is
// built.
TEST_F(DefineNameIndex, AnIndexStartedLateSeesWhatIsThere) {
  MenuFile::TDefineNameIndex index(tree);
  EXPECT_EQ(Sorted(index.ItemsWriting("FILE")), Sorted({a, a1}));
  EXPECT_EQ(index.ItemsWriting("SOUND"), TItemList{b});
  EXPECT_TRUE(index.ItemsWriting("file").empty());  // names are listed as the writer makes them
}

TEST_F(DefineNameIndex, ManyNamesComeAndGo) {
  // Enough names that lists left empty are swept out between the edits.
  constexpr int kItems = 3000;
  // Built before the group is added, so the index learns these names from edits alone.
  MenuFile::TDefineNameIndex index(tree);
  TMenuTreeNode* group = tree.AddChild(root, "Group");
  std::vector<TMenuTreeNode*> items;
  for (int i = 0; i < kItems; ++i) {
    items.push_back(tree.AddChild(group, "i"));
    tree.SetDefine(items.back(), "n" + std::to_string(i));
  }
  // Looks at every seventh item to keep the run short. Each name belongs to one item, so the list
  // is either exactly that item or empty.
  const auto expectNames = [&](const std::string& Prefix, bool Listed, const char* Edit) {
    for (int i = 0; i < kItems; i += 7) {
      const std::string name = Prefix + std::to_string(i);
      EXPECT_EQ(index.ItemsWriting(name), Listed ? TItemList{items[i]} : TItemList{})
          << Edit << ", " << name;
    }
  };
  expectNames("N", true, "as built");
  // Detaching hands over the nodes without destroying them, so the pointers in items stay good.
  std::unique_ptr<TMenuTreeNode> detached = tree.Detach(group);
  expectNames("N", false, "detached");
  tree.Attach(std::move(detached), b, 0);
  expectNames("N", true, "attached again");
  for (int i = 0; i < kItems; ++i) tree.SetDefine(items[i], "m" + std::to_string(i));
  expectNames("N", false, "renamed");
  expectNames("M", true, "renamed");
  // The two items outside the group must still be listed after thousands of names have come and
  // gone around them.
  EXPECT_EQ(Sorted(index.ItemsWriting("FILE")), Sorted({a, a1}));
}

namespace {

// Defines that clash in many ways: in letter case and blanks, by holding bytes a C name
// cannot, by closing the comment, and none at all.
const char* const kDefines[] = {"",    "",      "dup",       "DUP",  " dup ", "other",
                                "x y", "end*/", "\xE9t\xE9", "solo", "sd"};

// Random edits of every kind, with defines drawn from a few names so that clashes with more
// items than a message names happen often.
class RandomDefineEdits {
 public:
  // Takes thirty steps at once, so an index built on the tree afterwards starts from a menu that
  // already has a history.
  explicit RandomDefineEdits(unsigned Seed) : random_(Seed) {
    tree_.AddRootNode();
    other_.AddChild(other_.AddRootNode(), "elsewhere");
    for (int i = 0; i < 30; ++i) Step();
  }

  TMenuTree& Tree() { return tree_; }

  // Makes one random edit. Some draws change nothing, for instance a detach when only the root is
  // left or an attach when nothing is detached.
  void Step() {
    std::vector<TMenuTreeNode*> nodes;
    for (TMenuTreeNode* n = tree_.Root(); n; n = n->NextInPreOrder()) nodes.push_back(n);
    TMenuTreeNode* any = nodes[Pick(nodes.size())];
    // Nodes are gathered in preorder, so the root is at 0 and skipping it gives an item that may
    // be detached or moved.
    TMenuTreeNode* below = nodes.size() > 1 ? nodes[1 + Pick(nodes.size() - 1)] : nullptr;
    const auto row = [this](const TMenuTreeNode* Parent) {
      // One more than the number of children, so the new place may also be after the last one.
      return static_cast<int>(Pick(static_cast<size_t>(Parent->ChildCount()) + 1));
    };
    switch (Pick(9)) {
      case 0:
      case 1: {
        // A new item, or a small subtree, with defines.
        std::vector<Model::TNodeRecord> records;
        const size_t size = 1 + Pick(3);
        for (size_t i = 0; i < size; ++i) {
          // The first record is the top and the others its children: a size of 3 gives one item
          // with two below it.
          records.push_back({i == 0 ? 0 : 1, "new", 0, kDefines[Pick(std::size(kDefines))]});
        }
        tree_.Attach(Model::BuildSubtree(records), any, row(any));
        break;
      }
      case 2:
      case 3:
        // May name the root as well, whose define must not count as a clash.
        tree_.SetDefine(any, kDefines[Pick(std::size(kDefines))]);
        break;
      case 4:
        tree_.SetCaption(any, "edited");
        break;
      case 5:
        if (below) detached_.push_back(tree_.Detach(below));
        break;
      case 6:
        if (!detached_.empty()) {
          tree_.Attach(std::move(detached_.back()), any, row(any));
          // The move has left an empty pointer at the back, which must go before the next attach
          // takes its turn.
          detached_.pop_back();
        }
        break;
      case 7:
        // The target may be the item itself or lie below it, so MoveTo is also asked for moves
        // that cannot be made.
        if (below) tree_.MoveTo(below, any, row(any));
        break;
      case 8:
        // Comes up about once in 90 steps, one in nine times one in ten.
        if (Pick(10) == 0) tree_.SwapNodes(other_);
        break;
    }
  }

 private:
  // Count must be at least 1: from 0, the unsigned Count - 1 would wrap round to the largest
  // value.
  size_t Pick(size_t Count) { return std::uniform_int_distribution<size_t>(0, Count - 1)(random_); }

  std::mt19937 random_;
  TMenuTree tree_, other_;
  std::vector<std::unique_ptr<TMenuTreeNode>> detached_;
};

}  // namespace

TEST(IndexedDefineProblems, SayWhatAnIndexBuiltAfreshSays) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomDefineEdits edits(seed);
    // One index lives through all 250 steps of a seed, so an error left by an early edit can still
    // surface later.
    MenuFile::TDefineNameIndex index(edits.Tree());
    bool manyOthers = false;
    for (int step = 0; step < 250; ++step) {
      edits.Step();
      TMenuTree& tree = edits.Tree();
      for (const TMenuTreeNode* n = tree.Root(); n; n = n->NextInPreOrder()) {
        const std::vector<std::string> fresh = MenuFileTest::FreshDefineProblems(tree, *n);
        // Asks about every node after each step, because an edit to one item can change what is
        // said of others with the same name.
        ASSERT_EQ(MenuFile::DefineProblems(tree, index, *n, Model::TCharset::Latin1), fresh)
            << "step " << step << ", item " << tree.AbsoluteIndex(n);
        for (const std::string& reason : fresh) {
          manyOthers = manyOthers || reason.find(" more items") != std::string::npos;
        }
      }
    }
    // The runs reach clashes with more items than a message names one by one.
    EXPECT_TRUE(manyOthers);
  }
}
