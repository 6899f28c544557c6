#pragma once
// One node of the menu tree: an item's data plus its links to parent and children.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Model {

class TMenuTree;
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
  int32_t MenuID() const { return menuId_; }
  int32_t SubMenuIndex() const { return subMenuIndex_; }
  // The symbolic name exactly as typed or read: not trimmed, not upper-cased.
  const std::string& Define() const { return define_; }

  // Written by the exporter's numbering passes; nothing shows them, so they notify no one.
  void SetMenuID(int32_t Value) { menuId_ = Value; }
  void SetSubMenuIndex(int32_t Value) { subMenuIndex_ = Value; }

  TMenuTreeNode* Parent() const { return parent_; }
  bool HasChildren() const { return !children_.empty(); }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  TMenuTreeNode* Child(int Index) const { return children_[static_cast<size_t>(Index)].get(); }
  TMenuTreeNode* FirstChild() const {
    return children_.empty() ? nullptr : children_.front().get();
  }
  TMenuTreeNode* LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  TMenuTreeNode* NextSibling() const;
  TMenuTreeNode* PrevSibling() const;
  // 0-based position among the parent's children (0 for the root).
  int SiblingIndex() const { return siblingIndex_; }
  // True when this node lies on the path from Other up to the root (Other itself excluded).
  bool IsAncestorOf(const TMenuTreeNode* Other) const;

  // Pre-order neighbours over the whole tree: a node before its children, children in order.
  TMenuTreeNode* NextInPreOrder() const;
  TMenuTreeNode* PrevInPreOrder() const;

 private:
  friend class TMenuTree;
  friend class TSubtreeSizes;
  friend std::unique_ptr<TMenuTreeNode> BuildSubtree(const std::vector<TNodeRecord>& Records);

  std::string caption_;
  int32_t style_ = 0;
  int32_t menuId_ = 0;
  int32_t subMenuIndex_ = 0;
  std::string define_;

  TMenuTreeNode* parent_ = nullptr;
  int siblingIndex_ = 0;
  std::vector<std::unique_ptr<TMenuTreeNode>> children_;

  // What TSubtreeSizes keeps so that pre-order positions are cheap; look-ups bring it up to date.
  mutable int subtreeSize_ = 1;   // nodes in this subtree, this one included; 0 while stale
  mutable int offset_ = 0;        // nodes in the subtrees of the earlier siblings
  mutable int offsetsKnown_ = 0;  // how many of the children, from the first, know their offset
};

}  // namespace Model
