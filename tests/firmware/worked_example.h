#pragma once
// The example menu used throughout the firmware tests: its tree and, until the tests export
// it, the header text written for it with a caption width of 8.

#include <string>

#include "model/menu_document.h"

namespace FirmwareTest {

// root "Main Menu": File [2, define "file"] (Open [2], Exit [2, define "exit"]), Sound [4],
// Mode [6] (Fast [3], Slow [3]); caption width 8.
void BuildWorkedExample(Model::TMenuDocument& Document);

// The header exported for that document, every line ended by CR LF.
std::string WorkedExampleHeader();

}  // namespace FirmwareTest
