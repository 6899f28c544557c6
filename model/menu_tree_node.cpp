#include "model/menu_tree_node.h"

namespace Model {

TMenuTreeNode::TMenuTreeNode(std::string Caption) : caption_(std::move(Caption)) {}

TMenuTreeNode::~TMenuTreeNode() {
  // The subtree goes onto a work list, level by level, so no destructor ever recurses.
  // Nodes are freed in that order, parents before children, which is close to the order
  // they were made in: the allocator is left with free memory in long runs, and the next
  // tree built (an import after a clear) allocates from it quickly.
  std::vector<std::unique_ptr<TMenuTreeNode>> pending = std::move(children_);
  size_t next = 0;
  while (next < pending.size()) {
    std::unique_ptr<TMenuTreeNode> node = std::move(pending[next++]);
    for (auto& child : node->children_) pending.push_back(std::move(child));
    node->children_.clear();
    node.reset();
    // Drop the done part of the list now and then, so a long chain needs little room.
    if (next >= 4096 && next * 2 >= pending.size()) {
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(next));
      next = 0;
    }
  }
}

template <typename TNode>
TNode* TMenuTreeNode::SiblingOf(TNode* Node, int Step) {
  const int index = Node->siblingIndex_ + Step;
  if (!Node->parent_ || index < 0 || index >= Node->parent_->ChildCount()) return nullptr;
  return Node->parent_->Child(index);
}

TMenuTreeNode* TMenuTreeNode::NextSibling() { return SiblingOf(this, +1); }
const TMenuTreeNode* TMenuTreeNode::NextSibling() const { return SiblingOf(this, +1); }
TMenuTreeNode* TMenuTreeNode::PrevSibling() { return SiblingOf(this, -1); }
const TMenuTreeNode* TMenuTreeNode::PrevSibling() const { return SiblingOf(this, -1); }

bool TMenuTreeNode::IsAncestorOf(const TMenuTreeNode* Other) const {
  for (const TMenuTreeNode* p = Other ? Other->parent_ : nullptr; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

template <typename TNode>
TNode* TMenuTreeNode::NextInPreOrderOf(TNode* Node) {
  if (Node->HasChildren()) return Node->FirstChild();
  for (TNode* n = Node; n; n = n->parent_) {
    if (TNode* sibling = n->NextSibling()) return sibling;
  }
  return nullptr;
}

template <typename TNode>
TNode* TMenuTreeNode::PrevInPreOrderOf(TNode* Node) {
  TNode* prev = Node->PrevSibling();
  if (!prev) return Node->parent_;
  while (prev->HasChildren()) prev = prev->LastChild();
  return prev;
}

TMenuTreeNode* TMenuTreeNode::NextInPreOrder() { return NextInPreOrderOf(this); }
const TMenuTreeNode* TMenuTreeNode::NextInPreOrder() const { return NextInPreOrderOf(this); }
TMenuTreeNode* TMenuTreeNode::PrevInPreOrder() { return PrevInPreOrderOf(this); }
const TMenuTreeNode* TMenuTreeNode::PrevInPreOrder() const { return PrevInPreOrderOf(this); }

}  // namespace Model
