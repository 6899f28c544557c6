#pragma once
// The example menu used throughout the firmware tests: the menu file tests' worked example
// with its caption width of 8, and the header fixture written for it.

#include <string>

#include "model/menu_document.h"

namespace FirmwareTest {

// root "Main Menu": File [2, define "file"] (Open [2], Exit [2, define "exit"]), Sound [4],
// Mode [6] (Fast [3], Slow [3]); caption width 8.
void BuildWorkedExample(Model::TMenuDocument& Document);

// The header exported for that document, every line ended by CR LF.
std::string WorkedExampleHeader();

}  // namespace FirmwareTest
