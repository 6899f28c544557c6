#pragma once
// The menu file writer: numbers the tree, then builds the header's lines.

#include <cstdint>
#include <string>
#include <vector>

#include "menufile/group_order.h"
#include "model/menu_tree.h"

namespace MenuFile {

// Sets every non-root node's MenuID to its row number: 1, 2, 3 ... in group order.
void NumberMenuIDs(const std::vector<TMenuGroup>& Groups);

// Sets the SubMenuIndex of every node with children: 0, 1, 2 ... in pre-order.
void NumberSubMenus(const std::vector<TMenuGroup>& Groups);

// Numbers the tree (stores MenuID and SubMenuIndex in the nodes) and returns the file's
// lines, without line ends. MaxCaptionLength is the width every caption is padded or cut to.
std::vector<std::string> BuildMenuLines(Model::TMenuTree& Tree, int32_t MaxCaptionLength);

// The same, as the file's bytes: every line followed by CR LF.
std::string BuildMenuText(Model::TMenuTree& Tree, int32_t MaxCaptionLength);

// Every line followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& Lines);

}  // namespace MenuFile
