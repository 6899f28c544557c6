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

TMenuTreeNode* TMenuTreeNode::NextSibling() const {
  if (!parent_ || siblingIndex_ + 1 >= parent_->ChildCount()) return nullptr;
  return parent_->Child(siblingIndex_ + 1);
}

TMenuTreeNode* TMenuTreeNode::PrevSibling() const {
  if (!parent_ || siblingIndex_ == 0) return nullptr;
  return parent_->Child(siblingIndex_ - 1);
}

bool TMenuTreeNode::IsAncestorOf(const TMenuTreeNode* Other) const {
  for (const TMenuTreeNode* p = Other ? Other->parent_ : nullptr; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

TMenuTreeNode* TMenuTreeNode::NextInPreOrder() const {
  if (HasChildren()) return FirstChild();
  for (const TMenuTreeNode* n = this; n; n = n->parent_) {
    if (TMenuTreeNode* sibling = n->NextSibling()) return sibling;
  }
  return nullptr;
}

TMenuTreeNode* TMenuTreeNode::PrevInPreOrder() const {
  TMenuTreeNode* prev = PrevSibling();
  if (!prev) return parent_;
  while (prev->HasChildren()) prev = prev->LastChild();
  return prev;
}

}  // namespace Model
