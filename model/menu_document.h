#pragma once
// The document the editor works on: the menu tree plus its options.

#include "model/menu_tree.h"
#include "model/option_tree_node.h"

namespace Model {

struct TMenuDocument {
  // A new document holds the root "Main Menu" and a caption width of 16.
  TMenuDocument() { Tree.AddRootNode(); }

  // Changes the options and tells the tree's listeners.
  void SetOptions(const TOptionTreeNode& Value) {
    Options = Value;
    Tree.NotifyOptionsChanged();
  }

  TMenuTree Tree;
  TOptionTreeNode Options;
};

}  // namespace Model
