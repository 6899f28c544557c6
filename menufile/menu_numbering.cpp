#include "menufile/menu_numbering.h"

namespace MenuFile {

namespace {

// Numbers the children of a node that has just been reached, from the next free MenuID.
void NumberChildren(Model::TMenuTreeNode& Node, int32_t& NextMenuID, TMenuNumbering& Result) {
  const int count = Node.ChildCount();
  for (int i = 0; i < count; ++i) {
    PrefetchChild(Node, i + kPrefetchAhead);
    Model::TMenuTreeNode* child = Node.Child(i);
    child->SetMenuID(NextMenuID++);
    if (!child->Define().empty()) Result.NamedNodes.push_back(child);
  }
}

}  // namespace

TMenuNumbering NumberMenuTree(Model::TMenuTreeNode* Root) {
  TMenuNumbering result;
  if (!Root) return result;
  int32_t nextMenuID = 1;
  result.Groups.push_back({Root, 0});
  if (Root->HasChildren()) {
    Root->SetSubMenuIndex(result.SubMenuCount++);
    NumberChildren(*Root, nextMenuID, result);
  }
  // The pre-order successor never recurses: it steps down to a first child or climbs to the
  // nearest next sibling. Over a whole walk every link is climbed once, so the walk is linear.
  int index = 1;
  for (Model::TMenuTreeNode* node = Root->NextInPreOrder(); node;
       node = node->NextInPreOrder(), ++index) {
    PrefetchChild(*node->Parent(), node->SiblingIndex() + kPrefetchAhead);
    if (!node->HasChildren()) continue;
    result.Groups.push_back({node, index});
    node->SetSubMenuIndex(result.SubMenuCount++);
    NumberChildren(*node, nextMenuID, result);
  }
  return result;
}

}  // namespace MenuFile
