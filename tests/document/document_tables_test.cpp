// The bridge from a document to the device: the tables Export would write, the bytes of one row
// after an edit, equal to those of tables built afresh, and the display the document is made
// for.

#include <gtest/gtest.h>

#include "document/document_tables.h"
#include "menufile/table_image.h"
#include "menusim/menu_device.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "tests/menusim/device_test_support.h"
#include "tests/support/test_support.h"

namespace {

struct RowEdit {
  // Becomes the last part of the test's name, so it has to be unique among the cases and consist
  // of letters, digits and underscores.
  const char* name;
  const char* caption;  // of File (ID 1), which has children
  int32_t style;
};

class DocumentTablesEdit : public ::testing::TestWithParam<RowEdit> {};

}  // namespace

TEST(DocumentTables, HoldTheTableImagesBytesAndItsRows) {
  Model::TMenuDocument document;
  document.Options.CaptionWidth = 8;
  MenuFileTest::BuildWorkedExample(document.Tree);
  const Document::TDocumentTables tables(document);
  const MenuFile::TTableImage image(document);
  EXPECT_EQ(tables.Tables().Menu, image.MenuTable());
  EXPECT_EQ(tables.Tables().SubMenuDefine, image.SubMenuTable());
  EXPECT_EQ(tables.Tables().CaptionWidth, 8);
  // The mapping is checked both ways, row to node and node to row, against the order of the
  // image's rows.
  for (size_t r = 0; r < image.Rows().size(); ++r) {
    EXPECT_EQ(tables.NodeOf(static_cast<int>(r)), image.Rows()[r].Node);
    EXPECT_EQ(tables.RowOf(image.Rows()[r].Node), static_cast<int>(r));
  }
  EXPECT_EQ(tables.RowOf(document.Tree.Root()), -1);
  // The worked example has seven items in rows 0 to 6, so 7 is the first index past the end. The
  // root above has no row either, which is reported as -1.
  EXPECT_EQ(tables.NodeOf(7), nullptr);
}

TEST_P(DocumentTablesEdit, RowBytesEqualThoseOfFreshTables) {
  Model::TMenuDocument document;
  document.Options.CaptionWidth = 8;
  MenuFileTest::BuildWorkedExample(document.Tree);
  // Has to be built before the edit: its Menu keeps the old bytes, while RowBytesOf must deliver
  // the new ones from the edited node.
  const Document::TDocumentTables before(document);
  Model::TMenuTreeNode* file = document.Tree.Root()->Child(0);
  document.Tree.SetCaption(file, GetParam().caption);
  document.Tree.SetStyle(file, GetParam().style);

  const auto bytes = before.RowBytesOf(*file);
  ASSERT_TRUE(bytes.has_value());
  std::string patched = before.Tables().Menu;
  // With a caption width of 8 a row takes 9 bytes, 8 of caption and then 1 of kind; row 2, for
  // example, starts at 18 and has its kind at 26. Caption must be exactly 8 bytes long, or the
  // replacement would shift all later rows and the comparison would fail.
  patched.replace(static_cast<size_t>(bytes->Row) * 9, 8, bytes->Caption);
  patched[static_cast<size_t>(bytes->Row) * 9 + 8] = static_cast<char>(bytes->Kind);
  EXPECT_EQ(patched, MenuFile::TTableImage(document).MenuTable());
}

// "Fi" leaves 6 of the 8 caption bytes to be filled, and "Files and folders" has 17 characters, of
// which 9 do not fit.
INSTANTIATE_TEST_SUITE_P(
    Edits, DocumentTablesEdit,
    ::testing::Values(RowEdit{"ShorterCaption", "Fi", Model::MENU_SUMITEM},
                      RowEdit{"LongerThanTheWidth", "Files and folders", Model::MENU_SUMITEM},
                      RowEdit{"EmptyCaption", "", Model::MENU_TEXT},
                      RowEdit{"RadioMenuWithChildren", "File", Model::MENU_RADIOMENU},
                      RowEdit{"RootStyle", "File", Model::MENU_ROOT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentTables, TablesTooLargeForACompilerAreRefusedBeforeTheyAreMade) {
  // 7 rows of 2^31 - 1 caption bytes would be 15 GB; 4680 bytes make 32768, one too many.
  for (const int32_t width : {4680, 2147483647}) {
    Model::TMenuDocument document;
    MenuFileTest::BuildWorkedExampleDocument(document);
    document.Options.CaptionWidth = width;
    // Constructed outside the checks, so making the image must succeed even at the largest width;
    // only turning it into tables is refused.
    const MenuFile::TTableImage image(document);
    EXPECT_FALSE(Document::TablesFit(image)) << width;
    EXPECT_THROW(Document::TablesOf(image), MenuSim::EDeviceError) << width;
    // The braces matter: with parentheses the statement would declare a new variable called
    // document instead of building tables from the existing one.
    EXPECT_THROW(Document::TDocumentTables{document}, MenuSim::EDeviceError) << width;
  }
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  // The largest width that fits: 7 rows of 4680 bytes and one more byte make 32761. One more
  // caption byte adds 7, which gives 32768.
  document.Options.CaptionWidth = 4679;
  EXPECT_TRUE(Document::TablesFit(MenuFile::TTableImage(document)));
}

TEST(DocumentTables, TheDocumentsDisplayGivesTheSizeAndChosenRowsOverrideIt) {
  // One device serves all the cases, so each SizeDevice call also has to resize what the case
  // before it left.
  MenuSim::TMenuDevice device(DeviceTest::WorkedExampleTables(), 4);
  Model::TMenuOptions options;
  const struct {
    Model::TDisplaySize display;
    int rows;  // the preview's or the command line's choice, 0 for none
    int columns, shownRows;
  } cases[] = {
      {{}, 0, 10, 4},      {{}, 2, 10, 2},      {{16, 2}, 0, 16, 2},
      {{20, 4}, 8, 20, 8}, {{40, 2}, 0, 40, 2}, {{8, 2}, 0, 8, 2},
  };
  for (const auto& c : cases) {
    options.Display = c.display;
    Document::SizeDevice(device, options, c.rows);
    EXPECT_EQ(device.Columns(), c.columns);
    EXPECT_EQ(device.Rows(), c.shownRows);
    EXPECT_EQ(device.Lines().size(), static_cast<size_t>(c.shownRows));
    EXPECT_EQ(device.Lines().front().size(), static_cast<size_t>(c.columns));
  }
}
