#pragma once
// Builds an exported header the way firmware is built: the Menu literals rewritten into the
// bytes the target compilers give them, then the host C compiler with the walker, and avr-gcc
// for an ATmega.

#include <stdexcept>
#include <string>

#include <vector>

#include "tests/support/tool_run.h"
#include "tests/support/test_support.h"

namespace FirmwareTest {

using MenuFileTest::TTempFolder;

// A step failed: the message names the step and quotes the tool's output.
class EFirmwareStepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one build step (Argv[0] looked up on PATH, its output collected in Scratch) and throws
// EFirmwareStepFailed, with the command line and the output, when it does not exit with 0.
TToolResult RunStep(const std::vector<std::string>& Argv, const TTempFolder& Scratch);

// True when the host C compiler ("cc") can be run.
bool HostCompilerPresent();
// True when avr-gcc and avr-nm can be run.
bool AvrToolchainPresent();

// What the walker prints for Header (the text exactly as exported). Rewrites the literals,
// compiles the walker with "cc -std=c99 -Wall -Wextra -Werror -Dflash=const" and runs it.
std::string WalkHeader(const std::string& Header, const TTempFolder& Scratch);

// Compiles Header (literals rewritten) followed by Checks, C text of preprocessor tests, with
// the host compiler; throws when the compiler refuses it.
void CheckNames(const std::string& Header, const std::string& Checks, const TTempFolder& Scratch);

struct TAvrTableSizes {
  long Menu = -1;           // bytes of the Menu object, -1 when the object has none
  long SubMenuDefine = -1;  // bytes of the SubMenuDefine object, -1 when it has none
};

// Rewrites the literals, compiles Header for an ATmega328P with
// "-Dflash=const __flash -Wall -Wextra -Werror" and reads the table sizes from the object.
TAvrTableSizes CompileForAvr(const std::string& Header, const TTempFolder& Scratch);

}  // namespace FirmwareTest
