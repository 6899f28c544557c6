// quintrel-cli: checks menu files, converts them between dialects and shows them on the
// simulated device, for firmware builds.

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_arguments.h"
#include "cli/menu_file_commands.h"
#include "cli/project_command.h"
#include "cli/simulate_command.h"
#include "fileio/program_io.h"
#include "strtools/escaped_text.h"

namespace {

int Run(const std::vector<std::string>& Args) {
  try {
    const Cli::TArguments arguments = Cli::ParseArguments(Args);
    switch (arguments.Command) {
      case Cli::TCommand::Help:
        std::cout << Cli::UsageText();
        return Cli::kClean;
      case Cli::TCommand::Version:
        std::cout << "quintrel-cli " << QUINTREL_VERSION << '\n';
        return Cli::kClean;
      case Cli::TCommand::Check:
        return Cli::RunCheck(arguments, std::cout, std::cerr);
      case Cli::TCommand::Convert:
        return Cli::RunConvert(arguments, std::cout, std::cerr);
      case Cli::TCommand::Simulate:
        return Cli::RunSimulate(arguments, std::cout, std::cerr);
      case Cli::TCommand::Project:
        return Cli::RunProject(arguments, std::cout, std::cerr);
    }
  } catch (const Cli::EUsageError& error) {
    // The message quotes what was typed: an option, a value, a command.
    std::cerr << "quintrel-cli: error: " << StrTools::EscapeControlCharacters(error.what())
              << "\nRun quintrel-cli --help for usage.\n";
    return Cli::kCannotRun;
  } catch (const std::exception& error) {
    std::cerr << "quintrel-cli: error: " << StrTools::EscapeControlCharacters(error.what()) << '\n';
    return Cli::kCannotRun;
  }
  return Cli::kCannotRun;
}

// A report that never reached its reader is a failure, as for the usual command-line tools: a
// full disk, a closed pipe or a closed standard output ends with status 2 and a message.
int AfterOutput(int Status) {
  errno = 0;
  std::cout.flush();
  if (std::cout) return Status;
  const int error = errno;
  std::cerr << "quintrel-cli: error: cannot write to standard output"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
  return Cli::kCannotRun;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = FileIO::ProgramArguments(argc, argv);
  FileIO::UseStandardStreamsAsIs();
#ifdef SIGPIPE
  // A reader that went away is reported like any other write error, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  return AfterOutput(Run(args));
}
