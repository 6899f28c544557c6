#pragma once
// An output file named on the command line, as every command that writes one takes it.

#include <string>

namespace Cli {

// True when Name, an output file given on the command line, is standard output: "-", or a
// name of the file standard output goes to (/dev/stdout, /proc/self/fd/1, a link to them).
// What goes there is written to the command's Out, in order with the rest.
bool IsStandardOutput(const std::string& Name);

// Why an output that is Input, one of the command's input files, is refused: writing it
// would replace what the command reads. Every command that writes asks FileIO::SameFile
// before it reads anything.
std::string WritesOverInputReason(const std::string& Input);

}  // namespace Cli
