#include "menufile/define_name_index.h"

#include "menufile/export_check.h"

namespace MenuFile {

namespace {

// The root writes no name, and neither does an item without a Define.
bool WritesName(const Model::TMenuTreeNode& Node) {
  return Node.Parent() != nullptr && !Node.Define().empty();
}

// Visits Top and its subtree in pre-order, without recursion.
template <typename Visit>
void ForEachInSubtree(const Model::TMenuTreeNode* Top, Visit visit) {
  for (const Model::TMenuTreeNode* n = Top; n;) {
    visit(*n);
    if (n->HasChildren()) {
      n = n->FirstChild();
      continue;
    }
    while (n != Top && !n->NextSibling()) n = n->Parent();
    n = n == Top ? nullptr : n->NextSibling();
  }
}

}  // namespace

TDefineNameIndex::TDefineNameIndex(Model::TMenuTree& Tree) : tree_(Tree) {
  tree_.AddListener(this);
  TreeReset();
}

TDefineNameIndex::~TDefineNameIndex() { tree_.RemoveListener(this); }

const std::vector<const Model::TMenuTreeNode*>& TDefineNameIndex::ItemsWriting(
    const std::string& Name) const {
  static const TItems kNone;
  const auto found = names_.find(Name);
  return found == names_.end() ? kNone : found->second;
}

void TDefineNameIndex::NodeInserted(Model::TMenuTreeNode* Node) { AddSubtree(Node); }

void TDefineNameIndex::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) { RemoveSubtree(Node); }

void TDefineNameIndex::NodeChanged(Model::TMenuTreeNode* Node) {
  const auto listed = places_.find(Node);
  if (!WritesName(*Node)) {
    if (listed != places_.end()) Remove(Node);
    return;
  }
  std::string name = DefineName(Node->Define());
  if (listed != places_.end()) {
    // A caption or style edit, or a Define that still writes the same name, changes nothing.
    if (listed->second.Name->first == name) return;
    Remove(Node);
  }
  Add(Node, std::move(name));
}

void TDefineNameIndex::TreeReset() {
  names_.clear();
  places_.clear();
  if (tree_.Root()) AddSubtree(tree_.Root());
}

void TDefineNameIndex::AddSubtree(const Model::TMenuTreeNode* Top) {
  ForEachInSubtree(Top, [this](const Model::TMenuTreeNode& Node) {
    if (WritesName(Node)) Add(&Node, DefineName(Node.Define()));
  });
}

void TDefineNameIndex::RemoveSubtree(const Model::TMenuTreeNode* Top) {
  ForEachInSubtree(Top, [this](const Model::TMenuTreeNode& Node) { Remove(&Node); });
}

void TDefineNameIndex::Add(const Model::TMenuTreeNode* Node, std::string Name) {
  TNames::value_type& named = *names_.try_emplace(std::move(Name)).first;
  places_[Node] = {&named, named.second.size()};
  named.second.push_back(Node);
}

void TDefineNameIndex::Remove(const Model::TMenuTreeNode* Node) {
  const auto listed = places_.find(Node);
  if (listed == places_.end()) return;
  const TPlace place = listed->second;
  places_.erase(listed);
  // The last item of the list takes the freed slot.
  TItems& items = place.Name->second;
  if (place.Slot + 1 != items.size()) {
    items[place.Slot] = items.back();
    places_.find(items[place.Slot])->second.Slot = place.Slot;
  }
  items.pop_back();
  if (items.empty()) names_.erase(names_.find(place.Name->first));
}

}  // namespace MenuFile
