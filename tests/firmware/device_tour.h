#pragma once
// A tour of every item the simulated device reaches, driven by its keys alone, to check the
// tables a compiler laid out against the tree they were designed as.

#include <cstdint>
#include <string>

#include "menusim/device_tables.h"
#include "model/menu_tree.h"

namespace FirmwareTest {

// Visits every level the device opens, depth first: at each item the cursor stops on, one
// line "<depth> <MenuID> |<the cursor's display line>|", then, when its mark says it opens a
// level, Enter, that level's tour and Back.
std::string DeviceTour(const MenuSim::TDeviceTables& Tables);

// The tour the device owes Tree with caption width W: every item but spacers in pre-order,
// with its caption as the display shows it and its mark, the children of an item that opens
// a level after it. A radio menu's children are in it only when every radio menu has some,
// the one case in which the tables tie each radio menu to its items; with none, radio menus
// open nothing.
std::string ExpectedTour(const Model::TMenuTree& Tree, int32_t W);

// True when some radio menus have children and some do not: the tables then cannot say which
// owns which, Export refuses the tree, and the device names the fault.
bool RadioMenusAmbiguous(const Model::TMenuTree& Tree);

}  // namespace FirmwareTest
