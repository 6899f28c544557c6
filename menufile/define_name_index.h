#pragma once
// The items that write each define name, kept up to date as the tree changes, so that checking
// one item's Define (as the property editor does on every click and keystroke) looks up the
// items that share its name instead of walking the whole menu.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/menu_tree.h"

namespace MenuFile {

class TDefineNameIndex : private Model::TTreeListener {
 public:
  // Follows Tree from now on, until destroyed; Tree must outlive the index.
  explicit TDefineNameIndex(Model::TMenuTree& Tree);
  ~TDefineNameIndex() override;
  TDefineNameIndex(const TDefineNameIndex&) = delete;
  TDefineNameIndex& operator=(const TDefineNameIndex&) = delete;

  // Every item below the root whose Define writes Name (as DefineName makes it), in no
  // particular order.
  const std::vector<const Model::TMenuTreeNode*>& ItemsWriting(const std::string& Name) const;

 private:
  using TItems = std::vector<const Model::TMenuTreeNode*>;
  using TNames = std::unordered_map<std::string, TItems>;
  // Where an item is listed: its name's list (which stays put while other names come and go)
  // and its place in it.
  struct TPlace {
    TNames::value_type* Name;
    size_t Slot;
  };

  void NodeInserted(Model::TMenuTreeNode* Node) override;
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void NodeChanged(Model::TMenuTreeNode* Node) override;
  void TreeReset() override;

  // Lists or unlists Top and every node below it.
  void AddSubtree(const Model::TMenuTreeNode* Top);
  void RemoveSubtree(const Model::TMenuTreeNode* Top);
  void Add(const Model::TMenuTreeNode* Node, std::string Name);
  void Remove(const Model::TMenuTreeNode* Node);

  Model::TMenuTree& tree_;
  TNames names_;
  std::unordered_map<const Model::TMenuTreeNode*, TPlace> places_;
};

}  // namespace MenuFile
