/*
 * Decides whether an output name means standard output and words the refusal to write over an
 * input file.
 */
#include "cli/output_file.h"

#include "fileio/program_io.h"

namespace Cli {

std::string WritesOverInputReason(const std::string& Input) {
  return "this is the input file \"" + Input +
         "\", which the command reads: name another file for the output";
}

bool IsStandardOutput(const std::string& Name) {
  return Name == "-" || FileIO::NamesStandardOutput(Name);
}

}  // namespace Cli
