#include "cli/command_list.h"

namespace Cli {

// The commands in the order --help lists them, one line each. Each is the one file
// cli/commands/<name>_command.cpp, which defines New<Name>Command().
#define QUINTREL_CLI_COMMANDS(COMMAND) \
  COMMAND(Check)                       \
  COMMAND(Convert)                     \
  COMMAND(Simulate)                    \
  COMMAND(Project)                     \
  /* end of the list */

#define QUINTREL_DECLARE_COMMAND(Name) std::unique_ptr<TCommand> New##Name##Command();
QUINTREL_CLI_COMMANDS(QUINTREL_DECLARE_COMMAND)
#undef QUINTREL_DECLARE_COMMAND

TCommands AllCommands() {
  TCommands commands;
#define QUINTREL_ADD_COMMAND(Name) commands.push_back(New##Name##Command());
  QUINTREL_CLI_COMMANDS(QUINTREL_ADD_COMMAND)
#undef QUINTREL_ADD_COMMAND
  return commands;
}

}  // namespace Cli
