#include "menufile/group_order.h"

namespace MenuFile {

std::vector<TMenuGroup> CollectGroups(Model::TMenuTreeNode* Root) {
  std::vector<TMenuGroup> groups;
  if (!Root) return groups;
  groups.push_back({Root, 0});
  // The pre-order successor never recurses: it steps down to a first child or climbs to the
  // nearest next sibling. Over a whole walk every link is climbed once, so the walk is linear.
  int index = 1;
  for (Model::TMenuTreeNode* node = Root->NextInPreOrder(); node;
       node = node->NextInPreOrder(), ++index) {
    if (node->HasChildren()) groups.push_back({node, index});
  }
  return groups;
}

}  // namespace MenuFile
