#pragma once
// The lines a header carries for its target: what the engine must know to read its tables
// (where they are kept and how they are read, how the captions are shown), so that a firmware
// includes the header before the engine and sets nothing by hand.

#include <string_view>
#include <vector>

#include "model/firmware_target.h"
#include "model/lcd_charset.h"

namespace MenuFile {

// The lines for Target and Charset, without line ends, each setting guarded by #ifndef so a
// firmware's own stands; none for the flash-keyword compilers, whose headers stay as they
// were.
std::vector<std::string_view> EngineSettings(Model::TTarget Target, Model::TCharset Charset);

}  // namespace MenuFile
