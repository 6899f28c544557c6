#pragma once
// How a view follows the document without the document knowing any toolkit. Every "AboutTo"
// call comes while the tree is still in its old state; the matching call follows the change.

namespace Model {

class TMenuTreeNode;

class TTreeListener {
 public:
  virtual ~TTreeListener() = default;

  // A node, or a whole subtree, will become child number Row of Parent (Parent is nullptr for
  // a new root).
  virtual void NodeAboutToBeInserted(TMenuTreeNode* /*Parent*/, int /*Row*/) {}
  virtual void NodeInserted(TMenuTreeNode* /*Node*/) {}

  // Node and its subtree will leave the tree; NodeRemoved follows the unlinking. The nodes may
  // live on outside the tree (an edit that can be undone keeps them), so a listener that
  // holds on to any node of the subtree lets go of it here.
  virtual void NodeAboutToBeRemoved(TMenuTreeNode* /*Node*/) {}
  virtual void NodeRemoved(TMenuTreeNode* /*FormerParent*/, int /*FormerRow*/) {}

  // Node, with its subtree, will become child number Row of NewParent, Row counted as the
  // children will be once Node has left its old place.
  virtual void NodeAboutToBeMoved(TMenuTreeNode* /*Node*/, TMenuTreeNode* /*NewParent*/,
                                  int /*Row*/) {}
  virtual void NodeMoved(TMenuTreeNode* /*Node*/) {}

  // Caption, style or define will change, and changed.
  virtual void NodeAboutToChange(TMenuTreeNode* /*Node*/) {}
  virtual void NodeChanged(TMenuTreeNode* /*Node*/) {}

  // A document option (the caption width, the dialect) changed.
  virtual void OptionsChanged() {}

  // The whole tree is cleared or replaced.
  virtual void TreeAboutToBeReset() {}
  virtual void TreeReset() {}
};

}  // namespace Model
