#pragma once
// Every command of quintrel-cli, as the command line and --help find them.

#include <memory>
#include <vector>

#include "cli/command.h"

namespace Cli {

using TCommands = std::vector<std::unique_ptr<TCommand>>;

// A new instance of each command, in the order --help lists them.
TCommands AllCommands();

}  // namespace Cli
