#pragma once
// One node of the menu tree: an item's data plus its links to parent and children.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/item_value.h"

namespace Model {

struct TNodeRecord;

class TMenuTreeNode {
 public:
  explicit TMenuTreeNode(std::string Caption);
  // Destroys the subtree without recursion, so a chain of any depth cannot overflow the stack.
  ~TMenuTreeNode();
  TMenuTreeNode(const TMenuTreeNode&) = delete;
  TMenuTreeNode& operator=(const TMenuTreeNode&) = delete;

  const std::string& Caption() const { return caption_; }
  int32_t Style() const { return style_; }
  // The symbolic name exactly as typed or read: not trimmed, not upper-cased.
  const std::string& Define() const { return define_; }
  // A number or a choice the device lets the user set; Kind None for a plain item.
  const TItemValue& Value() const { return value_ ? *value_ : kPlainItem; }
  // Whether the device keeps this item's value or mark across power cycles: meaningful for
  // check and radio items, numbers and choices.
  bool Kept() const { return kept_; }

  // The links: a node reached through a const node is const too, so that whoever holds the
  // tree only for reading cannot change it by way of its nodes.
  TMenuTreeNode* Parent() { return parent_; }
  const TMenuTreeNode* Parent() const { return parent_; }
  bool HasChildren() const { return !children_.empty(); }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  TMenuTreeNode* Child(int Index) { return children_[static_cast<size_t>(Index)].get(); }
  const TMenuTreeNode* Child(int Index) const {
    return children_[static_cast<size_t>(Index)].get();
  }
  TMenuTreeNode* FirstChild() { return children_.empty() ? nullptr : children_.front().get(); }
  const TMenuTreeNode* FirstChild() const {
    return children_.empty() ? nullptr : children_.front().get();
  }
  TMenuTreeNode* LastChild() { return children_.empty() ? nullptr : children_.back().get(); }
  const TMenuTreeNode* LastChild() const {
    return children_.empty() ? nullptr : children_.back().get();
  }
  TMenuTreeNode* NextSibling();
  const TMenuTreeNode* NextSibling() const;
  TMenuTreeNode* PrevSibling();
  const TMenuTreeNode* PrevSibling() const;
  // 0-based position among the parent's children (0 for the root).
  int SiblingIndex() const { return siblingIndex_; }
  // True when this node lies on the path from Other up to the root (Other itself excluded).
  bool IsAncestorOf(const TMenuTreeNode* Other) const;
  // True when Other is this node or lies below it: what goes when this node is removed.
  bool IsSelfOrAncestorOf(const TMenuTreeNode* Other) const {
    return Other == this || IsAncestorOf(Other);
  }

  // Pre-order neighbours over the whole tree: a node before its children, children in order.
  TMenuTreeNode* NextInPreOrder();
  const TMenuTreeNode* NextInPreOrder() const;
  TMenuTreeNode* PrevInPreOrder();
  const TMenuTreeNode* PrevInPreOrder() const;

 private:
  friend class TMenuTree;
  friend class TSubtreeSizes;
  friend std::unique_ptr<TMenuTreeNode> BuildSubtree(const std::vector<TNodeRecord>& Records);

  // Each walk written once for both kinds of node: TNode is TMenuTreeNode or its const form.
  template <typename TNode>
  static TNode* SiblingOf(TNode* Node, int Step);
  template <typename TNode>
  static TNode* NextInPreOrderOf(TNode* Node);
  template <typename TNode>
  static TNode* PrevInPreOrderOf(TNode* Node);

  std::string caption_;
  int32_t style_ = 0;
  std::string define_;
  // Null for a plain item, which most are: a menu of many items pays one pointer each.
  std::unique_ptr<TItemValue> value_;
  bool kept_ = false;

  TMenuTreeNode* parent_ = nullptr;
  int siblingIndex_ = 0;
  std::vector<std::unique_ptr<TMenuTreeNode>> children_;

  // What TSubtreeSizes keeps so that pre-order positions are cheap; look-ups bring it up to date.
  mutable int subtreeSize_ = 1;   // nodes in this subtree, this one included; 0 while stale
  mutable int offset_ = 0;        // nodes in the subtrees of the earlier siblings
  mutable int offsetsKnown_ = 0;  // how many of the children, from the first, know their offset
};

}  // namespace Model
