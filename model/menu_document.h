#pragma once
// The document the editor works on: the menu tree plus its options.

#include "model/menu_options.h"
#include "model/menu_tree.h"

namespace Model {

struct TMenuDocument {
  // A new document holds the root "Main Menu", a caption width of 16 and the flash dialect.
  TMenuDocument() { Tree.AddRootNode(); }

  // Changes the options and tells the tree's listeners.
  void SetOptions(const TMenuOptions& Value) {
    Options = Value;
    Tree.NotifyOptionsChanged();
  }

  // Sets the dialect, telling the tree's listeners when it differs.
  void SetDialect(TMenuDialect Dialect) {
    if (Options.Dialect == Dialect) return;
    TMenuOptions options = Options;
    options.Dialect = Dialect;
    SetOptions(options);
  }

  TMenuTree Tree;
  TMenuOptions Options;
};

}  // namespace Model
