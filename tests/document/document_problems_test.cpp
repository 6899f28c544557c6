#include "document/document_problems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "document/menu_export.h"
#include "menufile/export_check.h"
#include "menufile/menu_file_error.h"
#include "model/caption_text.h"
#include "model/item_label.h"
#include "model/menu_styles.h"
#include "strtools/hex_digits.h"
#include "tests/support/test_support.h"

using Document::TProblem;
using Document::TProblemKind;
using Document::TSeverity;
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
  EXPECT_THAT(Document::ListProblems(document), ::testing::IsEmpty());
}

TEST(ListProblems, AnEmptyRadioMenuBesideRadioMenusWithItemsIsAnError) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  AddEmptyRadioMenu(document);
  const std::vector<TProblem> problems = Document::ListProblems(document);
  ASSERT_TRUE(Document::HasErrors(problems));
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
    Document::Export(document, target);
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
  EXPECT_THAT(Document::ListProblems(document), ::testing::IsEmpty());
  EXPECT_NO_THROW(Document::Export(document, target));
}

TEST(ListProblems, ErrorsComeFirstThenWarningsEachInPreOrder) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Model::TMenuTree& tree = document.Tree;
  // Errors on Exit and File (a shared name), warnings on Sound and File (cut captions).
  tree.SetDefine(Item(document, kExit), "file");
  tree.SetCaption(Item(document, kSound), "Sound level");
  tree.SetCaption(Item(document, kFile), "File menu");
  const std::vector<TProblem> problems = Document::ListProblems(document);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].Severity, TSeverity::Error);
  EXPECT_EQ(problems[0].Node, Item(document, kFile));
  EXPECT_EQ(problems[1].Severity, TSeverity::Error);
  EXPECT_EQ(problems[1].Node, Item(document, kExit));
  EXPECT_EQ(problems[2].Severity, TSeverity::Warning);
  EXPECT_EQ(problems[2].Node, Item(document, kFile));
  EXPECT_EQ(problems[2].Text,
            "\"File menu\" (MenuID 1): its caption is 9 characters, but the caption width is 8: "
            "Export cuts it to \"File men\".");
  EXPECT_EQ(problems[3].Node, Item(document, kSound));
  EXPECT_EQ(Document::ErrorCount(problems), 2u);

  // Warnings alone do not stop Export.
  tree.SetDefine(Item(document, kExit), "exit");
  const std::vector<TProblem> warnings = Document::ListProblems(document);
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_FALSE(Document::HasErrors(warnings));
  EXPECT_NO_THROW(Document::ExportedText(document));
}

TEST(ListProblems, AWidthTooLargeForAnyTableIsOneErrorAndMakesNoTables) {
  // The tables of these widths would take gigabytes: the list must come from the figures
  // alone. (quintrel-cli's test runs the same under a small address-space limit.)
  for (const int32_t width : {32766, 100000, 2000000000, 2147483647}) {
    Model::TMenuDocument document;
    MenuFileTest::BuildWorkedExampleDocument(document);
    document.Options.CaptionWidth = width;
    const std::vector<TProblem> problems = Document::ListProblems(document);
    ASSERT_EQ(problems.size(), 1u) << width;
    EXPECT_EQ(problems[0].Severity, TSeverity::Error);
    EXPECT_EQ(problems[0].Node, nullptr);
    EXPECT_THAT(problems[0].Text, HasSubstr("its Menu table takes")) << width;

    // Without a row the table is MENU_END alone, and still no device can show the width.
    Model::TMenuDocument rootOnly;
    rootOnly.Options.CaptionWidth = width;
    const std::vector<TProblem> alone = Document::ListProblems(rootOnly);
    ASSERT_EQ(alone.size(), 1u) << width;
    EXPECT_THAT(alone[0].Text, HasSubstr("leaves no room for one row")) << width;
  }
}

TEST(ListProblems, ErrorsOfTheWholeMenuComeBeforeThoseOfItems) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  document.Options.CaptionWidth = -2;
  document.Tree.SetDefine(Item(document, kMode), "bad name");
  const std::vector<TProblem> problems = Document::ListProblems(document);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].Node, nullptr);
  EXPECT_EQ(problems[0].Label, "The menu");
  EXPECT_EQ(problems[0].Text, "The menu: " + problems[0].Detail);
  EXPECT_EQ(problems[1].Node, Item(document, kMode));
}

// Every problem of every kind is listed at once: a define two items write does not hide the
// device's fault of an empty radio menu beside radio menus with items, nor the other way.
TEST(ListProblems, CompileErrorsAndDeviceFaultsAreListedTogether) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  AddEmptyRadioMenu(document);
  document.Tree.SetDefine(Item(document, kSound), "exit");
  const Model::TMenuTreeNode* empty = document.Tree.Root()->Child(3);
  const std::vector<TProblem> problems = Document::ListProblems(document);
  const auto listed = [&problems](const Model::TMenuTreeNode* Node, TProblemKind Kind,
                                  const std::string& Part) {
    return std::any_of(problems.begin(), problems.end(), [&](const TProblem& P) {
      return P.Node == Node && P.Kind == Kind && P.Severity == TSeverity::Error &&
             P.Detail.find(Part) != std::string::npos;
    });
  };
  EXPECT_TRUE(listed(Item(document, kExit), TProblemKind::Compile, "writes the name MN_EXIT"));
  EXPECT_TRUE(listed(Item(document, kSound), TProblemKind::Compile, "writes the name MN_EXIT"));
  EXPECT_TRUE(listed(empty, TProblemKind::DeviceFault, "this radio menu has no items"));
  EXPECT_TRUE(listed(nullptr, TProblemKind::DeviceFault, "the tables cannot say which have items"));
  // The refusal opens with what keeps the header from compiling, and lists the faults too.
  const std::string refusal = Document::RefusalMessage(problems);
  EXPECT_THAT(refusal, ::testing::StartsWith(std::string(MenuFile::kCompileRefusal)));
  EXPECT_THAT(refusal, HasSubstr("this radio menu has no items"));
}

// Counts cut to one byte make tables the device would misread: their faults would only echo
// the compile error, so none are looked for.
TEST(ListProblems, CountsBeyondOneByteAreOneErrorWithoutEchoes) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  AddEmptyRadioMenu(document);
  for (int i = 0; i < 256; ++i) document.Tree.AddChild(Item(document, kSound), "x");
  for (const TProblem& problem : Document::ListProblems(document)) {
    EXPECT_THAT(problem.Detail, ::testing::Not(HasSubstr("device tables"))) << problem.Text;
    EXPECT_EQ(problem.Kind, TProblemKind::Compile) << problem.Text;
  }
}

// Each problem carries what it keeps from working, and its severity follows from that.
TEST(ListProblems, EachProblemCarriesItsKind) {
  const struct {
    const char* name;
    void (*make)(Model::TMenuDocument&);
    std::vector<TProblemKind> kinds;  // of the list, in its order
  } cases[] = {
      {"a define two items write",
       [](Model::TMenuDocument& D) { D.Tree.SetDefine(Item(D, kSound), "exit"); },
       {TProblemKind::Compile, TProblemKind::Compile}},
      {"a width of zero",
       [](Model::TMenuDocument& D) { D.Options.CaptionWidth = 0; },
       {TProblemKind::Compile}},
      {"an empty radio menu beside radio menus with items",
       AddEmptyRadioMenu,
       {TProblemKind::DeviceFault, TProblemKind::DeviceFault}},
      {"a caption Export cuts",
       [](Model::TMenuDocument& D) { D.Tree.SetCaption(Item(D, kSound), "Sound level"); },
       {TProblemKind::Cut}},
      {"a width the display a project drives cuts",
       [](Model::TMenuDocument& D) { D.Options.CaptionWidth = 16; },
       {TProblemKind::Cut}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model::TMenuDocument document;
    MenuFileTest::BuildWorkedExampleDocument(document);
    c.make(document);
    std::vector<TProblemKind> kinds;
    for (const TProblem& problem : Document::ListProblems(document)) {
      kinds.push_back(problem.Kind);
      EXPECT_EQ(problem.Severity, Document::SeverityOf(problem.Kind)) << problem.Text;
    }
    EXPECT_EQ(kinds, c.kinds);
  }
}

// The refusal's opening follows the kinds of the errors, whatever their sentences say.
TEST(ListProblems, TheRefusalOpensByTheKindsOfTheErrors) {
  const auto problem = [](TProblemKind Kind, const std::string& Detail) {
    return TProblem{Document::SeverityOf(Kind), Kind, nullptr, "The menu", Detail, Detail};
  };
  const std::string compile(MenuFile::kCompileRefusal);
  const std::string device =
      "Export refused: firmware could not use the tables this menu would write.";
  const struct {
    std::vector<TProblem> problems;
    const std::string& opening;
  } cases[] = {
      {{problem(TProblemKind::DeviceFault, "its define says nothing of the device")}, device},
      {{problem(TProblemKind::Compile, "the device tables: a sentence like a fault's")}, compile},
      {{problem(TProblemKind::DeviceFault, "a fault"), problem(TProblemKind::Compile, "an error"),
        problem(TProblemKind::Cut, "a cut")},
       compile},
      {{problem(TProblemKind::DeviceFault, "a fault"), problem(TProblemKind::Cut, "a cut")},
       device},
  };
  for (const auto& c : cases) {
    const std::string refusal = Document::RefusalMessage(c.problems);
    EXPECT_THAT(refusal, ::testing::StartsWith(c.opening + "\n")) << refusal;
  }
}

TEST(ListProblems, AWidthOfZeroIsAnErrorAndCutsNothing) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  document.Options.CaptionWidth = 0;
  const std::vector<TProblem> problems = Document::ListProblems(document);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Severity, TSeverity::Error);
  EXPECT_EQ(problems[0].Text,
            "The menu: its caption width is 0, so no caption can be shown: the width must be 1 "
            "or more.");
  EXPECT_THROW(Document::ExportedText(document), MenuFile::EMenuFileError);
  document.Options.CaptionWidth = 1;
  EXPECT_FALSE(Document::HasErrors(Document::ListProblems(document)));
}

// Messages name an item by the text its display shows (UTF-8, a byte without a known
// character escaped) and by the MenuID of its row, as the header's row comment writes it.
TEST(ListProblems, ItemsAreNamedByTheirShownCaptionAndMenuId) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  document.Options.Charset = Model::TCharset::HD44780A00;
  document.Options.CaptionWidth = 16;
  const Model::TEncodedCaption greeting =
      Model::EncodeCaptionUtf8("Men\u00FC 20", Model::TCharset::HD44780A00);
  ASSERT_TRUE(greeting.Complete());
  char unshown = 0;
  for (int code = 0x10; code < 0x100 && unshown == 0; ++code) {
    if (!Model::ShowsKnownCharacter(static_cast<unsigned char>(code),
                                    Model::TCharset::HD44780A00)) {
      unshown = static_cast<char>(code);
    }
  }
  ASSERT_NE(unshown, 0);
  // Exit (pre-order 3) is MenuID 5; Mode (pre-order 5) is MenuID 3.
  document.Tree.SetCaption(Item(document, kExit), greeting.Bytes);
  document.Tree.SetCaption(Item(document, kMode), std::string("a") + unshown + "\\b");
  document.Tree.SetDefine(Item(document, kMode), "exit");
  const std::vector<TProblem> problems = Document::ListProblems(document);
  // The two items' errors, then the menu's warning: a width of 16 and no Display.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[2].Severity, TSeverity::Warning);
  EXPECT_EQ(problems[2].Node, nullptr);
  // A00 shows 0x5C as the yen sign.
  const std::string escaped = "\"a\\x" +
                              StrTools::HexByte(static_cast<unsigned char>(unshown)).substr(2) +
                              "\u00A5b\" (MenuID 3)";
  EXPECT_EQ(problems[0].Node, Item(document, kExit));
  EXPECT_EQ(problems[0].Text,
            "\"Men\u00FC 20\" (MenuID 5): its define writes the "
            "name MN_EXIT, as does " +
                escaped + ".");
  EXPECT_EQ(problems[1].Label.substr(0, escaped.size()), escaped);
  EXPECT_THAT(problems[1].Text, HasSubstr("as does \"Men\u00FC 20\" (MenuID 5)"));
}

namespace {

// The texts of a list, to compare a list kept current with one made afresh.
std::vector<std::string> Texts(const std::vector<TProblem>& Problems) {
  std::vector<std::string> texts;
  for (const TProblem& problem : Problems) {
    texts.push_back((problem.Severity == TSeverity::Error ? "E " : "W ") + problem.Text);
  }
  return texts;
}

struct TObserver : Document::TProblemsObserver {
  int Changes = 0, Stales = 0;
  std::vector<const Model::TMenuTreeNode*> Items;
  void ListChanged(const std::vector<const Model::TMenuTreeNode*>& Changed, bool) override {
    ++Changes;
    Items = Changed;
  }
  void ListStale() override { ++Stales; }
};

}  // namespace

// A keystroke into a caption is re-checked at once, without reading the menu again: the cut
// the list quotes is the one Export would make now.
TEST(DocumentProblems, ACaptionKeystrokeKeepsTheListTrue) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Document::TDocumentProblems problems(document);
  TObserver observer;
  problems.SetObserver(&observer);
  const int refreshes = problems.Refreshes();
  Model::TMenuTreeNode* sound = Item(document, kSound);
  document.Tree.SetCaption(sound, "Sound lev");
  ASSERT_EQ(problems.List().size(), 1u);
  EXPECT_THAT(problems.List()[0].Detail, HasSubstr("its caption is 9 characters"));
  EXPECT_EQ(observer.Items, std::vector<const Model::TMenuTreeNode*>{sound});
  document.Tree.SetCaption(sound, "Sound level high");
  ASSERT_EQ(problems.List().size(), 1u);
  EXPECT_EQ(problems.List()[0].Text,
            "\"Sound level high\" (MenuID 2): its caption is 16 characters, but the caption width "
            "is 8: Export cuts it to \"Sound le\".");
  EXPECT_EQ(problems.FieldProblems(sound, Document::TField::Caption).Warning,
            problems.List()[0].Detail);
  document.Tree.SetCaption(sound, "Sound");
  EXPECT_THAT(problems.List(), ::testing::IsEmpty());
  EXPECT_EQ(problems.WorstOf(sound), nullptr);
  EXPECT_FALSE(problems.Stale());
  EXPECT_EQ(problems.Refreshes(), refreshes);
  EXPECT_EQ(observer.Stales, 0);
  problems.SetObserver(nullptr);
}

// Edits of captions and defines are followed piece by piece, other edits by a Refresh; after
// every edit the list is the one made afresh.
TEST(DocumentProblems, AListKeptCurrentIsTheListMadeAfresh) {
  const std::vector<std::string> defines = {"", "a", "A ", "b", "c d", "file", "exit"};
  const std::vector<std::string> captions = {"", "Short", "A caption too long", "x"};
  const std::vector<int32_t> styles = {Model::MENU_TEXT, Model::MENU_RADIOMENU, Model::MENU_RADIO,
                                       Model::MENU_CHECK};
  std::mt19937 engine(7);
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Document::TDocumentProblems problems(document);
  Model::TMenuTree& tree = document.Tree;
  for (int step = 0; step < 300; ++step) {
    const int count = tree.Count();
    Model::TMenuTreeNode* node =
        tree.NodeAtAbsoluteIndex(1 + static_cast<int>(engine() % static_cast<unsigned>(count - 1)));
    switch (engine() % 6) {
      case 0:
      case 1:
        tree.SetCaption(node, captions[engine() % captions.size()]);
        break;
      case 2:
      case 3:
        tree.SetDefine(node, defines[engine() % defines.size()]);
        break;
      case 4:
        tree.SetStyle(node, styles[engine() % styles.size()]);
        break;
      default:
        if (count < 20) {
          tree.AddChild(node, captions[engine() % captions.size()]);
        } else {
          tree.Detach(node);
        }
    }
    const std::vector<std::string> fresh = Texts(Document::ListProblems(document));
    if (!problems.Stale()) {
      ASSERT_EQ(Texts(problems.List()), fresh) << "step " << step;
    }
    problems.Refresh();
    ASSERT_EQ(Texts(problems.List()), fresh) << "step " << step;
  }
}

// While Display is not set, a width the common 16x2 module cannot show is a warning of the
// menu, after the items' errors; it follows each change of the options, and a set Display
// has its own error instead.
TEST(DocumentProblems, AWidthTheProjectsDisplayCutsIsAWarningOfTheMenu) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  Document::TDocumentProblems problems(document);
  EXPECT_THAT(problems.List(), ::testing::IsEmpty());
  Model::TMenuOptions options = document.Options;
  options.CaptionWidth = 16;
  document.SetOptions(options);
  problems.Refresh();
  ASSERT_EQ(problems.List().size(), 1u);
  EXPECT_EQ(problems.List()[0].Severity, TSeverity::Warning);
  EXPECT_EQ(problems.List()[0].Node, nullptr);
  EXPECT_EQ(problems.List()[0].Text,
            "The menu: a caption width of 16 needs 18 columns, but the 16x2 display a project "
            "drives while Display is not set shows 14; it needs a 20x4 display, or a caption "
            "width of 14");
  EXPECT_FALSE(problems.HasErrors());
  options.Display = {16, 2};
  document.SetOptions(options);
  problems.Refresh();
  ASSERT_EQ(problems.List().size(), 1u);
  EXPECT_EQ(problems.List()[0].Severity, TSeverity::Error);
  options.Display = {20, 4};
  document.SetOptions(options);
  problems.Refresh();
  EXPECT_THAT(problems.List(), ::testing::IsEmpty());
  options.Display = {};
  options.CaptionWidth = 14;
  document.SetOptions(options);
  problems.Refresh();
  EXPECT_THAT(problems.List(), ::testing::IsEmpty());
}
