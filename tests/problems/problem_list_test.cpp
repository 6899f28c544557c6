#include "problems/problem_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "menufile/menu_file_error.h"
#include "model/menu_styles.h"
#include "problems/checked_export.h"
#include "tests/support/test_support.h"

using Problems::TProblem;
using Problems::TSeverity;
using ::testing::HasSubstr;

namespace {

// Absolute indices in the worked example.
constexpr int kFile = 1, kExit = 3, kSound = 4, kMode = 5;

Model::TMenuTreeNode* Item(Model::TMenuDocument& Document, int AbsoluteIndex) {
  return Document.Tree.NodeAtAbsoluteIndex(AbsoluteIndex);
}

// The worked example with a radio menu of no items after Mode, which has items: the radio
// menus' rows carry no pair number, so the device cannot tell which pair is whose.
void AddEmptyRadioMenu(Model::TMenuDocument& Document) {
  Model::TMenuTreeNode* empty = Document.Tree.AddChild(Document.Tree.Root(), "Empty");
  Document.Tree.SetStyle(empty, Model::MENU_RADIOMENU);
  Model::TMenuTreeNode* speed = Document.Tree.AddChild(Document.Tree.Root(), "Speed");
  Document.Tree.SetStyle(speed, Model::MENU_RADIOMENU);
  Document.Tree.SetStyle(Document.Tree.AddChild(speed, "Low"), Model::MENU_RADIO);
  Document.Tree.SetStyle(Document.Tree.AddChild(speed, "High"), Model::MENU_RADIO);
}

}  // namespace

TEST(ListProblems, TheWorkedExampleHasNone) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  EXPECT_THAT(Problems::ListProblems(document), ::testing::IsEmpty());
}

TEST(ListProblems, AnEmptyRadioMenuBesideRadioMenusWithItemsIsAnError) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  AddEmptyRadioMenu(document);
  const std::vector<TProblem> problems = Problems::ListProblems(document);
  ASSERT_TRUE(Problems::HasErrors(problems));
  EXPECT_EQ(problems.front().Severity, TSeverity::Error);
  EXPECT_THAT(problems.front().Text, HasSubstr("The device tables: "));
  EXPECT_THAT(problems.front().Text, HasSubstr("the tables cannot say which have items"));
  // The empty radio menu, which the bytes cannot point at, is named as the one to mend.
  const Model::TMenuTreeNode* empty = document.Tree.Root()->Child(3);
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [empty](const TProblem& P) {
    return P.Node == empty && P.Severity == TSeverity::Error &&
           P.Detail.find("this radio menu has no items") != std::string::npos;
  }));

  // Export refuses it and leaves the file it would have replaced as it was.
  MenuFileTest::TTempFolder folder;
  const std::string target = folder / "menu.h";
  MenuFileTest::WriteBytes(target, "before");
  try {
    Problems::Export(document, target);
    ADD_FAILURE() << "Export wrote a menu the device cannot use";
  } catch (const MenuFile::EMenuFileError& error) {
    EXPECT_THAT(error.what(), ::testing::StartsWith("Export refused: "));
    EXPECT_THAT(error.what(), HasSubstr("the tables cannot say which have items"));
    EXPECT_THAT(error.what(), ::testing::EndsWith("\nNothing was written."));
  }
  EXPECT_EQ(MenuFileTest::ReadBytes(target), "before");

  // With an item in it, the radio menu takes its pair in order and all is well again.
  ASSERT_EQ(empty->Caption(), "Empty");
  document.Tree.SetStyle(document.Tree.AddChild(document.Tree.Root()->Child(3), "Only"),
                         Model::MENU_RADIO);
  EXPECT_THAT(Problems::ListProblems(document), ::testing::IsEmpty());
  EXPECT_NO_THROW(Problems::Export(document, target));
}

TEST(ListProblems, ErrorsComeFirstThenWarningsEachInPreOrder) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Model::TMenuTree& tree = document.Tree;
  // Errors on Exit and File (a shared name), warnings on Sound and File (cut captions).
  tree.SetDefine(Item(document, kExit), "file");
  tree.SetCaption(Item(document, kSound), "Sound level");
  tree.SetCaption(Item(document, kFile), "File menu");
  const std::vector<TProblem> problems = Problems::ListProblems(document);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].Severity, TSeverity::Error);
  EXPECT_EQ(problems[0].Node, Item(document, kFile));
  EXPECT_EQ(problems[1].Severity, TSeverity::Error);
  EXPECT_EQ(problems[1].Node, Item(document, kExit));
  EXPECT_EQ(problems[2].Severity, TSeverity::Warning);
  EXPECT_EQ(problems[2].Node, Item(document, kFile));
  EXPECT_EQ(problems[2].Text,
            "\"File menu\" (ID 1): its caption is 9 characters, but the caption width is 8: "
            "Export cuts it to \"File men\".");
  EXPECT_EQ(problems[3].Node, Item(document, kSound));
  EXPECT_EQ(Problems::ErrorCount(problems), 2u);

  // Warnings alone do not stop Export.
  tree.SetDefine(Item(document, kExit), "exit");
  const std::vector<TProblem> warnings = Problems::ListProblems(document);
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_FALSE(Problems::HasErrors(warnings));
  EXPECT_NO_THROW(Problems::ExportedText(document));
}

TEST(ListProblems, AWidthTooLargeForAnyTableIsOneErrorAndMakesNoTables) {
  // The tables of these widths would take gigabytes: the list must come from the figures
  // alone. (quintrel-cli's test runs the same under a small address-space limit.)
  for (const int32_t width : {32766, 100000, 2000000000, 2147483647}) {
    Model::TMenuDocument document;
    MenuFileTest::BuildWorkedExampleDocument(document);
    document.Options.MaxCaptionLength = width;
    const std::vector<TProblem> problems = Problems::ListProblems(document);
    ASSERT_EQ(problems.size(), 1u) << width;
    EXPECT_EQ(problems[0].Severity, TSeverity::Error);
    EXPECT_EQ(problems[0].Node, nullptr);
    EXPECT_THAT(problems[0].Text, HasSubstr("its Menu table takes")) << width;

    // Without a row the table is MENU_END alone, and still no device can show the width.
    Model::TMenuDocument rootOnly;
    rootOnly.Options.MaxCaptionLength = width;
    const std::vector<TProblem> alone = Problems::ListProblems(rootOnly);
    ASSERT_EQ(alone.size(), 1u) << width;
    EXPECT_THAT(alone[0].Text, HasSubstr("leaves no room for one row")) << width;
  }
}

TEST(ListProblems, ErrorsOfTheWholeMenuComeBeforeThoseOfItems) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  document.Options.MaxCaptionLength = -2;
  document.Tree.SetDefine(Item(document, kMode), "bad name");
  const std::vector<TProblem> problems = Problems::ListProblems(document);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].Node, nullptr);
  EXPECT_EQ(problems[0].Text, problems[0].Detail);
  EXPECT_EQ(problems[1].Node, Item(document, kMode));
}
