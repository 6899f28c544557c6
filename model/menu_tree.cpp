#include "model/menu_tree.h"

#include <algorithm>

#include "model/menu_styles.h"

namespace Model {

namespace {

// Visits Node and its subtree in pre-order without recursion; returns the number visited.
template <typename Visit>
int WalkSubtree(TMenuTreeNode* Node, Visit visit) {
  int visited = 0;
  for (TMenuTreeNode* n = Node; n;) {
    visit(n);
    ++visited;
    if (n->HasChildren()) {
      n = n->FirstChild();
      continue;
    }
    // Climb until a next sibling exists, but never leave Node's subtree.
    while (n != Node && !n->NextSibling()) n = n->Parent();
    n = n == Node ? nullptr : n->NextSibling();
  }
  return visited;
}

// Up to this many ancestors are checked before a remembered look-up is dropped on insert.
constexpr int kLookupAncestorCheck = 64;

}  // namespace

TMenuTree::~TMenuTree() = default;

TMenuTreeNode* TMenuTree::AddRootNode() {
  if (root_) throw std::logic_error("The menu tree already has a root");
  Notify([](TTreeListener& l) { l.NodeAboutToBeInserted(nullptr, 0); });
  root_ = std::make_unique<TMenuTreeNode>("Main Menu");
  root_->style_ = MENU_ROOT;
  root_->menuId_ = 0;
  count_ = 1;
  ForgetLookup();
  TMenuTreeNode* root = root_.get();
  Notify([root](TTreeListener& l) { l.NodeInserted(root); });
  return root;
}

TMenuTreeNode* TMenuTree::AddChild(TMenuTreeNode* Parent, const std::string& Caption) {
  const int row = Parent->ChildCount();
  Notify([Parent, row](TTreeListener& l) { l.NodeAboutToBeInserted(Parent, row); });
  auto node = std::make_unique<TMenuTreeNode>(Caption);
  node->parent_ = Parent;
  node->siblingIndex_ = row;
  TMenuTreeNode* added = node.get();
  Parent->children_.push_back(std::move(node));
  ++count_;
  KeepLookupAfterInsertUnder(Parent);
  Notify([added](TTreeListener& l) { l.NodeInserted(added); });
  return added;
}

bool TMenuTree::MoveAsLastChild(TMenuTreeNode* Node, TMenuTreeNode* Target) {
  if (!Node || !Target || Node == Target || !Node->parent_ || Node->IsAncestorOf(Target)) {
    return false;
  }
  TMenuTreeNode* oldParent = Node->parent_;
  if (oldParent == Target && Node == Target->LastChild()) {
    Expand(Target);  // already in place
    return false;
  }
  const int row = Target->ChildCount();
  Notify([Node, Target, row](TTreeListener& l) { l.NodeAboutToBeMoved(Node, Target, row); });

  const int oldRow = Node->siblingIndex_;
  auto& from = oldParent->children_;
  std::unique_ptr<TMenuTreeNode> owned = std::move(from[static_cast<size_t>(oldRow)]);
  from.erase(from.begin() + oldRow);
  for (size_t i = static_cast<size_t>(oldRow); i < from.size(); ++i) {
    from[i]->siblingIndex_ = static_cast<int>(i);
  }
  owned->parent_ = Target;
  owned->siblingIndex_ = Target->ChildCount();
  Target->children_.push_back(std::move(owned));
  ForgetLookup();

  Notify([Node](TTreeListener& l) { l.NodeMoved(Node); });
  Expand(Target);
  return true;
}

void TMenuTree::Delete(TMenuTreeNode* Node) {
  if (!Node) return;
  if (Node == root_.get()) {
    Clear();
    return;
  }
  Notify([Node](TTreeListener& l) { l.NodeAboutToBeRemoved(Node); });
  const int removed = WalkSubtree(
      Node, [this](TMenuTreeNode* n) { Notify([n](TTreeListener& l) { l.NodeDeleting(n); }); });

  TMenuTreeNode* parent = Node->parent_;
  const int row = Node->siblingIndex_;
  auto& siblings = parent->children_;
  std::unique_ptr<TMenuTreeNode> owned = std::move(siblings[static_cast<size_t>(row)]);
  siblings.erase(siblings.begin() + row);
  for (size_t i = static_cast<size_t>(row); i < siblings.size(); ++i) {
    siblings[i]->siblingIndex_ = static_cast<int>(i);
  }
  owned->parent_ = nullptr;
  count_ -= removed;
  ForgetLookup();
  Notify([parent, row](TTreeListener& l) { l.NodeRemoved(parent, row); });
  // `owned` destroys the subtree here, after every listener has let go of it.
}

void TMenuTree::Clear() {
  Notify([](TTreeListener& l) { l.TreeAboutToBeReset(); });
  std::unique_ptr<TMenuTreeNode> old = std::move(root_);
  count_ = 0;
  ForgetLookup();
  old.reset();
  Notify([](TTreeListener& l) { l.TreeReset(); });
}

void TMenuTree::ReplaceWith(TMenuTree& Other) {
  Notify([](TTreeListener& l) { l.TreeAboutToBeReset(); });
  std::unique_ptr<TMenuTreeNode> old = std::move(root_);
  root_ = std::move(Other.root_);
  count_ = Other.count_;
  Other.count_ = 0;
  ForgetLookup();
  Other.ForgetLookup();
  old.reset();
  Notify([](TTreeListener& l) { l.TreeReset(); });
}

void TMenuTree::SetCaption(TMenuTreeNode* Node, const std::string& Caption) {
  if (Node->caption_ == Caption) return;
  Node->caption_ = Caption;
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::SetStyle(TMenuTreeNode* Node, int32_t Style) {
  if (Node->style_ == Style) return;
  Node->style_ = Style;
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::SetDefine(TMenuTreeNode* Node, const std::string& Define) {
  if (Node->define_ == Define) return;
  Node->define_ = Define;
  Notify([Node](TTreeListener& l) { l.NodeChanged(Node); });
}

void TMenuTree::Expand(TMenuTreeNode* Node) {
  Notify([Node](TTreeListener& l) { l.ExpandRequested(Node); });
}

int TMenuTree::AbsoluteIndex(const TMenuTreeNode* Node) const {
  if (!Node) return -1;
  if (Node == lookupNode_) return lookupIndex_;
  int index = 0;
  for (TMenuTreeNode* n = root_.get(); n; n = n->NextInPreOrder(), ++index) {
    if (n == Node) {
      Remember(n, index);
      return index;
    }
  }
  return -1;
}

TMenuTreeNode* TMenuTree::NodeAtAbsoluteIndex(int Index) const {
  if (Index < 0 || Index >= count_) throw EInvalidIndex();
  TMenuTreeNode* node = root_.get();
  int at = 0;
  if (lookupNode_ && Index >= lookupIndex_ - 1) {
    node = lookupNode_;
    at = lookupIndex_;
    if (Index == at - 1) {
      node = node->PrevInPreOrder();
      at = Index;
    }
  }
  while (at < Index && node) {
    node = node->NextInPreOrder();
    ++at;
  }
  if (!node) throw EInvalidIndex();
  Remember(node, Index);
  return node;
}

void TMenuTree::BeginUpdate() {
  if (batchDepth_++ == 0) Notify([](TTreeListener& l) { l.BatchBegun(); });
}

void TMenuTree::EndUpdate() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ == 0) Notify([](TTreeListener& l) { l.BatchEnded(); });
}

void TMenuTree::AddListener(TTreeListener* Listener) {
  if (std::find(listeners_.begin(), listeners_.end(), Listener) == listeners_.end()) {
    listeners_.push_back(Listener);
  }
}

void TMenuTree::RemoveListener(TTreeListener* Listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), Listener), listeners_.end());
}

void TMenuTree::Remember(TMenuTreeNode* Node, int Index) const {
  lookupNode_ = Node;
  lookupIndex_ = Index;
}

void TMenuTree::ForgetLookup() const {
  lookupNode_ = nullptr;
  lookupIndex_ = -1;
}

void TMenuTree::KeepLookupAfterInsertUnder(const TMenuTreeNode* Parent) const {
  // A new last child of Parent lands right after Parent's subtree in pre-order. Parent and
  // its ancestors come before it, so their indices stay; for any other node, give up.
  if (!lookupNode_) return;
  int checked = 0;
  for (const TMenuTreeNode* p = Parent; p && checked < kLookupAncestorCheck;
       p = p->parent_, ++checked) {
    if (p == lookupNode_) return;
  }
  ForgetLookup();
}

}  // namespace Model
