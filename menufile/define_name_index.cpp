#include "menufile/define_name_index.h"

#include <algorithm>
#include <iterator>

#include "menufile/table_image.h"
#include "model/subtree_walk.h"

namespace MenuFile {

namespace {

// The root writes no name, and neither does an item without a Define.
bool WritesName(const Model::TMenuTreeNode& Node) {
  return Node.Parent() != nullptr && !Node.Define().empty();
}

}  // namespace

TDefineNameIndex::TDefineNameIndex(Model::TMenuTree& Tree) : tree_(Tree) {
  tree_.AddListener(this);
}

TDefineNameIndex::~TDefineNameIndex() { tree_.RemoveListener(this); }

const std::vector<const Model::TMenuTreeNode*>& TDefineNameIndex::ItemsWriting(
    const std::string& Name) const {
  static const TItems kNone;
  CatchUp();
  const auto found = names_.find(Name);
  return found == names_.end() ? kNone : found->second;
}

// While the names are stale, changes are left to the reading that catches up.
void TDefineNameIndex::NodeInserted(Model::TMenuTreeNode* Node) {
  if (stale_) return;
  Model::ForEachInSubtree(*Node, [this](const Model::TMenuTreeNode& Item, int) { Add(Item); });
}

void TDefineNameIndex::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  if (stale_) return;
  Model::ForEachInSubtree(*Node, [this](const Model::TMenuTreeNode& Item, int) { Remove(Item); });
}

// A change is seen on both sides: the item leaves the list of the name its Define wrote before
// and joins that of the name it writes after.
void TDefineNameIndex::NodeAboutToChange(Model::TMenuTreeNode* Node) {
  if (!stale_) Remove(*Node);
}

void TDefineNameIndex::NodeChanged(Model::TMenuTreeNode* Node) {
  if (!stale_) Add(*Node);
}

void TDefineNameIndex::TreeReset() { stale_ = true; }

void TDefineNameIndex::CatchUp() const {
  if (!stale_) return;
  stale_ = false;
  names_.clear();
  emptyNames_ = 0;
  if (tree_.Root()) {
    Model::ForEachInSubtree(*tree_.Root(),
                            [this](const Model::TMenuTreeNode& Item, int) { Add(Item); });
  }
}

void TDefineNameIndex::Add(const Model::TMenuTreeNode& Node) const {
  if (!WritesName(Node)) return;
  const auto [named, added] = names_.try_emplace(DefineName(Node.Define()));
  TItems& items = named->second;
  if (!added && items.empty()) --emptyNames_;
  items.push_back(&Node);
}

void TDefineNameIndex::Remove(const Model::TMenuTreeNode& Node) {
  if (!WritesName(Node)) return;
  const auto named = names_.find(DefineName(Node.Define()));
  if (named == names_.end()) return;
  TItems& items = named->second;
  const auto listed = std::find(items.begin(), items.end(), &Node);
  if (listed == items.end()) return;
  *listed = items.back();
  items.pop_back();
  if (!items.empty()) return;
  constexpr size_t kAlwaysKept = 1024;
  if (++emptyNames_ < kAlwaysKept || emptyNames_ * 2 < names_.size()) return;
  for (auto n = names_.begin(); n != names_.end();) {
    n = n->second.empty() ? names_.erase(n) : std::next(n);
  }
  emptyNames_ = 0;
}

}  // namespace MenuFile
