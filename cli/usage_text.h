#pragma once
// What quintrel-cli --help prints.

#include <string>

#include "cli/command_list.h"

namespace Cli {

// The synopsis of each of Commands, then what each does under its name, then what holds for
// all of them: options, outputs, exit statuses.
std::string UsageText(const TCommands& Commands);

}  // namespace Cli
