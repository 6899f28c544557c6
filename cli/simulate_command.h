#pragma once
// quintrel-cli simulate: a menu file's display on the simulated device after a few keys.

#include <ostream>

#include "cli/cli_arguments.h"

namespace Cli {

// The display, one line per row, on Out; the file's problems and the tables' faults on Err.
// Exit status as check's: 0 clean, 1 problems (the display is printed all the same when
// there is a menu to show), 2 a file that cannot be read.
int RunSimulate(const TArguments& Arguments, std::ostream& Out, std::ostream& Err);

}  // namespace Cli
