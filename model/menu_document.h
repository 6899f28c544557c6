#pragma once
// The document the editor works on: the menu tree plus its options.

#include "model/menu_tree.h"
#include "model/option_tree_node.h"

namespace Model {

struct TMenuDocument {
  // A new document holds the root "Main Menu", a caption width of 16 and the flash dialect.
  TMenuDocument() { Tree.AddRootNode(); }

  // Sets the dialect; the tree's listeners hear DialectChanged when it differs.
  void SetDialect(TMenuDialect Dialect) {
    if (Options.Dialect == Dialect) return;
    Options.Dialect = Dialect;
    Tree.Notify([](TTreeListener& l) { l.DialectChanged(); });
  }

  TMenuTree Tree;
  TOptionTreeNode Options;
};

}  // namespace Model
