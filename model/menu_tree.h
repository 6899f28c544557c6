#pragma once
// The menu tree: one root, ordered children, pre-order indexing, and change notification.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/menu_tree_node.h"
#include "model/tree_listener.h"

namespace Model {

// Raised for an absolute index outside the tree; the message is the one the user sees.
class EInvalidIndex : public std::out_of_range {
 public:
  EInvalidIndex() : std::out_of_range("Invalid index") {}
};

class TMenuTree {
 public:
  TMenuTree() = default;
  ~TMenuTree();
  TMenuTree(const TMenuTree&) = delete;
  TMenuTree& operator=(const TMenuTree&) = delete;

  // The single top-level node, or nullptr when the tree is empty. A const tree hands out const
  // nodes.
  TMenuTreeNode* Root() { return root_.get(); }
  const TMenuTreeNode* Root() const { return root_.get(); }
  int Count() const { return count_; }

  // Creates the root "Main Menu" with style MENU_ROOT; the tree must be empty.
  TMenuTreeNode* AddRootNode();
  // Appends a new node (style 0) as the last child of Parent.
  TMenuTreeNode* AddChild(TMenuTreeNode* Parent, std::string Caption);
  // Creates a new node (style 0) as child number Row (0 .. child count) of Parent.
  TMenuTreeNode* InsertChild(TMenuTreeNode* Parent, int Row, std::string Caption);

  // Unlinks Node, with its subtree, and hands it to the caller, who may attach it again later
  // (an undone delete) or let it go. Never the root.
  std::unique_ptr<TMenuTreeNode> Detach(TMenuTreeNode* Node);
  // Links a detached subtree in as child number Row (0 .. child count) of Parent.
  TMenuTreeNode* Attach(std::unique_ptr<TMenuTreeNode> Subtree, TMenuTreeNode* Parent, int Row);

  // Makes Node, with its subtree, child number Row of Parent, Row counted as the children will
  // be once Node has left its old place. Does nothing, and returns false, when Parent is Node
  // or one of its descendants, when Node is the root, or when Node is there already.
  bool MoveTo(TMenuTreeNode* Node, TMenuTreeNode* Parent, int Row);
  // Whether MoveTo(Node, Parent, Row) would move anything.
  static bool CanMoveTo(const TMenuTreeNode* Node, const TMenuTreeNode* Parent, int Row);
  // Removes every node.
  void Clear();
  // Takes Other's nodes in place of this tree's; Other is left empty.
  void ReplaceWith(TMenuTree& Other);
  // Exchanges the nodes of the two trees; this tree's listeners see one reset.
  void SwapNodes(TMenuTree& Other);

  void SetCaption(TMenuTreeNode* Node, std::string Caption);
  void SetStyle(TMenuTreeNode* Node, int32_t Style);
  void SetDefine(TMenuTreeNode* Node, std::string Define);
  void SetValue(TMenuTreeNode* Node, TItemValue Value);
  void SetKept(TMenuTreeNode* Node, bool Kept);

  // Tells the listeners that a document option changed; the options live beside the tree.
  void NotifyOptionsChanged() const;

  // 0-based position in a pre-order walk (root 0); -1 for a node not in this tree. Costs the
  // node's depth, not the tree's size (see TSubtreeSizes).
  int AbsoluteIndex(const TMenuTreeNode* Node) const;
  // Inverse of AbsoluteIndex; throws EInvalidIndex outside 0 .. Count() - 1. Successive
  // look-ups that move forward in pre-order step on from the previous one; any other goes
  // down from the root by the subtrees' sizes.
  TMenuTreeNode* NodeAtAbsoluteIndex(int Index) { return FindAtAbsoluteIndex(Index); }
  const TMenuTreeNode* NodeAtAbsoluteIndex(int Index) const { return FindAtAbsoluteIndex(Index); }

  void AddListener(TTreeListener* Listener);
  void RemoveListener(TTreeListener* Listener);

 private:
  template <typename Call>
  void Notify(Call call) const {
    for (TTreeListener* listener : listeners_) call(*listener);
  }
  TMenuTreeNode* FindAtAbsoluteIndex(int Index) const;
  void Remember(TMenuTreeNode* Node, int Index) const;
  void ForgetLookup() const;
  // Keeps the remembered look-up only when a node added under Parent cannot shift it.
  void KeepLookupAfterInsertUnder(const TMenuTreeNode* Parent) const;
  // Unlinks Node from its parent's children and renumbers the siblings after it.
  static std::unique_ptr<TMenuTreeNode> Unlink(TMenuTreeNode* Node);
  // Links Subtree in as child number Row of Parent and renumbers the siblings after it.
  static TMenuTreeNode* Link(std::unique_ptr<TMenuTreeNode> Subtree, TMenuTreeNode* Parent,
                             int Row);

  std::unique_ptr<TMenuTreeNode> root_;
  int count_ = 0;
  std::vector<TTreeListener*> listeners_;

  // The last node looked up by index, with its index.
  mutable TMenuTreeNode* lookupNode_ = nullptr;
  mutable int lookupIndex_ = -1;
};

}  // namespace Model
