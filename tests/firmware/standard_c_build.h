#pragma once
// Builds a header of the standard-C dialect with every compiler it promises to work with,
// each with all its warnings made errors, and reads back what each compiler made of the tables.

#include <string>
#include <vector>

#include "tests/firmware/firmware_build.h"

namespace FirmwareTest {

// The bytes in hexadecimal, two digits each, so that a difference shows where it lies.
std::string Hex(const std::string& Bytes);

// A host compiler setting that builds and runs the walker on the header as it stands.
struct THostCompiler {
  std::string Name;
  std::vector<std::string> Command;  // the compiler and its flags, without files
};

// gcc -std=c89, c99 and c11 and g++ -std=c++11 and c++17, each with -pedantic -Wall -Wextra
// -Werror, and clang -std=c11 -Wall -Wextra -Werror; only those present on this machine.
std::vector<THostCompiler> HostCompilersPresent();

// What the walker prints for Header, built with Compiler.
std::string WalkStandardHeader(const std::string& Header, const THostCompiler& Compiler,
                               const TTempFolder& Scratch);

// The bytes of the Menu and SubMenuDefine tables as one compiler laid them out.
struct TTableBytes {
  std::string Menu;
  std::string SubMenuDefine;
};

// The tables of a flash header, its literals rewritten, compiled by the host C compiler.
TTableBytes FlashTablesOnHost(const std::string& Header, const TTempFolder& Scratch);
// The tables of a standard-C header compiled by the host C compiler, MENU_FLASH left unset.
TTableBytes StandardTablesOnHost(const std::string& Header, const TTempFolder& Scratch);

// A compiler for a microcontroller, with the qualifier line its firmware puts before the
// header. The tables are read back from the object it writes.
struct TTargetCompiler {
  std::string Name;
  std::string Tool;  // the program that must be present
};

// avr-gcc with const __flash, avr-g++ with PROGMEM, sdcc -mmcs51 with __code.
const std::vector<TTargetCompiler>& TargetCompilers();
bool TargetCompilerPresent(const TTargetCompiler& Compiler);

// Compiles Header for Compiler's target with all warnings made errors and returns the tables.
TTableBytes StandardTablesOnTarget(const std::string& Header, const TTargetCompiler& Compiler,
                                   const TTempFolder& Scratch);

}  // namespace FirmwareTest
