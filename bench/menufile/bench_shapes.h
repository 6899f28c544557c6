#pragma once
// The menus the benchmarks measure: the same items in three shapes.

#include <string>

#include "model/menu_document.h"

namespace MenuFileBench {

enum class TShape { Flat, Bushy, Chain };

const char* ShapeName(TShape Shape);
bool ShapeFromName(const std::string& Name, TShape& Shape);

// Count items under the root: all children of the root (flat), about 30 children per
// submenu filled breadth first (bushy), or each item the only child of the one before
// (chain). Captions, styles and a define on every eighth item vary as in a real menu.
void BuildShape(Model::TMenuDocument& Document, TShape Shape, int Count);

}  // namespace MenuFileBench
