// The standard-C dialect compiles without a warning under every compiler it promises, and each
// of them lays out exactly the tables that the flash dialect gives and the table image holds.
// The simulated device reads the tables each compiler laid out and reaches every item the
// tree designs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "menusim/menu_device.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "tests/firmware/device_tour.h"
#include "tests/firmware/expected_menu.h"
#include "tests/firmware/firmware_build.h"
#include "tests/firmware/standard_c_build.h"
#include "tests/firmware/tree_generator.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace FirmwareTest;
using Model::TMenuDialect;
using Model::TMenuDocument;
using Model::TMenuTreeNode;

namespace {

// One menu to test: build fills an empty document, width included, and name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct StandardCase {
  std::string name;
  std::function<void(TMenuDocument&)> build;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const StandardCase& Case, std::ostream* Out) { *Out << Case.name; }

// Items whose captions hold every byte, those that C and comments treat specially among them.
void EveryByteCaptions(TMenuDocument& Document) {
  Document.Options.CaptionWidth = 8;
  TMenuTreeNode* root = Document.Tree.Root();
  // The longest of these, say "hi", has eight characters and just fits the width. The "\?" escapes
  // keep this source itself from containing a trigraph.
  const char* const special[] = {"*/ end", "/* open",   "say \"hi\"", "C:\\",
                                 "it's",   "?\?/ ?\?=", "a*/*/b",     "//x"};
  for (const char* caption : special) {
    Document.Tree.SetStyle(Document.Tree.AddChild(root, caption), Model::MENU_TEXT);
  }
  TMenuTreeNode* group = Document.Tree.AddChild(root, "bytes");
  Document.Tree.SetStyle(group, Model::MENU_TEXT);
  // 32 captions of eight bytes: first = 0 gives 0x00 to 0x07, first = 248 gives 0xf8 to 0xff. They
  // are built as std::string because the first one holds a zero byte, which would end a C string.
  for (int first = 0; first < 256; first += 8) {
    std::string caption;
    for (int byte = first; byte < first + 8; ++byte) caption += static_cast<char>(byte);
    Document.Tree.SetStyle(Document.Tree.AddChild(group, caption), Model::MENU_CHECK);
  }
}

// The width is set after the example is built, so it replaces any width the builder chose. W is
// captured by value because the function returned outlives this call.
std::function<void(TMenuDocument&)> WorkedExampleOfWidth(int32_t W) {
  return [W](TMenuDocument& d) {
    MenuFileTest::BuildWorkedExampleDocument(d);
    d.Options.CaptionWidth = W;
  };
}

std::vector<StandardCase> Cases() {
  std::vector<StandardCase> cases = {
      {"WorkedExample", MenuFileTest::BuildWorkedExampleDocument},
      {"RootOnly", [](TMenuDocument&) {}},
      {"WidthZero", WorkedExampleOfWidth(0)},
      {"WidthOne", WorkedExampleOfWidth(1)},
      {"EveryByteInCaptions", EveryByteCaptions},
      {"LargestSubmenuKind",  // the last submenu row gets kind 6 + 249 = 255
       [](TMenuDocument& d) {
         d.Options.CaptionWidth = 3;
         TMenuTreeNode* node = d.Tree.Root();
         // Each node becomes the parent of the next, so "0" to "248" are 249 rows with a submenu
         // and "249" is the leaf. Three characters are enough for every caption.
         for (int i = 0; i < 250; ++i) {
           node = d.Tree.AddChild(node, std::to_string(i));
           d.Tree.SetStyle(node, Model::MENU_TEXT);
         }
       }},
  };
  // Four shapes by three widths give twelve cases with the seeds 1 to 12, the first shape taking 1
  // to 3. Widths 0 and 7 ask for captions of any byte, width 16 for plain ones. The lambda copies
  // seed, since the loop goes on changing it.
  int seed = 1;
  for (const TTreeShape shape :
       {TTreeShape::Flat, TTreeShape::Chain, TTreeShape::Bushy, TTreeShape::Random}) {
    for (const int32_t width : {0, 7, 16}) {
      const bool anyByte = width != 16;
      cases.push_back({std::string(ShapeName(shape)) + "Width" + std::to_string(width) +
                           (anyByte ? "AnyByte" : "Plain"),
                       [shape, width, anyByte, seed](TMenuDocument& d) {
                         d.Options.CaptionWidth = width;
                         GenerateTree(d.Tree, shape, 40, static_cast<uint32_t>(seed), anyByte);
                       }});
      ++seed;
    }
  }
  return cases;
}

// GoogleTest makes a new fixture for each case, so document and scratch are never shared between
// menus. Within a case the compilers take turns in the same scratch folder.
class StandardCFirmware : public ::testing::TestWithParam<StandardCase> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the body can rely on a host compiler
    // and a built document.
    if (!HostCompilerPresent()) GTEST_SKIP() << "cc not found";
    GetParam().build(document);
  }

  std::string Header(TMenuDialect Dialect) const {
    return MenuFileTest::MenuText(document.Tree, document.Options.CaptionWidth, Dialect);
  }

  TMenuDocument document;
  TTempFolder scratch;
};

}  // namespace

TEST_P(StandardCFirmware, EveryCompilerTakesItWithoutAWarningAndFindsTheDesignedTables) {
  const std::string header = Header(TMenuDialect::StandardC);
  const MenuFile::TTableImage image(document);
  const std::string menu = image.MenuTable(), pairs = image.SubMenuTable();

  // Both dialects give the image's bytes; standard C with MENU_FLASH left to its default.
  const TTableBytes flash = FlashTablesOnHost(Header(TMenuDialect::Flash), scratch);
  EXPECT_EQ(Hex(flash.Menu), Hex(menu));
  EXPECT_EQ(Hex(flash.SubMenuDefine), Hex(pairs));
  const TTableBytes standard = StandardTablesOnHost(header, scratch);
  EXPECT_EQ(Hex(standard.Menu), Hex(menu));
  EXPECT_EQ(Hex(standard.SubMenuDefine), Hex(pairs));

  // The device, given nothing but the bytes, tours the items the tree designs.
  const int32_t width = document.Options.CaptionWidth;
  const std::string tour = ExpectedTour(document.Tree, width);
  // Checks one compiler's tables on the simulated device. Where the tree's radio menus are
  // ambiguous the device must report faults and no tour is compared; otherwise the tour must match
  // the tree's and there must be no faults.
  const auto expectTour = [&](const TTableBytes& Tables, const std::string& Compiler) {
    const MenuSim::TDeviceTables device{Tables.Menu, Tables.SubMenuDefine, width};
    if (RadioMenusAmbiguous(document.Tree)) {
      EXPECT_THAT(MenuSim::TMenuDevice(device).Faults(), ::testing::Not(::testing::IsEmpty()))
          << Compiler;
    } else {
      EXPECT_EQ(DeviceTour(device), tour) << Compiler;
      EXPECT_THAT(MenuSim::TMenuDevice(device).Faults(), ::testing::IsEmpty()) << Compiler;
    }
  };
  expectTour(flash, "flash dialect, host compiler");
  expectTour(standard, "C dialect, host compiler");

  const std::string expected = ExpectedWalkerReport(document.Tree, document.Options.CaptionWidth);
  for (const THostCompiler& compiler : HostCompilersPresent()) {
    // Caught inside the loop, so a compiler that refuses the header is recorded as a failure and
    // the others still run. The header is printed with it for reading the error.
    try {
      EXPECT_EQ(WalkStandardHeader(header, compiler, scratch), expected) << compiler.Name;
    } catch (const EFirmwareStepFailed& e) {
      ADD_FAILURE() << compiler.Name << ": " << e.what() << "\n" << header;
    }
  }
  for (const TTargetCompiler& compiler : TargetCompilers()) {
    // A missing target compiler fails the test, whereas HostCompilersPresent simply leaves out
    // host compilers that aren't installed.
    if (!TargetCompilerPresent(compiler)) {
      ADD_FAILURE() << compiler.Tool << " not found; ./test.sh installs it";
      continue;
    }
    try {
      const TTableBytes tables = StandardTablesOnTarget(header, compiler, scratch);
      EXPECT_EQ(Hex(tables.Menu), Hex(menu)) << compiler.Name;
      EXPECT_EQ(Hex(tables.SubMenuDefine), Hex(pairs)) << compiler.Name;
      expectTour(tables, compiler.Name);
    } catch (const EFirmwareStepFailed& e) {
      ADD_FAILURE() << compiler.Name << ": " << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Menus, StandardCFirmware, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Shows that the checks above can fail: a changed caption must alter the dumped table, and a
// header that C++ refuses must throw.
TEST(StandardCFirmwareHarness, ATableThatDiffersIsCaught) {
  if (!HostCompilerPresent()) GTEST_SKIP() << "cc not found";
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  const TTempFolder scratch;
  const std::string original =
      StandardTablesOnHost(MenuFileTest::MenuText(document.Tree, 8, TMenuDialect::StandardC),
                           scratch)
          .Menu;
  std::string changed = MenuFileTest::MenuText(document.Tree, 8, TMenuDialect::StandardC);
  // Both texts are seven characters long and differ in one byte, 'o' (0x6f) against '0' (0x30). If
  // the caption weren't found, replace would throw std::out_of_range rather than leave the header
  // unchanged.
  changed.replace(changed.find("'S','o'"), 7, "'S','0'");
  EXPECT_NE(StandardTablesOnHost(changed, scratch).Menu, original);
  // A caption byte written as a negative constant is refused by C++ as a narrowing.
  changed = MenuFileTest::MenuText(document.Tree, 8, TMenuDialect::StandardC);
  // Octal 351 is 233, which a signed char holds as -23, a value that an unsigned char can't take
  // in a braced initializer.
  changed.replace(changed.find("'S','o'"), 7, "'S','\\351'");
  for (const THostCompiler& compiler : HostCompilersPresent()) {
    if (compiler.Name != "g++ -std=c++11") continue;
    EXPECT_THROW(WalkStandardHeader(changed, compiler, scratch), EFirmwareStepFailed);
  }
}
