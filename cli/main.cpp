// quintrel-cli: checks menu files, converts them between dialects and shows them on the
// simulated device, for firmware builds.

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_list.h"
#include "cli/exit_status.h"
#include "cli/usage_text.h"
#include "fileio/program_io.h"
#include "strtools/escaped_text.h"

namespace {

int Run(const std::vector<std::string>& Args) {
  try {
    const Cli::TCommands commands = Cli::AllCommands();
    if (Cli::IsLoneOption(Args, {"--help", "-h"})) {
      std::cout << Cli::UsageText(commands);
      return Cli::kClean;
    }
    if (Cli::IsLoneOption(Args, {"--version"})) {
      std::cout << "quintrel-cli " << QUINTREL_VERSION << '\n';
      return Cli::kClean;
    }
    return Cli::ReadCommandLine(commands, Args).Run(std::cout, std::cerr);
  } catch (const Cli::EUsageError& error) {
    // The message quotes what was typed: an option, a value, a command.
    std::cerr << "quintrel-cli: error: " << StrTools::EscapeControlCharacters(error.what())
              << "\nRun quintrel-cli --help for usage.\n";
    return Cli::kCannotRun;
  } catch (const std::exception& error) {
    std::cerr << "quintrel-cli: error: " << StrTools::EscapeControlCharacters(error.what()) << '\n';
    return Cli::kCannotRun;
  }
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
