// Pasted and duplicated items get defines of their own, so a paste never makes the menu
// unexportable.
#include "menufile/pasted_defines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufile/define_name_index.h"
#include "menufile/export_check.h"
#include "menufile/table_image.h"
#include "model/subtree_records.h"
#include "tests/support/test_support.h"

namespace {

std::vector<Model::TNodeRecord> Records(const std::vector<std::string>& Defines) {
  std::vector<Model::TNodeRecord> records;
  for (const std::string& define : Defines) {
    records.push_back({records.empty() ? 0 : 1, "Item", 2, define});
  }
  return records;
}

std::vector<std::string> Defines(const std::vector<Model::TNodeRecord>& Records) {
  std::vector<std::string> defines;
  for (const Model::TNodeRecord& record : Records) defines.push_back(record.Define);
  return defines;
}

}  // namespace

TEST(RenamePastedDefines, RaisesTheNumberSuffixUntilTheNameIsFree) {
  // The worked example writes MN_FILE and MN_EXIT; these items add FILE1, EXIT09 and a2.
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Model::TMenuTree& tree = document.Tree;
  for (const char* define : {"FILE1", "EXIT09", "a2"}) {
    tree.SetDefine(tree.AddChild(tree.Root(), define), define);
  }
  const MenuFile::TDefineNameIndex names(tree);
  const struct {
    std::vector<std::string> pasted;
    std::vector<std::string> expected;
    int renamed;
  } cases[] = {
      {{"free", "", "  "}, {"free", "", "  "}, 0},
      {{"file"}, {"file2"}, 1},                     // file and FILE1 are taken, in any case
      {{" exit "}, {"exit1"}, 1},                   // the blanks at its ends go with the rename
      {{"EXIT09"}, {"EXIT10"}, 1},                  // the width of the number is kept where it fits
      {{"a1", "a1", "a1"}, {"a1", "a3", "a4"}, 2},  // a copy clashes with the copy before it
      {{"exit", "exit1"}, {"exit1", "exit2"}, 2},
  };
  for (const auto& c : cases) {
    std::vector<Model::TNodeRecord> records = Records(c.pasted);
    EXPECT_EQ(MenuFile::RenamePastedDefines(names, records), c.renamed) << c.pasted.front();
    EXPECT_EQ(Defines(records), c.expected) << c.pasted.front();
  }
}

TEST(RenamePastedDefines, ADuplicatedSubtreeLeavesTheMenuExportable) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Model::TMenuTree& tree = document.Tree;
  const MenuFile::TDefineNameIndex names(tree);
  Model::TMenuTreeNode* file = tree.Root()->FirstChild();
  for (int copy = 0; copy < 3; ++copy) {
    std::vector<Model::TNodeRecord> records = Model::RecordSubtree(*file);
    EXPECT_EQ(MenuFile::RenamePastedDefines(names, records), 2);
    tree.Attach(Model::BuildSubtree(records), tree.Root(), tree.Root()->ChildCount());
  }
  EXPECT_THAT(MenuFile::ValidateForExport(MenuFile::TTableImage(document), tree),
              ::testing::IsEmpty());
  EXPECT_EQ(tree.Root()->LastChild()->Define(), "file3");
  EXPECT_EQ(tree.Root()->LastChild()->LastChild()->Define(), "exit3");
}
