// Exports designed menus with the writer and checks that firmware finds exactly those menus.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "menufile/menu_writer.h"
#include "model/menu_document.h"
#include "tests/firmware/firmware_check.h"
#include "tests/firmware/tree_generator.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace FirmwareTest;
using Model::TMenuDocument;
using Model::TMenuTreeNode;

namespace {

std::string ExportedHeader(TMenuDocument& Document) {
  return MenuFileTest::MenuText(Document.Tree, Document.Options.CaptionWidth);
}

void ExpectFirmwareFindsTheTree(TMenuDocument& Document) {
  const std::string header = ExportedHeader(Document);
  EXPECT_THAT(FirmwareProblems(header, Document.Tree, Document.Options.CaptionWidth),
              ::testing::IsEmpty())
      << header;
}

TMenuTreeNode* Add(TMenuDocument& Document, TMenuTreeNode* Parent, const std::string& Caption,
                   int32_t Style, const std::string& Define = "") {
  TMenuTreeNode* node = Document.Tree.AddChild(Parent, Caption);
  Document.Tree.SetStyle(node, Style);
  Document.Tree.SetDefine(node, Define);
  return node;
}

// A named menu: build fills in a newly made document, and name becomes part of the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct Design {
  const char* name;
  std::function<void(TMenuDocument&)> build;
};

// Shows the case by its name in test listings.
void PrintTo(const Design& Case, std::ostream* Out) { *Out << Case.name; }

// The worked example with another caption width.
std::function<void(TMenuDocument&)> WorkedExampleOfWidth(int32_t W) {
  return [W](TMenuDocument& d) {
    MenuFileTest::BuildWorkedExampleDocument(d);
    // Set after the builder has run, so that this width holds whatever width the builder leaves.
    d.Options.CaptionWidth = W;
  };
}

const std::vector<Design>& Designs() {
  static const std::vector<Design> designs = {
      {"WorkedExample", MenuFileTest::BuildWorkedExampleDocument},
      {"RootOnly", [](TMenuDocument&) {}},
      {"WidthZero", WorkedExampleOfWidth(0)},
      {"WidthOne", WorkedExampleOfWidth(1)},
      {"WidthForty", WorkedExampleOfWidth(40)},
      {"CaptionsCutPaddedAndEmpty",
       [](TMenuDocument& d) {
         // At width 8 the first caption fits exactly, the second is cut, and the empty one and "a"
         // are padded. The last begins with eight blanks, so cutting removes all its visible text
         // and leaves it looking like the padded empty caption.
         d.Options.CaptionWidth = 8;
         TMenuTreeNode* root = d.Tree.Root();
         Add(d, root, "Exactly8", 2);
         Add(d, root, "Longer than eight", 2);
         Add(d, root, "", 2);
         Add(d, root, "a", 2);
         Add(d, root, "        cut", 2);
       }},
      {"RadioMenuWithChildrenAndStyleSevenWithout",
       [](TMenuDocument& d) {
         d.Options.CaptionWidth = 6;
         TMenuTreeNode* root = d.Tree.Root();
         TMenuTreeNode* mode = Add(d, root, "Mode", 6, "mode");
         Add(d, root, "Former", 7, "former");
         Add(d, mode, "Fast", 3);
         TMenuTreeNode* slow = Add(d, mode, "Slow", 3, "slow");
         Add(d, slow, "Slower", 2);
         Add(d, root, "Empty", 6);
       }},
      {"EndStyleItemInsideTheTable",
       [](TMenuDocument& d) {
         TMenuTreeNode* root = d.Tree.Root();
         // Both rows count towards the expected Menu size, so a style 0 row must not end the table
         // early.
         Add(d, root, "Stop", 0);
         Add(d, root, "After", 5);
       }},
      {"PaddedDefine",
       [](TMenuDocument& d) {
         MenuFileTest::BuildWorkedExampleDocument(d);
         d.Tree.SetDefine(d.Tree.NodeAtAbsoluteIndex(3), " exit ");
       }},
      {"ParentsBeyondIndex99",
       [](TMenuDocument& d) {
         d.Options.CaptionWidth = 4;
         TMenuTreeNode* big = Add(d, d.Tree.Root(), "Big", 2, "big");
         TMenuTreeNode* last = nullptr;
         // Big is row 1 and I0 to I109 are rows 2 to 111, so the parents I109 and Deep, rows 111
         // and 112, have indexes of three digits.
         for (int i = 0; i < 110; ++i) last = Add(d, big, "I" + std::to_string(i), 2);
         TMenuTreeNode* deep = Add(d, last, "Deep", 2, "deep");
         Add(d, deep, "Leaf", 4);
       }},
      {"LargestMenu",  // 255 rows, the most a one-byte MenuID can name
       [](TMenuDocument& d) {
         d.Options.CaptionWidth = 2;
         TMenuTreeNode* root = d.Tree.Root();
         TMenuTreeNode* group = Add(d, root, "G", 2);
         // Together with G this makes 255 rows. The remainder keeps each caption within the width
         // of two, so captions repeat: 0, 100 and 200 all become "0".
         for (int i = 0; i < 254; ++i) Add(d, group, std::to_string(i % 100), 3);
       }},
      {"LargestSubmenuKind",  // the last submenu row gets kind 6 + 249 = 255
       [](TMenuDocument& d) {
         d.Options.CaptionWidth = 3;
         TMenuTreeNode* node = d.Tree.Root();
         // A chain of 250 items: the last has no child, which leaves 249 submenu rows. The root's
         // pair is number 0, so the deepest submenu row opens pair 249. One more item would need
         // kind 256, which does not fit a byte.
         for (int i = 0; i < 250; ++i) node = Add(d, node, std::to_string(i), 2);
       }},
  };
  return designs;
}

class FirmwareExport : public ::testing::TestWithParam<Design> {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so a machine without the tools reports
    // skipped tests, not failures.
    if (!FirmwareToolchainPresent()) GTEST_SKIP() << "cc, avr-gcc or avr-nm not found";
  }
};

struct Generated {
  TTreeShape shape;
  int32_t width;
  bool anyByte;
};

// GoogleTest accepts only letters, digits and underscores in a parameter name, so a negative width
// is spelled out: -3 gives "WidthMinus3".
std::string NameOf(const Generated& Case) {
  const int32_t w = Case.width;
  return std::string(ShapeName(Case.shape)) + "Width" +
         (w < 0 ? "Minus" + std::to_string(-w) : std::to_string(w)) +
         (Case.anyByte ? "AnyByte" : "Plain");
}

void PrintTo(const Generated& Case, std::ostream* Out) { *Out << NameOf(Case); }

class FirmwareExportGenerated : public ::testing::TestWithParam<Generated> {
 protected:
  void SetUp() override {
    if (!FirmwareToolchainPresent()) GTEST_SKIP() << "cc, avr-gcc or avr-nm not found";
  }
};

std::vector<Generated> GeneratedCases() {
  std::vector<Generated> cases;
  for (const TTreeShape shape : {TTreeShape::RootOnly, TTreeShape::Flat, TTreeShape::Chain,
                                 TTreeShape::Bushy, TTreeShape::Random}) {
    for (const int32_t width : {0, 1, 2, 7, 16, 33}) {
      // The odd widths 1, 7 and 33 get anyByte, the even ones 0, 2 and 16 do not; five shapes by
      // six widths make 30 cases.
      cases.push_back({shape, width, width % 2 != 0});
    }
  }
  return cases;
}

}  // namespace

TEST_P(FirmwareExport, FirmwareFindsTheDesignedMenu) {
  TMenuDocument document;
  GetParam().build(document);
  ExpectFirmwareFindsTheTree(document);
}

INSTANTIATE_TEST_SUITE_P(Designs, FirmwareExport, ::testing::ValuesIn(Designs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FirmwareExportGenerated, FirmwareFindsTheGeneratedMenu) {
  const Generated& param = GetParam();
  TMenuDocument document;
  document.Options.CaptionWidth = param.width;
  // The number built from width and shape depends on the case alone, so a failing case gets the
  // same arguments on every run.
  GenerateTree(document.Tree, param.shape, 40,
               static_cast<uint32_t>(param.width * 31 + static_cast<int>(param.shape)),
               param.anyByte);
  ExpectFirmwareFindsTheTree(document);
}

INSTANTIATE_TEST_SUITE_P(Trees, FirmwareExportGenerated, ::testing::ValuesIn(GeneratedCases()),
                         [](const auto& info) { return NameOf(info.param); });

// Ties the stored fixture to the writer byte for byte. The FirmwareWalk tests patch this same
// fixture, so a change in the export format has to reach the fixture and may also alter the texts
// they search for.
TEST(WorkedExampleFixture, IsWhatTheWriterWrites) {
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  EXPECT_EQ(ExportedHeader(document), MenuFileTest::Fixture("worked_example.h"));
}
