// The bridge from a document: the tables Export would write, and the bytes of one row after an
// edit, equal to those of tables built afresh.

#include <gtest/gtest.h>

#include "menufile/table_image.h"
#include "menusim/document_tables.h"
#include "menusim/menu_device.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "tests/support/test_support.h"

namespace {

struct RowEdit {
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
  const MenuSim::TDocumentTables tables(document);
  const MenuFile::TTableImage image(document);
  EXPECT_EQ(tables.Tables().Menu, image.MenuTable());
  EXPECT_EQ(tables.Tables().SubMenuDefine, image.SubMenuTable());
  EXPECT_EQ(tables.Tables().CaptionWidth, 8);
  for (size_t r = 0; r < image.Rows().size(); ++r) {
    EXPECT_EQ(tables.NodeOf(static_cast<int>(r)), image.Rows()[r].Node);
    EXPECT_EQ(tables.RowOf(image.Rows()[r].Node), static_cast<int>(r));
  }
  // The root has no row of its own, so it answers -1. The seven items take rows 0 to 6, which
  // makes 7 the first number past the end.
  EXPECT_EQ(tables.RowOf(document.Tree.Root()), -1);
  EXPECT_EQ(tables.NodeOf(7), nullptr);
}

TEST_P(DocumentTablesEdit, RowBytesEqualThoseOfFreshTables) {
  Model::TMenuDocument document;
  document.Options.CaptionWidth = 8;
  MenuFileTest::BuildWorkedExample(document.Tree);
  // Built before the edits, so its Menu table still holds the old bytes when the new row is
  // patched in.
  const MenuSim::TDocumentTables before(document);
  Model::TMenuTreeNode* file = document.Tree.Root()->Child(0);
  document.Tree.SetCaption(file, GetParam().caption);
  document.Tree.SetStyle(file, GetParam().style);

  const auto bytes = before.RowBytesOf(*file);
  ASSERT_TRUE(bytes.has_value());
  std::string patched = before.Tables().Menu;
  // Rows count from 0 and take 9 bytes each, 8 of caption and 1 of kind. Caption must come back
  // padded or cut to exactly 8 bytes, or the replacement would shift all that follows it.
  patched.replace(static_cast<size_t>(bytes->Row) * 9, 8, bytes->Caption);
  patched[static_cast<size_t>(bytes->Row) * 9 + 8] = static_cast<char>(bytes->Kind);
  EXPECT_EQ(patched, MenuFile::TTableImage(document).MenuTable());
}

// "Fi" needs padding to 8 bytes and the 17 characters of "Files and folders" need cutting. The
// expected bytes come from a fresh table image, so none are written out here.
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
    // The image itself must be constructible even at the largest width, since only the calls below
    // are expected to throw.
    const MenuFile::TTableImage image(document);
    EXPECT_FALSE(MenuSim::TablesFit(image)) << width;
    EXPECT_THROW(MenuSim::TablesOf(image), MenuSim::EDeviceError) << width;
    // The braces matter: with parentheses this statement would declare a new variable named
    // document instead of converting the existing one.
    EXPECT_THROW(MenuSim::TDocumentTables{document}, MenuSim::EDeviceError) << width;
  }
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  // 7 rows of 4679 + 1 bytes and the end byte make 32761. One more caption byte per row adds 7 and
  // gives the 32768 refused above.
  document.Options.CaptionWidth = 4679;
  EXPECT_TRUE(MenuSim::TablesFit(MenuFile::TTableImage(document)));
}
