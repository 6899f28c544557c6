#pragma once
// The whole firmware check of one exported header against the tree it was exported from.

#include <cstdint>
#include <string>
#include <vector>

#include "model/menu_tree.h"

namespace FirmwareTest {

// Everything in which the firmware's view of Header differs from the menu designed as Tree
// with caption width W, one message per problem; empty when they agree. Checks, each with its
// own build: the walker's report (host compiler), the MN_ and SD_ names with their values (host
// compiler), and the sizes of both tables in an ATmega object (avr-gcc). Needs cc, avr-gcc and
// avr-nm.
std::vector<std::string> FirmwareProblems(const std::string& Header, const Model::TMenuTree& Tree,
                                          int32_t W);

// True when the tools that FirmwareProblems runs are all present.
bool FirmwareToolchainPresent();

}  // namespace FirmwareTest
