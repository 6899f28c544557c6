// The engine compiles without a warning, all of them errors, under every compiler a firmware
// may use: C89, C99, C11 and C++ on the host, clang with -Weverything, avr-gcc reading the
// tables with pgm_read_byte or from __flash, arm-none-eabi-gcc without a C library, and SDCC
// for an 8051 with __code tables.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

namespace {

// One compiler and its flags. A new row in the instantiation below is all another compiler needs.
struct CompileCase {
  // Ends the test's name, so it must be unique and hold just letters, digits and underscores,
  // which GoogleTest requires.
  const char* name;
  // The program comes first, because the test looks up front() on the path and compares it with
  // "sdcc"; an empty list would make front() undefined.
  std::vector<std::string> command;  // without the source and output
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompileCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const CompileCase& Case, std::ostream* Out) { *Out << Case.name; }

class EngineCompiles : public ::testing::TestWithParam<CompileCase> {};

const std::vector<std::string> kStrict = {"-Wall", "-Wextra", "-Wpedantic", "-Wshadow",
                                          "-Wconversion", "-Werror"};

// Command is a copy, so the flags of More go after it and neither argument of the caller changes:
// four words for GccC89 and the six of kStrict give ten.
std::vector<std::string> With(std::vector<std::string> Command,
                              const std::vector<std::string>& More) {
  Command.insert(Command.end(), More.begin(), More.end());
  return Command;
}

}  // namespace

TEST_P(EngineCompiles, WithoutAWarning) {
  const std::vector<std::string>& command = GetParam().command;
  // A missing compiler fails the test instead of skipping it, so a gap in the toolchain can't pass
  // for success.
  if (!FirmwareTest::ToolOnPath(command.front())) {
    FAIL() << command.front() << " not found; ./test.sh installs it";
  }
  const MenuFileTest::TTempFolder scratch;
  std::vector<std::string> argv = command;
  const bool sdcc = command.front() == "sdcc";
  // The source goes after the flags because -x sets the language only of files that follow it.
  // With -c nothing is linked, so the callbacks a firmware supplies need no definition here.
  // SDCC's object files end in .rel.
  argv.insert(argv.end(), {"-c", std::string(QUINTREL_ENGINE_DIR) + "/qmenu.c", "-o",
                           scratch / (sdcc ? "qmenu.rel" : "qmenu.o")});
  const FirmwareTest::TToolResult result = FirmwareTest::RunTool(argv, scratch.Path());
  EXPECT_EQ(result.ExitCode, 0) << result.Stdout << result.Stderr;
  // A warning that -Werror doesn't turn into an error leaves the exit code at 0, so stderr must be
  // empty as well.
  EXPECT_EQ(result.Stderr, "");
}

// The __flash rows list their own flags: the keyword is a GNU C extension, which needs gnu99 and
// which -Wpedantic would reject. Clang's -Wno-padded drops the notes on struct padding that
// -Weverything brings in.
INSTANTIATE_TEST_SUITE_P(
    Compilers, EngineCompiles,
    ::testing::Values(
        CompileCase{"GccC89", With({"gcc", "-x", "c", "-std=c89"}, kStrict)},
        CompileCase{"GccC99", With({"gcc", "-x", "c", "-std=c99"}, kStrict)},
        CompileCase{"GccC11", With({"gcc", "-x", "c", "-std=c11"}, kStrict)},
        CompileCase{"GccC89RomCaptions",
                    With({"gcc", "-x", "c", "-std=c89", "-DQMENU_ROM_CAPTIONS=1"}, kStrict)},
        CompileCase{"GxxCxx11", With({"g++", "-x", "c++", "-std=c++11"}, kStrict)},
        CompileCase{"GxxCxx17", With({"g++", "-x", "c++", "-std=c++17"}, kStrict)},
        CompileCase{"ClangEverything",
                    {"clang", "-x", "c", "-std=c99", "-Weverything", "-Wno-padded", "-Werror"}},
        CompileCase{"AvrGccProgmem",
                    With({"avr-gcc", "-mmcu=atmega328p", "-Os", "-std=c99"}, kStrict)},
        CompileCase{"AvrGccFlash",
                    {"avr-gcc", "-mmcu=atmega328p", "-Os", "-std=gnu99", "-DQMENU_ROM=__flash",
                     "-Wall", "-Wextra", "-Wshadow", "-Wconversion", "-Werror"}},
        CompileCase{"ArmNoneEabiGcc",
                    With({"arm-none-eabi-gcc", "-mcpu=cortex-m0", "-mthumb", "-Os", "-std=c99",
                          "-ffreestanding"},
                         kStrict)},
        CompileCase{"Sdcc8051", {"sdcc", "-mmcs51", "--std-c99", "--Werror"}},
        // With values, as a header that has them sets.
        CompileCase{"GccC89Values",
                    With({"gcc", "-x", "c", "-std=c89", "-DQMENU_VALUES=1"}, kStrict)},
        CompileCase{"GxxCxx11Values",
                    With({"g++", "-x", "c++", "-std=c++11", "-DQMENU_VALUES=1"}, kStrict)},
        CompileCase{"ClangEverythingValues",
                    {"clang", "-x", "c", "-std=c99", "-Weverything", "-Wno-padded", "-Werror",
                     "-DQMENU_VALUES=1"}},
        CompileCase{"AvrGccProgmemValues",
                    With({"avr-gcc", "-mmcu=atmega328p", "-Os", "-std=c99", "-DQMENU_VALUES=1"},
                         kStrict)},
        CompileCase{"AvrGccFlashValues",
                    {"avr-gcc", "-mmcu=atmega328p", "-Os", "-std=gnu99", "-DQMENU_ROM=__flash",
                     "-DQMENU_VALUES=1", "-Wall", "-Wextra", "-Wshadow", "-Wconversion",
                     "-Werror"}},
        CompileCase{"ArmNoneEabiGccValues",
                    With({"arm-none-eabi-gcc", "-mcpu=cortex-m0", "-mthumb", "-Os", "-std=c99",
                          "-ffreestanding", "-DQMENU_VALUES=1"},
                         kStrict)},
        CompileCase{"Sdcc8051Values",
                    {"sdcc", "-mmcs51", "--std-c99", "--Werror", "-DQMENU_VALUES=1"}}),
    [](const auto& info) { return std::string(info.param.name); });
