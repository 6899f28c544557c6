/*
 * Owns and changes the menu nodes so that links, counts and listeners stay in step. Attaching,
 * detaching and moves between parents come down to Unlink and Link, which keep parent pointers,
 * sibling indices and subtree sizes right, while their callers see to count_, the remembered
 * look-up and the listeners. Listeners hear of a change to the nodes before and after it, and
 * arguments are checked before the first call, so a refused change announces nothing. Look-ups by
 * index start from the last node found where they can.
 */
#include "model/menu_tree.h"

#include <algorithm>
#include <utility>

#include "model/menu_styles.h"
#include "model/subtree_sizes.h"

namespace Model {

namespace {

// Up to this many ancestors are checked before a remembered look-up is dropped on insert.
constexpr int kLookupAncestorCheck = 64;

}  // namespace

TMenuTree::~TMenuTree() = default;

TMenuTreeNode* TMenuTree::AddRootNode() {
  if (root_) throw std::logic_error("The menu tree already has a root");
  Notify([](TTreeListener& l) { l.NodeAboutToBeInserted(nullptr, 0); });
  root_ = std::make_unique<TMenuTreeNode>("Main Menu");
  root_->style_ = MENU_ROOT;
  count_ = 1;
  ForgetLookup();
  TMenuTreeNode* root = root_.get();
  Notify([root](TTreeListener& l) { l.NodeInserted(root); });
  return root;
}

// Reads Parent's child count at once, so Parent must not be null; InsertChild leaves that check to
// Attach.
TMenuTreeNode* TMenuTree::AddChild(TMenuTreeNode* Parent, std::string Caption) {
  return InsertChild(Parent, Parent->ChildCount(), std::move(Caption));
}

TMenuTreeNode* TMenuTree::InsertChild(TMenuTreeNode* Parent, int Row, std::string Caption) {
  return Attach(std::make_unique<TMenuTreeNode>(std::move(Caption)), Parent, Row);
}

std::unique_ptr<TMenuTreeNode> TMenuTree::Detach(TMenuTreeNode* Node) {
  if (!Node || !Node->parent_)
    throw std::logic_error("Only an item below the root can be detached");
  Notify([Node](TTreeListener& l) { l.NodeAboutToBeRemoved(Node); });
  // Size, parent and row are read before Unlink, which clears the node's links; the listeners then
  // need parent and row to know the place it left.
  const int removed = TSubtreeSizes::SizeOf(Node);
  TMenuTreeNode* parent = Node->parent_;
  const int row = Node->siblingIndex_;
  std::unique_ptr<TMenuTreeNode> owned = Unlink(Node);
  count_ -= removed;
  ForgetLookup();
  Notify([parent, row](TTreeListener& l) { l.NodeRemoved(parent, row); });
  return owned;
}

TMenuTreeNode* TMenuTree::Attach(std::unique_ptr<TMenuTreeNode> Subtree, TMenuTreeNode* Parent,
                                 int Row) {
  // On a throw the subtree is destroyed, as it was passed by value. Row may equal the child count,
  // which appends.
  if (!Subtree || Subtree->parent_ || !Parent || Row < 0 || Row > Parent->ChildCount()) {
    throw std::logic_error("A subtree is attached only to a place that exists");
  }
  Notify([Parent, Row](TTreeListener& l) { l.NodeAboutToBeInserted(Parent, Row); });
  const int added = TSubtreeSizes::SizeOf(Subtree.get());
  TMenuTreeNode* node = Link(std::move(Subtree), Parent, Row);
  count_ += added;
  KeepLookupAfterInsertUnder(Parent);
  Notify([node](TTreeListener& l) { l.NodeInserted(node); });
  return node;
}

// Row is the node's place after the move, counted without the node itself: among four siblings it
// may be 0 to 3, under another parent with four children 0 to 4. The node's own subtree is refused
// as a target, because the branch would then hang from itself.
bool TMenuTree::CanMoveTo(const TMenuTreeNode* Node, const TMenuTreeNode* Parent, int Row) {
  if (!Node || !Parent || !Node->parent_ || Node->IsSelfOrAncestorOf(Parent)) {
    return false;
  }
  const bool sameParent = Node->parent_ == Parent;
  const int places = Parent->ChildCount() - (sameParent ? 1 : 0);
  return Row >= 0 && Row <= places && !(sameParent && Row == Node->siblingIndex_);
}

bool TMenuTree::MoveTo(TMenuTreeNode* Node, TMenuTreeNode* Parent, int Row) {
  if (!CanMoveTo(Node, Parent, Row)) return false;
  const bool sameParent = Node->parent_ == Parent;
  Notify([Node, Parent, Row](TTreeListener& l) { l.NodeAboutToBeMoved(Node, Parent, Row); });
  if (sameParent) {
    // Only the siblings between the old and the new place shift: a step up or down in a long
    // list renumbers two nodes, not the whole list.
    auto& children = Parent->children_;
    const int from = Node->siblingIndex_;
    const auto at = [&children](int i) { return children.begin() + i; };
    // With A B C D, moving A to row 2 rotates the first three and gives B C A D; moving C to row 0
    // gives C A B D.
    if (Row < from) {
      std::rotate(at(Row), at(from), at(from + 1));
    } else {
      std::rotate(at(from), at(from + 1), at(Row + 1));
    }
    for (int i = std::min(from, Row); i <= std::max(from, Row); ++i) {
      children[static_cast<size_t>(i)]->siblingIndex_ = i;
    }
    // The flag is true in Link and Unlink, where the number of children changes, and false here,
    // where only their order does.
    TSubtreeSizes::ChildrenChanged(Parent, std::min(from, Row), false);
  } else {
    Link(Unlink(Node), Parent, Row);
  }
  ForgetLookup();
  Notify([Node](TTreeListener& l) { l.NodeMoved(Node); });
  return true;
}

void TMenuTree::Clear() {
  Notify([](TTreeListener& l) { l.TreeAboutToBeReset(); });
  // The nodes are destroyed when the tree is already empty, and before TreeReset goes out.
  std::unique_ptr<TMenuTreeNode> old = std::move(root_);
  count_ = 0;
  ForgetLookup();
  old.reset();
  Notify([](TTreeListener& l) { l.TreeReset(); });
}

void TMenuTree::ReplaceWith(TMenuTree& Other) {
  SwapNodes(Other);
  // SwapNodes left the former nodes in Other; they live until this function returns, after the
  // listeners' TreeReset.
  std::unique_ptr<TMenuTreeNode> old = std::move(Other.root_);
  Other.count_ = 0;
  Other.ForgetLookup();
}

// Only this tree's listeners are told, not Other's.
void TMenuTree::SwapNodes(TMenuTree& Other) {
  Notify([](TTreeListener& l) { l.TreeAboutToBeReset(); });
  std::swap(root_, Other.root_);
  std::swap(count_, Other.count_);
  ForgetLookup();
  Other.ForgetLookup();
  Notify([](TTreeListener& l) { l.TreeReset(); });
}

void TMenuTree::SetCaption(TMenuTreeNode* Node, std::string Caption) {
  // Setting the same text tells nobody. The other setters follow the same pattern: compare,
  // announce, change, announce.
  if (Node->caption_ == Caption) return;
  Notify([Node](TTreeListener& l) { l.NodeAboutToChange(Node); });
  Node->caption_ = std::move(Caption);
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::SetStyle(TMenuTreeNode* Node, int32_t Style) {
  if (Node->style_ == Style) return;
  Notify([Node](TTreeListener& l) { l.NodeAboutToChange(Node); });
  Node->style_ = Style;
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::SetDefine(TMenuTreeNode* Node, std::string Define) {
  if (Node->define_ == Define) return;
  Notify([Node](TTreeListener& l) { l.NodeAboutToChange(Node); });
  Node->define_ = std::move(Define);
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::SetValue(TMenuTreeNode* Node, TItemValue Value) {
  if (Node->Value() == Value) return;
  Notify([Node](TTreeListener& l) { l.NodeAboutToChange(Node); });
  Node->value_ = OwnedValue(std::move(Value));
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::SetKept(TMenuTreeNode* Node, bool Kept) {
  if (Node->kept_ == Kept) return;
  Notify([Node](TTreeListener& l) { l.NodeAboutToChange(Node); });
  Node->kept_ = Kept;
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::NotifyOptionsChanged() const {
  Notify([](TTreeListener& l) { l.OptionsChanged(); });
}

int TMenuTree::AbsoluteIndex(const TMenuTreeNode* Node) const {
  // A null Node must be turned away first, or it would equal an empty look-up.
  if (!Node || !root_) return -1;
  if (Node == lookupNode_) return lookupIndex_;
  const TMenuTreeNode* top = Node;
  while (top->Parent()) top = top->Parent();
  return top == root_.get() ? TSubtreeSizes::PositionOf(Node) : -1;
}

TMenuTreeNode* TMenuTree::FindAtAbsoluteIndex(int Index) const {
  if (Index < 0 || Index >= count_) throw EInvalidIndex();
  TMenuTreeNode* node = nullptr;
  // With index 10 remembered, 9 is one step back, 10 is the node itself and 12 is two steps on; 8
  // goes down from the root instead. Reading indices in rising order thus costs one step each.
  if (lookupNode_ && Index >= lookupIndex_ - 1) {
    node = lookupNode_;
    int at = lookupIndex_;
    if (Index == at - 1) {
      node = node->PrevInPreOrder();
      at = Index;
    }
    while (at < Index && node) {
      node = node->NextInPreOrder();
      ++at;
    }
  } else {
    // Down from the root by the subtrees' sizes.
    node = TSubtreeSizes::NodeAt(root_.get(), Index);
  }
  if (!node) throw EInvalidIndex();
  Remember(node, Index);
  return node;
}

void TMenuTree::AddListener(TTreeListener* Listener) {
  // A second registration is ignored, so no listener hears an event twice.
  if (std::find(listeners_.begin(), listeners_.end(), Listener) == listeners_.end()) {
    listeners_.push_back(Listener);
  }
}

void TMenuTree::RemoveListener(TTreeListener* Listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), Listener), listeners_.end());
}

std::unique_ptr<TMenuTreeNode> TMenuTree::Unlink(TMenuTreeNode* Node) {
  auto& siblings = Node->parent_->children_;
  const size_t row = static_cast<size_t>(Node->siblingIndex_);
  // Ownership is taken out before the erase, which would otherwise destroy the subtree.
  std::unique_ptr<TMenuTreeNode> owned = std::move(siblings[row]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(row));
  for (size_t i = row; i < siblings.size(); ++i) siblings[i]->siblingIndex_ = static_cast<int>(i);
  TSubtreeSizes::ChildrenChanged(Node->parent_, static_cast<int>(row), true);
  owned->parent_ = nullptr;
  owned->siblingIndex_ = 0;
  return owned;
}

TMenuTreeNode* TMenuTree::Link(std::unique_ptr<TMenuTreeNode> Subtree, TMenuTreeNode* Parent,
                               int Row) {
  auto& siblings = Parent->children_;
  TMenuTreeNode* node = Subtree.get();
  node->parent_ = Parent;
  siblings.insert(siblings.begin() + Row, std::move(Subtree));
  for (size_t i = static_cast<size_t>(Row); i < siblings.size(); ++i) {
    siblings[i]->siblingIndex_ = static_cast<int>(i);
  }
  TSubtreeSizes::ChildrenChanged(Parent, Row, true);
  return node;
}

void TMenuTree::Remember(TMenuTreeNode* Node, int Index) const {
  // FindAtAbsoluteIndex is const yet writes these, so two threads must not call it on one tree at
  // once.
  lookupNode_ = Node;
  lookupIndex_ = Index;
}

// The remembered node is not owned here: it must be dropped whenever nodes may leave, be destroyed
// or change index.
void TMenuTree::ForgetLookup() const {
  lookupNode_ = nullptr;
  lookupIndex_ = -1;
}

void TMenuTree::KeepLookupAfterInsertUnder(const TMenuTreeNode* Parent) const {
  // Nodes added under Parent land after Parent in pre-order. Parent and its ancestors come
  // before them, so their indices stay; for any other node, give up.
  if (!lookupNode_) return;
  // The limit bounds the cost of an insert in a deep tree; giving up early only makes the next
  // look-up start from the root.
  int checked = 0;
  for (const TMenuTreeNode* p = Parent; p && checked < kLookupAncestorCheck;
       p = p->parent_, ++checked) {
    if (p == lookupNode_) return;
  }
  ForgetLookup();
}

}  // namespace Model
