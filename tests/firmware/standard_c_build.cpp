/*
 * Writes a menu header into a scratch folder, compiles it and brings the bytes of its two tables
 * back as strings. On the host a dump program is built, run and its hexadecimal output parsed; for
 * AVR the bytes are cut out of the object's section, and for SDCC they are read from its assembly.
 * Each route writes the same menu.h, so a call replaces the header left by the one before in that
 * folder. A failed literal rewrite and output that can't be read are thrown as
 * EFirmwareStepFailed.
 */
#include "tests/firmware/standard_c_build.h"

#include <sstream>

#include "tests/firmware/literal_rewrite.h"

namespace FirmwareTest {

namespace {

std::string WriteHeader(const std::string& Header, const TTempFolder& Scratch) {
  const std::string path = Scratch / "menu.h";
  MenuFileTest::WriteBytes(path, Header);
  return path;
}

// Turns the dump program's two lines of hexadecimal into the tables' bytes.
TTableBytes ParseDump(const std::string& Dump) {
  std::istringstream lines(Dump);
  std::string hex[2];
  // Extraction skips white space, so an empty line for either table leaves the second read without
  // a word and throws.
  if (!(lines >> hex[0] >> hex[1])) throw EFirmwareStepFailed("The table dump is short: " + Dump);
  TTableBytes tables;
  std::string* into[2] = {&tables.Menu, &tables.SubMenuDefine};
  for (int t = 0; t < 2; ++t) {
    // Two digits make one byte: "4d6f" gives 0x4d at i = 0 and 0x6f at i = 2. Writing the bound as
    // i + 1 < size avoids the wrap that size() - 1 would give on an empty string.
    for (size_t i = 0; i + 1 < hex[t].size(); i += 2) {
      into[t]->push_back(static_cast<char>(std::stoi(hex[t].substr(i, 2), nullptr, 16)));
    }
  }
  return tables;
}

// Expects the header to be in Scratch already, which goes on the include path. Defines come before
// the source so that they are in force when it is compiled.
TTableBytes DumpOnHost(const std::vector<std::string>& Defines, const TTempFolder& Scratch) {
  const std::string dump = Scratch / "table_dump";
  std::vector<std::string> command = {"cc", "-std=c99", "-Wall", "-Wextra", "-Werror"};
  command.insert(command.end(), Defines.begin(), Defines.end());
  command.insert(command.end(), {"-I" + Scratch.Path(), QUINTREL_TABLE_DUMP_SOURCE, "-o", dump});
  RunStep(command, Scratch);
  return ParseDump(RunStep({dump}, Scratch).Stdout);
}

// The bytes of symbols Menu and SubMenuDefine in an AVR object: their places and sizes from
// avr-nm, their section's bytes from avr-objcopy.
TTableBytes AvrObjectTables(const std::string& Object, const TTempFolder& Scratch) {
  const std::string section = Scratch / "progmem.bin";
  // The object isn't linked, so its section starts at address 0 and a symbol's address is also its
  // offset in the extracted file. The -C below demangles, so a C++ table of internal linkage still
  // appears under its plain name.
  RunStep({"avr-objcopy", "-O", "binary", "-j", ".progmem.data", Object, section}, Scratch);
  const std::string bytes = MenuFileTest::ReadBytes(section);
  std::istringstream symbols(RunStep({"avr-nm", "-S", "-C", Object}, Scratch).Stdout);
  TTableBytes tables;
  std::string line;
  while (std::getline(symbols, line)) {
    std::istringstream fields(line);
    std::string address, size, type, name;
    // Undefined symbols and symbols without a size have fewer than four fields and are passed
    // over. A table that is never found stays an empty string.
    if (!(fields >> address >> size >> type >> name)) continue;
    std::string* into = name == "Menu"            ? &tables.Menu
                        : name == "SubMenuDefine" ? &tables.SubMenuDefine
                                                  : nullptr;
    if (into == nullptr) continue;
    // Both numbers are hexadecimal: address 00000010 with size 0000001b takes 27 bytes from offset
    // 16.
    const size_t at = std::stoul(address, nullptr, 16), count = std::stoul(size, nullptr, 16);
    if (at + count > bytes.size()) throw EFirmwareStepFailed(name + " lies outside its section");
    *into = bytes.substr(at, count);
  }
  return tables;
}

// The bytes of _Menu and _SubMenuDefine in SDCC's assembly: ".db #0x.." lines after each
// label, up to the next label.
TTableBytes SdccAssemblyTables(const std::string& Assembly) {
  std::istringstream lines(Assembly);
  TTableBytes tables;
  std::string* into = nullptr;
  std::string line;
  while (std::getline(lines, line)) {
    // Any other label sets into to null, which ends the table being collected.
    if (!line.empty() && line.back() == ':') {
      into = line == "_Menu:"            ? &tables.Menu
             : line == "_SubMenuDefine:" ? &tables.SubMenuDefine
                                         : nullptr;
      continue;
    }
    if (into == nullptr) continue;
    std::istringstream fields(line.substr(0, line.find(';')));
    std::string directive, values;
    // A blank or comment-only line yields no directive and leaves the table open; a directive
    // other than .db closes it.
    if (!(fields >> directive) || directive != ".db") {
      if (directive.empty()) continue;
      into = nullptr;
      continue;
    }
    std::getline(fields, values);
    std::istringstream items(values);
    for (std::string item; std::getline(items, item, ',');) {
      // For ".db #0x4D, #0x6F" the items yield 4D and 6F, since the number starts three characters
      // after the '#'. An item in another form throws, because skipping it would shift the bytes
      // after it.
      const size_t hex = item.find("#0x");
      if (hex == std::string::npos) throw EFirmwareStepFailed("Unread table byte: " + line);
      into->push_back(static_cast<char>(std::stoi(item.substr(hex + 3), nullptr, 16)));
    }
  }
  return tables;
}

}  // namespace

std::string Hex(const std::string& Bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : Bytes) {
    // Plain char may be signed: without the cast 0xe9 would be -23 and index before the digits. As
    // unsigned it gives 'e' and '9'.
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return hex;
}

std::vector<THostCompiler> HostCompilersPresent() {
  const std::vector<std::string> strict = {"-pedantic", "-Wall", "-Wextra", "-Werror"};
  std::vector<THostCompiler> all = {
      {"gcc -std=c89", {"gcc", "-x", "c", "-std=c89"}},
      {"gcc -std=c99", {"gcc", "-x", "c", "-std=c99"}},
      {"gcc -std=c11", {"gcc", "-x", "c", "-std=c11"}},
      {"g++ -std=c++11", {"g++", "-x", "c++", "-std=c++11"}},
      {"g++ -std=c++17", {"g++", "-x", "c++", "-std=c++17"}},
  };
  for (THostCompiler& compiler : all) {
    compiler.Command.insert(compiler.Command.end(), strict.begin(), strict.end());
  }
  // Added after the loop, so clang doesn't get -pedantic. The -x option in each command fixes the
  // language whatever the source's suffix, which lets one source be built as C and as C++.
  all.push_back(
      {"clang -std=c11", {"clang", "-x", "c", "-std=c11", "-Wall", "-Wextra", "-Werror"}});
  std::vector<THostCompiler> present;
  for (const THostCompiler& compiler : all) {
    if (ToolOnPath(compiler.Command.front())) present.push_back(compiler);
  }
  return present;
}

std::string WalkStandardHeader(const std::string& Header, const THostCompiler& Compiler,
                               const TTempFolder& Scratch) {
  WriteHeader(Header, Scratch);
  const std::string walker = Scratch / "walker";
  std::vector<std::string> command = Compiler.Command;
  command.insert(command.end(), {"-I" + Scratch.Path(), QUINTREL_WALKER_SOURCE, "-o", walker});
  RunStep(command, Scratch);
  return RunStep({walker}, Scratch).Stdout;
}

// The host compiler doesn't know the word flash, so it is defined as const. A rewrite error is
// turned into EFirmwareStepFailed, leaving callers one type to catch for a failed step.
TTableBytes FlashTablesOnHost(const std::string& Header, const TTempFolder& Scratch) {
  try {
    WriteHeader(RewriteMenuLiterals(Header), Scratch);
  } catch (const ERewriteError& e) {
    throw EFirmwareStepFailed(std::string("Literal rewrite failed: ") + e.what());
  }
  return DumpOnHost({"-Dflash=const"}, Scratch);
}

TTableBytes StandardTablesOnHost(const std::string& Header, const TTempFolder& Scratch) {
  WriteHeader(Header, Scratch);
  return DumpOnHost({}, Scratch);
}

// Tool also selects the branch in StandardTablesOnTarget, where anything but avr-gcc and avr-g++
// is built with sdcc. A new entry needs a branch there too.
const std::vector<TTargetCompiler>& TargetCompilers() {
  static const std::vector<TTargetCompiler> compilers = {
      {"avr-gcc const __flash", "avr-gcc"},
      {"avr-g++ PROGMEM", "avr-g++"},
      {"sdcc -mmcs51 __code", "sdcc"},
  };
  return compilers;
}

bool TargetCompilerPresent(const TTargetCompiler& Compiler) {
  if (Compiler.Tool == "sdcc") return ToolOnPath("sdcc");
  // AvrObjectTables runs both binutils programs, while SDCC's assembly is read as plain text.
  return ToolOnPath(Compiler.Tool) && ToolOnPath("avr-nm") && ToolOnPath("avr-objcopy");
}

TTableBytes StandardTablesOnTarget(const std::string& Header, const TTargetCompiler& Compiler,
                                   const TTempFolder& Scratch) {
  WriteHeader(Header, Scratch);
  const std::string object = Scratch / "firmware.o";
  if (Compiler.Tool == "avr-gcc") {
    const std::string unit = Scratch / "firmware.c";
    MenuFileTest::WriteBytes(unit, "#define MENU_FLASH const __flash\n#define MENU_DEFINE_TABLES\n"
                                   "#include \"menu.h\"\n");
    RunStep({"avr-gcc", "-mmcu=atmega328p", "-std=gnu11", "-Wall", "-Wextra", "-Werror", "-c", unit,
             "-o", object},
            Scratch);
    return AvrObjectTables(object, Scratch);
  }
  if (Compiler.Tool == "avr-g++") {
    // Tables of internal linkage that nothing reads would not be written at all.
    const std::string unit = Scratch / "firmware.cpp";
    MenuFileTest::WriteBytes(unit,
                             "#include <avr/pgmspace.h>\n#define MENU_FLASH const PROGMEM\n"
                             "#define MENU_DEFINE_TABLES\n#include \"menu.h\"\n"
                             "const unsigned char* TableAt(unsigned char Which) {\n"
                             "  return Which ? SubMenuDefine : Menu;\n}\n");
    RunStep({"avr-g++", "-mmcu=atmega328p", "-std=c++11", "-Wall", "-Wextra", "-Werror", "-c", unit,
             "-o", object},
            Scratch);
    return AvrObjectTables(object, Scratch);
  }
  const std::string unit = Scratch / "firmware.c";
  MenuFileTest::WriteBytes(unit, "#define MENU_FLASH __code\n#define MENU_DEFINE_TABLES\n"
                                 "#include \"menu.h\"\n");
  // Besides the .rel named here, sdcc leaves firmware.asm next to it, and that is the file the
  // tables are read from.
  RunStep({"sdcc", "-mmcs51", "--std-c99", "--Werror", "-c", unit, "-o", Scratch / "firmware.rel"},
          Scratch);
  return SdccAssemblyTables(MenuFileTest::ReadBytes(Scratch / "firmware.asm"));
}

}  // namespace FirmwareTest
