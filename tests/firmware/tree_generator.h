#pragma once
// Seeded menu trees of every shape, for checking exported headers against their trees.

#include <cstdint>
#include <string>

#include "model/menu_tree.h"

namespace FirmwareTest {

enum class TTreeShape {
  RootOnly,  // the root alone
  Flat,      // every item under the root
  Chain,     // each item the only child of the one before
  Bushy,     // every parent gets up to three children, level by level
  Random,    // each new item under a randomly chosen earlier node
};

const char* ShapeName(TTreeShape Shape);

// Fills Tree (which holds only its root) with Items nodes of Shape. Captions are 0 to 20 bytes
// drawn from letters, digits and blanks, or, with AnyByte, from every byte 0x00 to 0xFF
// (quotes, backslashes and control bytes included). Styles are drawn from 0 and 2 to 7; about
// half the items get a Define made of letters, digits and underscores (unique after
// upper-casing), some in lower case or with blanks around it, some of blanks only.
void GenerateTree(Model::TMenuTree& Tree, TTreeShape Shape, int Items, uint32_t Seed, bool AnyByte);

}  // namespace FirmwareTest
