#include "model/menu_id.h"

namespace Model {

namespace {

// The rows of the groups numbered before Group's own group, which holds the children of
// Group. Groups come in pre-order of the nodes with children, so those rows are the
// children of every node before Group in pre-order: every node up to Group itself (each one's
// parent comes earlier), and the later children of Group's ancestors, which follow Group in
// pre-order although their parents precede it.
long long RowsBefore(const TMenuTree& Tree, const TMenuTreeNode& Group) {
  long long rows = Tree.AbsoluteIndex(&Group);
  for (const TMenuTreeNode* node = &Group; node->Parent(); node = node->Parent()) {
    rows += node->Parent()->ChildCount() - 1 - node->SiblingIndex();
  }
  return rows;
}

}  // namespace

int MenuIdOf(const TMenuTree& Tree, const TMenuTreeNode& Node) {
  const TMenuTreeNode* parent = Node.Parent();
  if (!parent || Tree.AbsoluteIndex(&Node) < 0) return 0;
  return static_cast<int>(RowsBefore(Tree, *parent) + Node.SiblingIndex() + 1);
}

}  // namespace Model
