#include "cli/command_line.h"

#include <algorithm>

#include "cli/command.h"

namespace Cli {

namespace {

// How many of Args the words of Name are, one argument each ("po export": 2), or 0 when Args
// does not begin with them.
size_t NameLength(std::string_view Name, const std::vector<std::string>& Args) {
  size_t words = 0;
  size_t start = 0;
  while (start <= Name.size()) {
    size_t end = Name.find(' ', start);
    if (end == std::string_view::npos) end = Name.size();
    if (words == Args.size() || Args[words] != Name.substr(start, end - start)) return 0;
    ++words;
    start = end + 1;
  }
  return words;
}

// Args from First on taken apart by Known, the options of Command. An option that is not among
// Known, one given twice, or one without its value: EUsageError.
TCommandLine SplitOptions(const std::vector<std::string>& Args, size_t First,
                          const std::string& Command, const std::vector<TOptionSpec>& Known) {
  TCommandLine line;
  bool optionsEnded = false;
  for (size_t i = First; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.Operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const auto known = std::find_if(Known.begin(), Known.end(),
                                    [&](const TOptionSpec& K) { return K.Name == name; });
    if (known == Known.end()) throw EUsageError("unknown option " + name + " for " + Command);
    for (const TOption& given : line.Options) {
      if (given.Name == name) throw EUsageError(name + " is given twice");
    }
    TOption option{name, {}};
    if (equals != std::string::npos) {
      if (!known->TakesValue) throw EUsageError(name + " takes no value");
      option.Value = arg.substr(equals + 1);
    } else if (known->TakesValue) {
      if (i + 1 == Args.size()) throw EUsageError(name + " needs a value");
      option.Value = Args[++i];
    }
    line.Options.push_back(std::move(option));
  }
  return line;
}

}  // namespace

bool IsLoneOption(const std::vector<std::string>& Args,
                  std::initializer_list<std::string_view> Spellings) {
  if (Args.empty() || std::find(Spellings.begin(), Spellings.end(), Args[0]) == Spellings.end()) {
    return false;
  }
  if (Args.size() > 1) throw EUsageError(Args[0] + " takes nothing after it");
  return true;
}

TCommand& ReadCommandLine(const std::vector<std::unique_ptr<TCommand>>& Commands,
                          const std::vector<std::string>& Args) {
  if (Args.empty()) throw EUsageError("no command given");
  // The command with the most words that Args begins with: "po export" before a "po".
  TCommand* chosen = nullptr;
  size_t nameLength = 0;
  for (const std::unique_ptr<TCommand>& command : Commands) {
    const size_t length = NameLength(command->Name(), Args);
    if (length > nameLength) {
      chosen = command.get();
      nameLength = length;
    }
  }
  if (chosen == nullptr) throw EUsageError("unknown command '" + Args[0] + "'");
  chosen->Read(SplitOptions(Args, nameLength, std::string(chosen->Name()), chosen->Options()));
  return *chosen;
}

}  // namespace Cli
