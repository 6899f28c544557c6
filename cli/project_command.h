#pragma once
// quintrel-cli project: a menu file's firmware project.

#include <ostream>

#include "cli/cli_arguments.h"

namespace Cli {

// project IN -o DIR: writes the firmware project for IN (its options, with --target, --keys
// and --display over them) into DIR; names what it wrote on Out, problems on Err.
int RunProject(const TArguments& Arguments, std::ostream& Out, std::ostream& Err);

}  // namespace Cli
