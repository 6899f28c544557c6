// quintrel-cli: checks menu files, converts them between dialects and shows them on the
// simulated device, for firmware builds.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_arguments.h"
#include "cli/menu_file_commands.h"
#include "cli/simulate_command.h"
#include "fileio/program_io.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = FileIO::ProgramArguments(argc, argv);
  FileIO::UseStandardStreamsAsIs();
  try {
    const Cli::TArguments arguments = Cli::ParseArguments(args);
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
    }
  } catch (const Cli::EUsageError& error) {
    std::cerr << "quintrel-cli: error: " << error.what()
              << "\nRun quintrel-cli --help for usage.\n";
    return Cli::kCannotRun;
  } catch (const std::exception& error) {
    std::cerr << "quintrel-cli: error: " << error.what() << '\n';
    return Cli::kCannotRun;
  }
  return Cli::kCannotRun;
}
