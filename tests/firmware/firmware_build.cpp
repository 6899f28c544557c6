/*
 * Turns an exported menu header into files that the host and AVR tools can compile, runs those
 * tools and hands back what they report. WalkHeader, CheckNames and CompileForAvr each begin by
 * writing the rewritten header to menu.h in the caller's scratch folder, so none depends on
 * another having run first. Their commands go through RunStep, and a refused rewrite surfaces as
 * the same EFirmwareStepFailed as a nonzero exit, so a caller handles both in one place.
 */
#include "tests/firmware/firmware_build.h"

#include <sstream>
#include <vector>

#include "tests/firmware/literal_rewrite.h"
#include "tests/support/tool_run.h"

namespace FirmwareTest {

namespace {

std::string CommandLine(const std::vector<std::string>& Argv) {
  std::string line;
  // Arguments are joined by single blanks without quoting, so the text suits a message, not a
  // shell.
  for (const std::string& arg : Argv) line += (line.empty() ? "" : " ") + arg;
  return line;
}

}  // namespace

TToolResult RunStep(const std::vector<std::string>& Argv, const TTempFolder& Scratch) {
  TToolResult result = RunTool(Argv, Scratch.Path());
  if (result.ExitCode != 0) {
    throw EFirmwareStepFailed(CommandLine(Argv) + " exited with " +
                              std::to_string(result.ExitCode) + ":\n" + result.Stdout +
                              result.Stderr);
  }
  return result;
}

namespace {

// Writes the rewritten header as "menu.h" into the scratch folder.
std::string WriteRewrittenHeader(const std::string& Header, const TTempFolder& Scratch) {
  try {
    const std::string header = Scratch / "menu.h";
    MenuFileTest::WriteBytes(header, RewriteMenuLiterals(Header));
    return header;
  } catch (const ERewriteError& e) {
    throw EFirmwareStepFailed(std::string("Literal rewrite failed: ") + e.what());
  }
}

}  // namespace

bool HostCompilerPresent() { return ToolOnPath("cc"); }

bool AvrToolchainPresent() { return ToolOnPath("avr-gcc") && ToolOnPath("avr-nm"); }

std::string WalkHeader(const std::string& Header, const TTempFolder& Scratch) {
  WriteRewrittenHeader(Header, Scratch);
  const std::string walker = Scratch / "walker";
  RunStep({"cc", "-std=c99", "-Wall", "-Wextra", "-Werror", "-Dflash=const", "-I" + Scratch.Path(),
           QUINTREL_WALKER_SOURCE, "-o", walker},
          Scratch);
  return RunStep({walker}, Scratch).Stdout;
}

void CheckNames(const std::string& Header, const std::string& Checks, const TTempFolder& Scratch) {
  WriteRewrittenHeader(Header, Scratch);
  const std::string unit = Scratch / "names_check.c";
  MenuFileTest::WriteBytes(unit, "#include \"menu.h\"\n" + Checks);
  RunStep({"cc", "-std=c99", "-Wall", "-Wextra", "-Werror", "-Dflash=const", "-fsyntax-only",
           "-I" + Scratch.Path(), unit},
          Scratch);
}

TAvrTableSizes CompileForAvr(const std::string& Header, const TTempFolder& Scratch) {
  const std::string header = WriteRewrittenHeader(Header, Scratch);
  const std::string object = Scratch / "menu.o";
  // "-x c" makes avr-gcc compile the .h file as ordinary C, where its extension would otherwise
  // ask for a precompiled header. __flash needs a GNU dialect, hence gnu99 and not c99.
  RunStep({"avr-gcc", "-x", "c", "-std=gnu99", "-mmcu=atmega328p", "-Wall", "-Wextra", "-Werror",
           "-Dflash=const __flash", "-c", header, "-o", object},
          Scratch);
  // avr-nm -S lists "<address> <size> <type> <name>" for every sized symbol.
  std::istringstream symbols(RunStep({"avr-nm", "-S", object}, Scratch).Stdout);
  TAvrTableSizes sizes;
  std::string line;
  while (std::getline(symbols, line)) {
    std::istringstream fields(line);
    std::string address, size, type, name;
    // Lines with fewer than four fields, such as undefined symbols without address and size, are
    // skipped. Sizes are hexadecimal: "00000000 00000040 T Menu" gives 64.
    if (!(fields >> address >> size >> type >> name)) continue;
    if (name == "Menu") sizes.Menu = std::stol(size, nullptr, 16);
    if (name == "SubMenuDefine") sizes.SubMenuDefine = std::stol(size, nullptr, 16);
  }
  return sizes;
}

}  // namespace FirmwareTest
