/*
 * Makes benchmark input in two ways: BuildShape adds nodes to a document's tree, while
 * RowsWithParents puts together the text of a menu file without any tree. Both derive an item's
 * style and define from its position, so equal counts give comparable content. The name functions
 * turn the enum values into text and, for shapes, back again.
 */
#include "bench_shapes.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "model/tree_depth.h"
#include "strtools/trim_format.h"

namespace MenuFileBench {

const char* ShapeName(TShape Shape) {
  switch (Shape) {
    case TShape::Flat:
      return "flat";
    case TShape::Bushy:
      return "bushy";
    case TShape::Chain:
      return "chain";
  }
  return "?";
}

bool ShapeFromName(const std::string& Name, TShape& Shape) {
  // A new shape has to be added to this list too, or its name is not found; Shape stays untouched
  // then.
  for (TShape s : {TShape::Flat, TShape::Bushy, TShape::Chain}) {
    if (Name == ShapeName(s)) {
      Shape = s;
      return true;
    }
  }
  return false;
}

void BuildShape(Model::TMenuDocument& Document, TShape Shape, int Count) {
  constexpr int kChildrenPerSubmenu = 30;
  Model::TMenuTree& tree = Document.Tree;
  Model::TMenuTreeNode* root = tree.Root();
  std::vector<Model::TMenuTreeNode*> added;
  added.reserve(static_cast<size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    Model::TMenuTreeNode* parent = root;
    // At multiples of kDeepestLevel the parent stays the root, which also keeps back() off the
    // empty list at i = 0.
    if (Shape == TShape::Chain && i % Model::kDeepestLevel != 0) parent = added.back();
    if (Shape == TShape::Bushy && i >= kChildrenPerSubmenu) {
      // Items 30 to 59 go under added[0]; i = 65 gives 65 / 30 - 1 = 1, so added[1].
      parent = added[static_cast<size_t>(i / kChildrenPerSubmenu - 1)];
    }
    Model::TMenuTreeNode* node = tree.AddChild(parent, "Item " + std::to_string(i + 1));
    tree.SetStyle(node, 2 + i % 5);
    if (i % 8 == 0) tree.SetDefine(node, "item_" + std::to_string(i + 1));
    added.push_back(node);
  }
}

const char* ParentOrderName(TParentOrder Order) {
  switch (Order) {
    case TParentOrder::Root:
      return "root";
    case TParentOrder::Alternating:
      return "alternating";
    case TParentOrder::Random:
      return "random";
  }
  return "?";
}

std::string RowsWithParents(TParentOrder Order, int Count, int32_t CaptionWidth) {
  std::mt19937 random(29);
  std::string text = "/*OPTION CPL:" + std::to_string(CaptionWidth) + "*/\r\n";
  text.reserve(static_cast<size_t>(Count) * static_cast<size_t>(50 + CaptionWidth));
  for (int k = 1; k <= Count; ++k) {
    int parent = 0;
    if (Order == TParentOrder::Alternating && k % 2 == 0) parent = k - 1;
    if (Order == TParentOrder::Random)
      parent = std::uniform_int_distribution<int>(0, k - 1)(random);
    std::string caption = "Item " + std::to_string(k);
    // Pads short captions and cuts long ones: at width 6, "Item 12" becomes "Item 1".
    caption.resize(static_cast<size_t>(std::max(CaptionWidth, 0)), ' ');
    text += "/*MENU  ST:" + std::to_string(2 + (k - 1) % 5) +
            ", PD:" + StrTools::IncNumSuffix("00", parent) +
            ", ID:" + StrTools::IncNumSuffix("00", k) + "*/ \"" + caption + "\", MENU_TEXT,";
    if ((k - 1) % 8 == 0) text += "/*DEF item_" + std::to_string(k) + "*/";
    text += "\r\n";
  }
  return text;
}

}  // namespace MenuFileBench
