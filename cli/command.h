#pragma once
// A command of quintrel-cli ("check", "convert", ...): its name, the options it takes, its part
// of --help, and the run itself. Each is one file in cli/commands/ and one line in the list of
// cli/command_list.cpp; what every command shares (options taken apart, the values they name,
// usage errors, exit statuses) lives beside this file.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace Cli {

class TCommand {
 public:
  virtual ~TCommand() = default;

  // The words that name it after the program's name: "check", or two such as "po export".
  virtual std::string_view Name() const = 0;
  // The options it takes; any other is a usage error.
  virtual std::vector<TOptionSpec> Options() const = 0;
  // Its synopsis in --help, what follows "quintrel-cli NAME ": one line for each group of
  // operands and options, the names a value is chosen by listed as option_values.h lists them.
  virtual std::vector<std::string> Synopsis() const = 0;
  // What it does, as --help tells it under its name: lines each ending in '\n', indented by
  // --help.
  virtual std::string Description() const = 0;

  // Keeps what Line asks of the command; EUsageError when the command does not take Line.
  virtual void Read(const TCommandLine& Line) = 0;
  // Does what the command line read asked, writing to Out and Err, and returns the exit status
  // (exit_status.h). A file that cannot be read or written is told on Err, never thrown.
  virtual int Run(std::ostream& Out, std::ostream& Err) const = 0;
};

}  // namespace Cli
