// On AVR the engine reads the tables from flash (pgm_read_byte), and avr-gcc keeps a plain
// const table in RAM: a firmware built so shows a blank display. Such a firmware must fail to
// build, saying why; tables in flash (PROGMEM or __flash) build as before, and a header
// included after qmenu.h gets its tables in flash without a line of the firmware's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

namespace {

struct SpaceCase {
  const char* name;
  std::string compiler;
  std::vector<std::string> flags;
  bool qmenuFirst;                   // qmenu.h included before menu.h
  const char* refusal;               // what the error says, or nullptr when it builds
  const char* section = ".progmem";  // where Menu lies when it builds
};

void PrintTo(const SpaceCase& Case, std::ostream* Out) { *Out << Case.name; }

std::vector<SpaceCase> Cases() {
  const char* const inRam = "tables are plain const, which avr-gcc keeps in RAM";
  const std::string progmem = "-DMENU_FLASH=const PROGMEM";
  return {
      {"HeaderDefault", "avr-gcc", {}, false, inRam},
      {"PlainConst", "avr-gcc", {"-DMENU_FLASH=const"}, false, inRam},
      {"NothingAtAll", "avr-gcc", {"-DMENU_FLASH="}, false, inRam},
      {"CxxHeaderDefault", "avr-g++", {}, false, inRam},
      {"FlashDialectKeywordPlainConst",
       "avr-gcc",
       {"-Dflash=const", progmem},
       false,
       "flash is defined as plain const"},
      {"Progmem", "avr-gcc", {progmem}, false, nullptr},
      {"ProgmemFirst", "avr-gcc", {"-DMENU_FLASH=PROGMEM const"}, false, nullptr},
      {"CxxProgmem", "avr-g++", {progmem}, false, nullptr},
      {"FlashSpace",
       "avr-gcc",
       {"-DMENU_FLASH=const __flash", "-DQMENU_ROM=__flash"},
       false,
       nullptr},
      // A firmware that reads the tables its own way keeps them where it likes.
      {"OwnReader", "avr-gcc", {"-DQMENU_READ(p)=(*(p))"}, false, nullptr, ".rodata"},
      {"QmenuFirst", "avr-gcc", {}, true, nullptr},
      {"CxxQmenuFirst", "avr-g++", {}, true, nullptr},
  };
}

class TablesForTheEngine : public ::testing::TestWithParam<SpaceCase> {};

}  // namespace

TEST_P(TablesForTheEngine, BuildInFlashOrFailSayingWhy) {
  const SpaceCase& c = GetParam();
  if (!FirmwareTest::ToolOnPath(c.compiler))
    FAIL() << c.compiler << " not found; ./test.sh installs it";
  const MenuFileTest::TTempFolder scratch;
  MenuFileTest::WriteBytes(scratch / "menu.h", MenuFileTest::Fixture("worked_example_c.h"));
  const std::string includes =
      c.qmenuFirst ? "#include \"qmenu.h\"\n#define MENU_DEFINE_TABLES\n#include \"menu.h\"\n"
                   : "#define MENU_DEFINE_TABLES\n#include \"menu.h\"\n#include \"qmenu.h\"\n";
  MenuFileTest::WriteBytes(scratch / "firmware.c",
                           "#include <avr/pgmspace.h>\n" + includes +
                               "const struct qmenu_tables tables = QMENU_HEADER_TABLES;\n");
  std::vector<std::string> argv = {c.compiler,
                                   "-mmcu=atmega328p",
                                   "-Os",
                                   "-Wall",
                                   "-Wextra",
                                   "-Werror",
                                   "-I" + scratch.Path(),
                                   "-I" + std::string(QUINTREL_ENGINE_DIR)};
  argv.insert(argv.end(), c.flags.begin(), c.flags.end());
  // C++ as Arduino builds it.
  if (c.compiler == "avr-g++") argv.insert(argv.end(), {"-std=gnu++11", "-x", "c++"});
  argv.insert(argv.end(), {"-c", scratch / "firmware.c", "-o", scratch / "firmware.o"});
  const FirmwareTest::TToolResult built = FirmwareTest::RunTool(argv, scratch.Path());
  if (c.refusal != nullptr) {
    EXPECT_NE(built.ExitCode, 0);
    EXPECT_THAT(built.Stderr, ::testing::HasSubstr(c.refusal));
    return;
  }
  ASSERT_EQ(built.ExitCode, 0) << built.Stderr;
  // The table lies in flash: in the section of PROGMEM data, or of __flash.
  const FirmwareTest::TToolResult symbols =
      FirmwareTest::RunTool({"avr-objdump", "-t", scratch / "firmware.o"}, scratch.Path());
  const size_t end = symbols.Stdout.find(" Menu\n");
  ASSERT_NE(end, std::string::npos) << symbols.Stdout;
  const size_t start = symbols.Stdout.rfind('\n', end) + 1;
  const std::string menuLine = symbols.Stdout.substr(start, end - start);
  EXPECT_THAT(menuLine, ::testing::HasSubstr(c.section)) << symbols.Stdout;
}

INSTANTIATE_TEST_SUITE_P(Avr, TablesForTheEngine, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });
