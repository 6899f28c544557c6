#pragma once
// The exit statuses of quintrel-cli, the same for every command.

namespace Cli {

constexpr int kClean = 0;      // no errors (warnings may have been printed)
constexpr int kProblems = 1;   // a file has errors
constexpr int kCannotRun = 2;  // a usage error, or a file that cannot be read or written

}  // namespace Cli
