#pragma once
// How a view follows the menu tree without the tree knowing any toolkit. Every "AboutTo"
// call comes while the tree is still in its old state; the matching call follows the change.

namespace Model {

class TMenuTreeNode;

class TTreeListener {
 public:
  virtual ~TTreeListener() = default;

  // A new node will become child number Row of Parent (always the last position).
  virtual void NodeAboutToBeInserted(TMenuTreeNode* /*Parent*/, int /*Row*/) {}
  virtual void NodeInserted(TMenuTreeNode* /*Node*/) {}

  // Node and its subtree will be removed; NodeDeleting then reports every node of that
  // subtree (Node first, pre-order) while it still exists; NodeRemoved follows the unlinking.
  virtual void NodeAboutToBeRemoved(TMenuTreeNode* /*Node*/) {}
  virtual void NodeDeleting(TMenuTreeNode* /*Node*/) {}
  virtual void NodeRemoved(TMenuTreeNode* /*FormerParent*/, int /*FormerRow*/) {}

  // Node will become the last child of NewParent (Row = NewParent's child count before).
  virtual void NodeAboutToBeMoved(TMenuTreeNode* /*Node*/, TMenuTreeNode* /*NewParent*/,
                                  int /*Row*/) {}
  virtual void NodeMoved(TMenuTreeNode* /*Node*/) {}

  // Caption, style or define changed.
  virtual void NodeChanged(TMenuTreeNode* /*Node*/) {}

  // The node's children should be shown (one level).
  virtual void ExpandRequested(TMenuTreeNode* /*Node*/) {}

  // The whole tree is cleared or replaced.
  virtual void TreeAboutToBeReset() {}
  virtual void TreeReset() {}

  // The document's dialect changed (the options live beside the tree, whose listeners are
  // the document's views).
  virtual void DialectChanged() {}

  // The outermost batch update began or ended.
  virtual void BatchBegun() {}
  virtual void BatchEnded() {}
};

}  // namespace Model
