#pragma once
// The menus the benchmarks measure: the same items in three shapes.

#include <string>

#include "model/menu_document.h"

namespace MenuFileBench {

enum class TShape { Flat, Bushy, Chain };

const char* ShapeName(TShape Shape);
bool ShapeFromName(const std::string& Name, TShape& Shape);

// Count items under the root: all children of the root (flat), about 30 children per
// submenu filled breadth first (bushy), or each item the only child of the one before, down
// to the deepest level a menu may have, where the next chain starts below the root (chain).
// Captions, styles and a define on every eighth item vary as in a real menu.
void BuildShape(Model::TMenuDocument& Document, TShape Shape, int Count);

// The order in which the rows of a hand-made file name their parents. The writer's files
// name them in an order the reader follows step by step; these need a real look-up.
enum class TParentOrder { Root, Alternating, Random };

const char* ParentOrderName(TParentOrder Order);

// A menu file of Count rows laid out as the writer lays them out, captions as BuildShape
// gives them, each row under: the root (root); the root and the row read just before, by
// turns (alternating); or any row read before it, drawn from a fixed seed (random).
std::string RowsWithParents(TParentOrder Order, int Count, int32_t CaptionWidth);

}  // namespace MenuFileBench
