#pragma once
// The command line of quintrel-cli taken apart: the command it names, that command's options
// with their values, and its operands.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Cli {

class TCommand;

// The command line is not one the program takes; the message says why.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An option a command takes, and whether a value follows it.
struct TOptionSpec {
  std::string_view Name;
  bool TakesValue;
};

// An option as given, with its value (empty for one that takes none).
struct TOption {
  std::string Name;
  std::string Value;
};

// A command's arguments taken apart by the options it takes: the options in the order given,
// then the operands. A value follows its option as the next argument, or after "=" in the same
// one ("--dialect=c"); "--" ends the options, so a file may be named "--x.h"; "-" alone is an
// operand (standard output).
struct TCommandLine {
  std::vector<TOption> Options;
  std::vector<std::string> Operands;
};

// True when Args (without the program's name) is one of Spellings alone, an option of the
// program itself such as --help; EUsageError when anything follows it.
bool IsLoneOption(const std::vector<std::string>& Args,
                  std::initializer_list<std::string_view> Spellings);

// The command among Commands that Args begins with (all the words of its name), once it has
// read the rest of Args as its command line. No command, one that is not among Commands, an
// option it does not take, one given twice or without its value, or a command line the command
// refuses: EUsageError.
TCommand& ReadCommandLine(const std::vector<std::unique_ptr<TCommand>>& Commands,
                          const std::vector<std::string>& Args);

}  // namespace Cli
