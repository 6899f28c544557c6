#pragma once
// The commands of quintrel-cli on menu files.

#include <ostream>
#include <string>

#include "cli/cli_arguments.h"

namespace Cli {

// Exit statuses: every file clean, a file with problems, a usage error or an unreadable file.
constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kCannotRun = 2;

// True when Name, an output file given on the command line, is standard output: "-", or a
// name of the file standard output goes to (/dev/stdout, /proc/self/fd/1, a link to them).
// What goes there is written to the program's Out, in order with the rest.
bool IsStandardOutput(const std::string& Name);

// Why an output that is Input, one of the command's input files, is refused: writing it
// would replace what the command reads. Every command that writes asks FileIO::SameFile
// before it reads anything.
std::string WritesOverInputReason(const std::string& Input);

// check FILE...: the problems of every file on Out, unreadable files on Err.
int RunCheck(const TArguments& Arguments, std::ostream& Out, std::ostream& Err);

// convert: the converted file to Arguments.Output (Out when IsStandardOutput), problems on
// Out, or on Err when Out carries the file.
int RunConvert(const TArguments& Arguments, std::ostream& Out, std::ostream& Err);

}  // namespace Cli
