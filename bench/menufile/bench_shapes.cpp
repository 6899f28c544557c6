#include "bench_shapes.h"

#include <cstring>
#include <vector>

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
    if (Shape == TShape::Chain && i > 0) parent = added.back();
    if (Shape == TShape::Bushy && i >= kChildrenPerSubmenu) {
      parent = added[static_cast<size_t>(i / kChildrenPerSubmenu - 1)];
    }
    Model::TMenuTreeNode* node = tree.AddChild(parent, "Item " + std::to_string(i + 1));
    tree.SetStyle(node, 2 + i % 5);
    if (i % 8 == 0) tree.SetDefine(node, "item_" + std::to_string(i + 1));
    added.push_back(node);
  }
}

}  // namespace MenuFileBench
