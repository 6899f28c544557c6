// A firmware of several files includes the standard-C header in each of them for its names:
// one file defines the tables (MENU_DEFINE_TABLES), the others see them declared, the program
// links, and every file reads the same bytes. The declarations come before the definitions,
// so clang's -Weverything finds no table without a prior declaration.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "model/menu_document.h"
#include "tests/firmware/firmware_build.h"
#include "tests/firmware/standard_c_build.h"
#include "tests/firmware/tree_generator.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace FirmwareTest;

namespace {

// The file that holds the tables, and one that only reads them, through the header's names.
constexpr const char* kTablesUnit = "#define MENU_DEFINE_TABLES\n#include \"menu.h\"\n";
constexpr const char* kReaderUnit = R"(#include <stdio.h>
#include "menu.h"

#define MENU_BYTES (MENU_COUNT * ((CAPTION_LENGTH > 0 ? CAPTION_LENGTH : 0) + 1) + 1)

int main(void) {
  unsigned long i;
  for (i = 0; i < MENU_BYTES; ++i) printf("%02x", (unsigned)Menu[i]);
  putchar('\n');
  for (i = 0; i < 2 * SUBMENUDEFINE_COUNT + 1; ++i) printf("%02x", (unsigned)SubMenuDefine[i]);
  putchar('\n');
  return 0;
}
)";

class SeveralFiles : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!HostCompilerPresent()) GTEST_SKIP() << "cc not found";
    if (GetParam() == 0) {
      MenuFileTest::BuildWorkedExampleDocument(document);
    } else {
      document.Options.CaptionWidth = 6;
      GenerateTree(document.Tree, TTreeShape::Bushy, 30, static_cast<uint32_t>(GetParam()), true);
    }
    const std::string header = MenuFileTest::MenuText(document.Tree, document.Options.CaptionWidth,
                                                      Model::TMenuDialect::StandardC);
    MenuFileTest::WriteBytes(scratch / "menu.h", header);
    MenuFileTest::WriteBytes(scratch / "tables.c", kTablesUnit);
    MenuFileTest::WriteBytes(scratch / "reader.c", kReaderUnit);
  }

  Model::TMenuDocument document;
  TTempFolder scratch;
};

}  // namespace

TEST_P(SeveralFiles, EveryCompilerLinksTheHeaderIncludedFromTwoFiles) {
  const MenuFile::TTableImage image(document);
  const std::string expected = Hex(image.MenuTable()) + "\n" + Hex(image.SubMenuTable()) + "\n";
  for (const THostCompiler& compiler : HostCompilersPresent()) {
    std::vector<std::string> command = compiler.Command;
    const std::string program = scratch / "program";
    command.insert(command.end(), {"-I" + scratch.Path(), scratch / "tables.c",
                                   scratch / "reader.c", "-o", program});
    try {
      RunStep(command, scratch);
      EXPECT_EQ(RunStep({program}, scratch).Stdout, expected) << compiler.Name;
    } catch (const EFirmwareStepFailed& e) {
      ADD_FAILURE() << compiler.Name << ": " << e.what();
    }
  }
}

TEST_P(SeveralFiles, ClangFindsEveryTableDeclaredBeforeItsDefinition) {
  if (!ToolOnPath("clang")) GTEST_SKIP() << "clang not found";
  for (const char* unit : {"tables.c", "reader.c"}) {
    const TToolResult result = RunStep({"clang", "-std=c11", "-Weverything", "-fsyntax-only",
                                        "-I" + scratch.Path(), scratch / unit},
                                       scratch);
    EXPECT_THAT(result.Stderr,
                ::testing::Not(::testing::HasSubstr("missing-variable-declarations")))
        << unit;
  }
}

TEST_P(SeveralFiles, AvrGccLinksThemInFlash) {
  if (!ToolOnPath("avr-gcc")) GTEST_SKIP() << "avr-gcc not found; ./test.sh installs it";
  // The reader prints nothing on an ATmega; linking both files into one image is the proof.
  MenuFileTest::WriteBytes(scratch / "reader.c",
                           "#include \"menu.h\"\nvolatile unsigned char Sink;\nint main(void) {\n"
                           "  Sink = Menu[0];\n  Sink = SubMenuDefine[0];\n  return 0;\n}\n");
  EXPECT_NO_THROW(RunStep({"avr-gcc", "-mmcu=atmega328p", "-std=gnu11", "-Wall", "-Wextra",
                           "-Werror", "-DMENU_FLASH=const __flash", "-I" + scratch.Path(),
                           scratch / "tables.c", scratch / "reader.c", "-o", scratch / "fw.elf"},
                          scratch));
}

INSTANTIATE_TEST_SUITE_P(Menus, SeveralFiles, ::testing::Values(0, 7), [](const auto& info) {
  return info.param == 0 ? std::string("WorkedExample") : "Bushy" + std::to_string(info.param);
});
