// Numbers, choices and kept items in the menu file: the value table's lines and bytes, the
// reader bringing them back, files without them as they always were, and what a reader that
// knows nothing of values makes of a file with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "menufile/value_table.h"
#include "model/menu_styles.h"
#include "strtools/text_view.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/settings_example.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;
using Model::TMenuDialect;

namespace {

std::string SettingsText(TMenuDialect Dialect) {
  Model::TMenuDocument document;
  BuildSettingsExample(document);
  document.Options.Dialect = Dialect;
  return BuildMenuText(document);
}

struct TItemState {
  std::string Caption;
  Model::TItemValue Value;
  bool Kept;
  bool operator==(const TItemState& Other) const {
    return Caption == Other.Caption && Value == Other.Value && Kept == Other.Kept;
  }
};

std::vector<TItemState> ItemStates(const Model::TMenuTree& Tree) {
  std::vector<TItemState> states;
  for (const Model::TMenuTreeNode* n = Tree.Root()->NextInPreOrder(); n; n = n->NextInPreOrder()) {
    states.push_back({n->Caption(), n->Value(), n->Kept()});
  }
  return states;
}

}  // namespace

// The settings example's files, checked by hand: the value table's defines, the engine's
// hook, the callbacks, MenuValue's records in MenuID order (the kept check, the unkept Volume,
// the kept numbers and choice, both radio items of the kept group) with their RAM offsets
// behind the three bytes of the edit and the layout number, and the texts.
TEST(ValueFile, WritesTheSettingsExampleAsItsFixtures) {
  EXPECT_EQ(SettingsText(TMenuDialect::Flash), Fixture("settings_example.h"));
  EXPECT_EQ(SettingsText(TMenuDialect::StandardC), Fixture("settings_example_c.h"));
}

TEST(ValueFile, ReadingBringsBackEveryValueAndMarkAndWritesTheSameBytes) {
  Model::TMenuDocument document;
  BuildSettingsExample(document);
  for (const char* fixture : {"settings_example.h", "settings_example_c.h"}) {
    const std::string text = Fixture(fixture);
    TParsedMenu parsed = ParseMenuText(text, 16);
    EXPECT_TRUE(parsed.Skipped.empty()) << fixture;
    std::vector<TItemState> expected = ItemStates(document.Tree);
    // Fast is written as kept with its group; the tree keeps only what was marked.
    EXPECT_EQ(ItemStates(*parsed.Tree), expected) << fixture;
    EXPECT_EQ(MenuText(*parsed.Tree, parsed.CaptionWidth, parsed.Dialect), text) << fixture;
  }
}

TEST(ValueFile, AMenuWithoutValuesOrKeptMarksHasNoValueTable) {
  Model::TMenuDocument document;
  BuildWorkedExampleDocument(document);
  // Kept means nothing on a plain item, nor on a submenu.
  Model::TMenuTreeNode* file = document.Tree.Root()->Child(0);
  document.Tree.SetKept(file, true);
  document.Tree.SetKept(file->Child(0), true);
  EXPECT_EQ(MenuText(document.Tree, 8), Fixture("worked_example.h"));
  EXPECT_TRUE(TValueTable(TTableImage(document)).Empty());
  // A kept check item is enough for a table.
  document.Tree.SetKept(document.Tree.Root()->Child(1), true);
  const TValueTable table{TTableImage(document)};
  ASSERT_EQ(table.Records().size(), 1u);
  EXPECT_EQ(table.Records()[0].Kind, TValueRecord::Mark);
  EXPECT_EQ(table.ImageBytes(), 5);  // layout number, the mark, checksum
  EXPECT_EQ(table.RamBytes(), 8);
}

// The reader before values looked at lines holding "/*MENU" or "/*OPTION" in any letter case,
// and nothing else: no line the value table adds may hold either, whatever its texts say.
TEST(ValueFile, AReaderThatKnowsNothingOfValuesReadsTheSameRows) {
  Model::TMenuDocument document;
  BuildSettingsExample(document);
  Model::TMenuTreeNode* language = document.Tree.Root()->Child(0)->Child(2);
  Model::TItemValue hostile = language->Value();
  hostile.Choices.push_back("/*menu  ST:2, PD:00, ID:01*/ \"x\"");
  hostile.Choices.push_back("/*OPTION CPL:3*/");
  document.Tree.SetValue(language, hostile);
  for (const TMenuDialect dialect : {TMenuDialect::Flash, TMenuDialect::StandardC}) {
    document.Options.Dialect = dialect;
    const std::string text = BuildMenuText(document);
    const std::vector<std::string> lines = SplitCrLf(text);
    const auto tableStart = std::find_if(lines.begin(), lines.end(), [](const std::string& L) {
      return L.rfind("#define MENU_VALUE_COUNT", 0) == 0;
    });
    ASSERT_NE(tableStart, lines.end());
    for (auto line = tableStart; line != lines.end(); ++line) {
      EXPECT_FALSE(StrTools::View::Contains(*line, "/*MENU")) << *line;
      EXPECT_FALSE(StrTools::View::Contains(*line, "/*OPTION")) << *line;
    }
    // Without its value lines the file reads as the same rows, none of them skipped.
    std::string blind = text;
    for (size_t at = blind.find("/*VALUE "); at != std::string::npos;
         at = blind.find("/*VALUE ", at)) {
      blind.replace(at, 8, "/*XALUE ");
    }
    TParsedMenu parsed = ParseMenuText(blind, 16);
    EXPECT_TRUE(parsed.Skipped.empty());
    ASSERT_EQ(parsed.Tree->Count(), document.Tree.Count());
    std::vector<TItemState> plain = ItemStates(document.Tree);
    for (TItemState& state : plain) state = {state.Caption, {}, false};
    EXPECT_EQ(ItemStates(*parsed.Tree), plain);
    // And with them, everything comes back, the hostile captions too.
    TParsedMenu full = ParseMenuText(text, 16);
    EXPECT_EQ(full.Tree->Root()->Child(0)->Child(2)->Value(), hostile);
    EXPECT_EQ(MenuText(*full.Tree, 16, dialect), text);
  }
}

TEST(ValueFile, RecordBytesAreWhatTheEngineReads) {
  Model::TMenuTree tree;
  tree.AddRootNode();
  Model::TMenuTreeNode* temp = tree.AddChild(tree.Root(), "Temp");
  tree.SetStyle(temp, Model::MENU_TEXT);
  tree.SetValue(temp, Model::NumberValue(-200, 500, 5, 200, 1,
                                         "\xB0"
                                         "C"));
  const TValueTable table{TTableImage(tree, 8)};
  ASSERT_FALSE(table.Empty());
  EXPECT_EQ(table.ImageBytes(), 0);
  EXPECT_EQ(table.RamBytes(), 5);  // the edit, then the value
  const std::string expected = {   // head: layout number, no image
                                static_cast<char>(table.LayoutNumber() & 0xFF),
                                static_cast<char>(table.LayoutNumber() >> 8), 0,
                                // MenuID 1, 1 decimal, RAM offset 3, minimum -200, range 700,
                                // step 5, default 400 above the minimum, text at 16
                                1, 1, 3, '\x38', '\xFF', '\xBC', 2, 5, 0, '\x90', 1, 16, 0,
                                // the unit
                                '\xB0', 'C', 0};
  EXPECT_EQ(table.Bytes(), expected);
}

TEST(ValueFile, TheLayoutNumberFollowsTheKeptLayoutAlone) {
  const auto layoutOf = [](const std::function<void(Model::TMenuDocument&)>& Change) {
    Model::TMenuDocument document;
    BuildSettingsExample(document);
    Change(document);
    return TValueTable(TTableImage(document)).LayoutNumber();
  };
  const auto settings = [](Model::TMenuDocument& D) { return D.Tree.Root()->Child(0); };
  const unsigned base = layoutOf([](Model::TMenuDocument&) {});
  struct TCase {
    const char* name;
    std::function<void(Model::TMenuDocument&)> change;
    bool changesLayout;
  };
  const auto numberChange = [settings](auto Edit) {
    return [settings, Edit](Model::TMenuDocument& D) {
      Model::TMenuTreeNode* temp = settings(D)->Child(1);
      Model::TItemValue value = temp->Value();
      Edit(value);
      D.Tree.SetValue(temp, value);
    };
  };
  const std::vector<TCase> cases = {
      {"a wider range", numberChange([](Model::TItemValue& V) { V.Maximum = 600; }), true},
      {"another minimum", numberChange([](Model::TItemValue& V) { V.Minimum = -100; }), true},
      {"more decimals", numberChange([](Model::TItemValue& V) { V.Decimals = 2; }), true},
      {"a number no longer kept",
       [settings](Model::TMenuDocument& D) { D.Tree.SetKept(settings(D)->Child(0), false); }, true},
      {"a check no longer kept",
       [](Model::TMenuDocument& D) { D.Tree.SetKept(D.Tree.Root()->Child(1), false); }, true},
      {"a kept number kept too",
       [](Model::TMenuDocument& D) { D.Tree.SetKept(D.Tree.Root()->Child(3), true); }, true},
      {"kept items in another order",
       [settings](Model::TMenuDocument& D) {
         D.Tree.MoveTo(settings(D)->Child(2), settings(D), 0);
       },
       true},
      // Both radio items are marks of one byte: only their names tell that Slow's byte is
      // now Fast's.
      {"two kept items alike trading places",
       [](Model::TMenuDocument& D) {
         Model::TMenuTreeNode* speed = D.Tree.Root()->Child(2);
         D.Tree.MoveTo(speed->Child(1), speed, 0);
       },
       true},
      {"a kept item's define renamed",
       [settings](Model::TMenuDocument& D) { D.Tree.SetDefine(settings(D)->Child(0), "light"); },
       true},
      {"a kept item's define in other letter case",
       [settings](Model::TMenuDocument& D) {
         D.Tree.SetDefine(settings(D)->Child(0), "BackLight");
       },
       false},
      {"another default", numberChange([](Model::TItemValue& V) { V.Default = 0; }), false},
      {"another step", numberChange([](Model::TItemValue& V) { V.Step = 10; }), false},
      {"another unit", numberChange([](Model::TItemValue& V) { V.Unit = "F"; }), false},
      {"another caption",
       [settings](Model::TMenuDocument& D) { D.Tree.SetCaption(settings(D)->Child(1), "T"); },
       false},
      {"an unkept number's range",
       [](Model::TMenuDocument& D) {
         Model::TItemValue value = D.Tree.Root()->Child(3)->Value();
         value.Maximum = 200;
         D.Tree.SetValue(D.Tree.Root()->Child(3), value);
       },
       false},
  };
  for (const TCase& c : cases) {
    const unsigned layout = layoutOf(c.change);
    EXPECT_EQ(layout != base, c.changesLayout) << c.name;
    EXPECT_NE(layout, 0u) << c.name;
    EXPECT_NE(layout, 0xFFFFu) << c.name;
  }
  // An item without a define is named by its caption.
  const auto withoutDefine = [settings](const char* Caption) {
    return [settings, Caption](Model::TMenuDocument& D) {
      D.Tree.SetDefine(settings(D)->Child(0), "");
      D.Tree.SetCaption(settings(D)->Child(0), Caption);
    };
  };
  EXPECT_NE(layoutOf(withoutDefine("Backlight")), layoutOf(withoutDefine("Light")));
}

// A value line that does not read stops the import with the reason and its line, as a row
// does; a value naming a row the menu lacks is skipped with a word.
TEST(ValueFile, HostileValueLinesAreRefusedWithTheirLine) {
  const std::string text = Fixture("settings_example.h");
  const std::string line =
      "/*VALUE ID:06, NUMBER, MIN:0, MAX:10, STEP:1, DEFAULT:5, DECIMALS:0, UNIT:\"\", KEPT*/";
  const size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos);
  const int lineNumber =
      static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
  struct TCase {
    std::string comment;
    std::string message;
  };
  std::string manyChoices = "/*VALUE ID:06, CHOICE, DEFAULT:0, CHOICES:\"a\"";
  for (int i = 0; i < 300; ++i) manyChoices += ",\"c\"";
  manyChoices += "*/";
  const std::vector<TCase> cases = {
      {"/*VALUE ID:06, NUMBER, MIN:q, MAX:10*/", "'q' is not a valid integer value"},
      {"/*VALUE ID:06, NUMBER, MIN:99999999999*/", "is not a valid integer value"},
      {"/*VALUE ID:06, DIAL, KEPT*/", "'DIAL' is not a kind of value."},
      {"/*VALUE ID:06*/", "A value's comment begins with ID: and its kind."},
      {"/*VALUE ID:06, NUMBER, UNIT:C*/", "between double quotes"},
      {"/*VALUE ID:06, NUMBER, COLOUR:3*/", "'COLOUR:3' is no part of a value's comment."},
      {"/*VALUE ID:06, NUMBER, UNIT:\"open", "A value's comment is not closed."},
      {manyChoices, "A choice offers at most 255 captions."},
      {"/*VALUE ID:06, NUMBER, UNIT:\"" + std::string(70000, 'x') + "\"*/", "65536"},
  };
  for (const TCase& c : cases) {
    std::string hostile = text;
    hostile.replace(at, line.size(), c.comment);
    try {
      ParseMenuText(hostile, 16);
      ADD_FAILURE() << c.comment.substr(0, 60) << " was read";
    } catch (const EMenuFileError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what.substr(0, 200);
      EXPECT_NE(what.find("Line " + std::to_string(lineNumber) + " of the file."),
                std::string::npos)
          << what.substr(0, 200);
    }
  }
  std::string beyond = text;
  beyond.replace(at, line.size(), "/*VALUE ID:77, CHECK, KEPT*/");
  const TParsedMenu parsed = ParseMenuText(beyond, 16);
  ASSERT_EQ(parsed.Skipped.size(), 1u);
  EXPECT_EQ(parsed.Skipped[0].Line, lineNumber);
  EXPECT_EQ(parsed.Skipped[0].Reason, "Its value names MenuID 77, but the menu has 10 rows.");
}

TEST(ValueFile, ExportNamesValuesTheDeviceCannotSet) {
  struct TCase {
    Model::TItemValue value;
    int32_t style;
    std::string reason;  // empty: none
  };
  const std::vector<TCase> cases = {
      {Model::NumberValue(0, 10, 1, 5), Model::MENU_TEXT, ""},
      {Model::NumberValue(10, 0, 1, 5), Model::MENU_TEXT, "its minimum is above its maximum"},
      {Model::NumberValue(0, 10, 0, 5), Model::MENU_TEXT, "its step must be 1 or more"},
      {Model::NumberValue(0, 10, 3, 3), Model::MENU_TEXT, "its step does not divide the range"},
      {Model::NumberValue(0, 10, 1, 11), Model::MENU_TEXT, "its default lies outside its range"},
      {Model::NumberValue(0, 10, 2, 3), Model::MENU_TEXT, "not a step away from its minimum"},
      {Model::NumberValue(0, 40000, 1, 5), Model::MENU_TEXT, "within -32768 and 32767"},
      {Model::NumberValue(0, 10, 1, 5, 5), Model::MENU_TEXT, "0 to 4 decimals"},
      {Model::ChoiceValue({}), Model::MENU_TEXT, "at least one caption"},
      {Model::ChoiceValue({"a", "b"}, 2), Model::MENU_TEXT, "its default is none of its captions"},
      {Model::ChoiceValue({std::string("a\0b", 3)}), Model::MENU_TEXT, "holds a 0 byte"},
      {Model::NumberValue(0, 10, 1, 5), Model::MENU_CHECK,
       "only a MENU_TEXT item shows, but it is written as MENU_CHECK"},
  };
  for (const TCase& c : cases) {
    Model::TMenuTree tree;
    tree.AddRootNode();
    Model::TMenuTreeNode* item = tree.AddChild(tree.Root(), "Item");
    tree.SetStyle(item, c.style);
    tree.SetValue(item, c.value);
    const auto problems = ExportProblems(tree, 8);
    std::string reasons;
    for (const TExportProblem& problem : problems) {
      for (const std::string& reason : problem.Reasons) reasons += reason + "\n";
    }
    if (c.reason.empty()) {
      EXPECT_EQ(reasons, "");
    } else {
      EXPECT_NE(reasons.find(c.reason), std::string::npos) << c.reason << " in " << reasons;
    }
  }
}
