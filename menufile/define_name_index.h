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
  // particular order. After the whole tree was replaced (an import), the first question reads
  // the new tree: an import never waits for names that nobody has asked about yet.
  const std::vector<const Model::TMenuTreeNode*>& ItemsWriting(const std::string& Name) const;

 private:
  using TItems = std::vector<const Model::TMenuTreeNode*>;

  void NodeInserted(Model::TMenuTreeNode* Node) override;
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void NodeAboutToChange(Model::TMenuTreeNode* Node) override;
  void NodeChanged(Model::TMenuTreeNode* Node) override;
  void TreeReset() override;

  // Lists every item of the tree afresh, when the tree was replaced since.
  void CatchUp() const;
  // Lists or unlists Node under the name its Define writes now.
  void Add(const Model::TMenuTreeNode& Node) const;
  void Remove(const Model::TMenuTreeNode& Node);

  Model::TMenuTree& tree_;
  // A name whose items have all gone keeps its empty list for a while, so that items that
  // leave and come back (a delete undone, a subtree dragged) cost no allocation; they are
  // swept out once they are half of the names.
  mutable std::unordered_map<std::string, TItems> names_;
  mutable size_t emptyNames_ = 0;
  mutable bool stale_ = true;  // the tree was replaced since the names were listed
};

}  // namespace MenuFile
