#pragma once
// The writer as it was before the table image: it numbered the tree into the nodes and wrote
// each line into room it guessed beforehand. Kept unchanged as the benchmark's yardstick, so
// that the simpler writer can be measured against it in the same run.

#include <cstdint>
#include <string>

#include "model/menu_tree.h"

namespace PreviousWriter {

// The flash dialect's bytes for Tree.
std::string BuildMenuText(const Model::TMenuTree& Tree, int32_t CaptionWidth);

}  // namespace PreviousWriter
