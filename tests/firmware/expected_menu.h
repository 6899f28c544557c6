#pragma once
// What the walker must print for a designed tree: the menu as firmware has to find it.

#include <cstdint>
#include <string>

#include "model/menu_tree.h"

namespace FirmwareTest {

// The header's value for the kind of a row without children. Throws std::invalid_argument for
// a style whose kind name the header does not define (MENU_ROOT, numbers outside 0 to 7).
int LeafKind(int32_t Style);

// The walker's report for Tree exported with caption width W. Firmware finds the children of
// every node with children as one run of rows, the runs in pre-order of their parents, and
// SubMenuDefine holds each such parent's (first row, child count) in the same order; a row is
// its caption cut or padded with blanks to W bytes (none when W <= 0) and its kind:
// MENU_SUBITEM + n for a parent that is not a radio menu (n = its pair), MENU_RADIOMENU for a
// radio menu with or without children, the style's kind for a row without children.
std::string ExpectedWalkerReport(const Model::TMenuTree& Tree, int32_t W);

// C text that, placed after the header, fails to compile unless every designed name is defined
// with its value: MN_<name> as the item's row and, for an item with children, SD_<name> as
// its pair, where <name> is the Define without surrounding blanks, a to z made capitals.
std::string ExpectedNameChecks(const Model::TMenuTree& Tree);

}  // namespace FirmwareTest
