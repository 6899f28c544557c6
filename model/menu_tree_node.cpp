#include "model/menu_tree_node.h"

namespace Model {

TMenuTreeNode::TMenuTreeNode(std::string Caption) : caption_(std::move(Caption)) {}

TMenuTreeNode::~TMenuTreeNode() {
  // Flatten the subtree onto a work list: each node is destroyed only once it has no
  // children left, so no destructor ever recurses.
  std::vector<std::unique_ptr<TMenuTreeNode>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<TMenuTreeNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children_) pending.push_back(std::move(child));
    node->children_.clear();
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
