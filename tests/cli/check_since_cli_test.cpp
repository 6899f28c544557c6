// check --since OLD NEW: what a device updated from OLD's firmware makes of the values it kept.
// The settings example keeps Sound (image byte 2), Backlight (3-4), Temp (5-6), Language (7),
// Slow (8) and Fast (9) behind the layout number; each case edits it and reads the lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "menufile/value_table.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/settings_example.h"

using ::testing::HasSubstr;

namespace {

using TEdit = std::function<void(Model::TMenuDocument&)>;

// The submenu whose children 0, 1 and 2 are Backlight, Temp and Language. The node belongs to D's
// tree, so an edit has to look it up in the document it is given.
Model::TMenuTreeNode* Settings(Model::TMenuDocument& D) { return D.Tree.Root()->Child(0); }
// The submenu with Slow at index 0 and Fast at index 1, until a case moves them.
Model::TMenuTreeNode* Speed(Model::TMenuDocument& D) { return D.Tree.Root()->Child(2); }

// Leaves the example as built, which makes the file the baseline of a comparison.
void NoEdit(Model::TMenuDocument&) {}

// Writes variants of one example and reads row numbers and layout numbers back from the written
// files. The expected messages are put together from these, so a test states which rows are
// reported without fixing their line numbers or the layout number itself.
class QuintrelCliCheckSince : public CliTest::TCliTest {
 protected:
  // The settings example with Edit made, written as Name in the folder.
  std::string Written(const std::string& Name, const TEdit& Edit) {
    // Built afresh on each call, so no edit carries over into the next file. Writing the same Name
    // again replaces the earlier file.
    Model::TMenuDocument document;
    MenuFileTest::BuildSettingsExample(document);
    // The display its rows fit, so that the check says nothing of the menu itself.
    document.Options.Display = {20, 4};
    Edit(document);
    const std::string path = folder / Name;
    MenuFileTest::WriteBytes(path, MenuFile::BuildMenuText(document));
    return path;
  }

  // The line of the row whose caption starts with Caption in the file at Path.
  static int RowLine(const std::string& Path, const std::string& Caption) {
    const std::string text = MenuFileTest::ReadBytes(Path);
    // The closing quote is left out of the search, so Caption may be just the beginning of the
    // row's caption, and the first match counts.
    const size_t at = text.find("*/ \"" + Caption);
    EXPECT_NE(at, std::string::npos) << Caption;
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  }

  // The layout number the file at Path defines, as it writes it ("0x1234").
  static std::string LayoutOf(const std::string& Path) {
    const std::string text = MenuFileTest::ReadBytes(Path);
    const std::string define = "#define MENU_KEPT_LAYOUT ";
    const size_t at = text.find(define);
    EXPECT_NE(at, std::string::npos);
    // Six characters are "0x" and four digits. EXPECT_NE does not end the function, so a missing
    // define still needs a value to return.
    return at == std::string::npos ? "" : text.substr(at + define.size(), 6);
  }
};

TEST_F(QuintrelCliCheckSince, TheSameLayoutIsANoteAndPasses) {
  const std::string old = Written("old.h", NoEdit);
  // A caption, a step, a default and a unit leave the kept bytes as they were.
  const std::string now = Written("new.h", [](Model::TMenuDocument& D) {
    D.Tree.SetCaption(Settings(D)->Child(1), "Temperature");
    Model::TItemValue temp = Settings(D)->Child(1)->Value();
    // Values are whole numbers scaled by the decimals: Temp has one, so 10 is a step of 1.0.
    temp.Step = 10;
    temp.Default = 0;
    temp.Unit = "K";
    D.Tree.SetValue(Settings(D)->Child(1), temp);
  });
  const auto result = Run({"check", "--since", old, now});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  // The whole output is compared, so any further line, such as a warning about Temp, would fail
  // the test.
  EXPECT_EQ(result.Stdout, now + ": note: the kept layout is " + old + "'s, layout number " +
                               LayoutOf(old) +
                               ": a device updated from it reads the values it kept\n");
  EXPECT_EQ(LayoutOf(now), LayoutOf(old));
  EXPECT_EQ(result.Stderr, "");
}

// Each change of the kept layout: a new layout number, told as a warning, then every kept
// item whose bytes mean something else, at its row.
TEST_F(QuintrelCliCheckSince, EveryKeptItemThatChangedIsNamedBesideTheNewNumber) {
  struct TCase {
    const char* Name;
    TEdit Edit;
    // The item lines, "NEW:<Caption>" or "OLD:<Caption>" for the line of that row in that file.
    std::vector<std::pair<std::string, std::string>> Lines;
  };
  // The item lines stand in the order the check prints them: the new file's kept items by their
  // place in the image, then those only the old file keeps. Volume takes two bytes at 3-4, so the
  // five items behind it move up by two. Dropping Language frees one byte, so Slow and Fast move
  // down by one, and Language itself comes last, at its row in the old file.
  const std::vector<TCase> cases = {
      {"a wider range",
       [](Model::TMenuDocument& D) {
         Model::TItemValue temp = Settings(D)->Child(1)->Value();
         // 600 is 60.0 at one decimal. The number still takes bytes 5-6, so nothing behind it
         // moves and Temp is the one item named.
         temp.Maximum = 600;
         D.Tree.SetValue(Settings(D)->Child(1), temp);
       },
       {{"NEW:Temp",
         "\"Temp\" (MenuID 7): kept as a number from -20.0 to 60.0, a number from -20.0 to 50.0 "
         "in OLD"}}},
      {"more decimals",
       [](Model::TMenuDocument& D) {
         Model::TItemValue temp = Settings(D)->Child(1)->Value();
         // The stored limits stay -200 and 500; only their reading changes, from -20.0 and 50.0 to
         // -2.00 and 5.00. A kept 215 would turn from 21.5 into 2.15, which is why this counts as
         // a changed layout although no byte moves.
         temp.Decimals = 2;
         D.Tree.SetValue(Settings(D)->Child(1), temp);
       },
       {{"NEW:Temp",
         "\"Temp\" (MenuID 7): kept as a number from -2.00 to 5.00, a number from -20.0 to 50.0 "
         "in OLD"}}},
      {"a number that became a choice",
       [](Model::TMenuDocument& D) {
         // A choice takes one byte where the number took two, so every kept item behind Backlight
         // moves down by one: Temp goes from bytes 5-6 to 4-5. Sound, in front of it, stays at
         // byte 2 and is not named.
         D.Tree.SetValue(Settings(D)->Child(0), Model::ChoiceValue({"Dim", "Bright"}));
       },
       {{"NEW:Backlight",
         "\"Backlight\" (MenuID 6): kept as a choice among 2 captions, a number from 0 to 10 in "
         "OLD"},
        {"NEW:Temp", "\"Temp\" (MenuID 7): kept in bytes 4-5 of the image, bytes 5-6 in OLD"},
        {"NEW:Language", "\"Language\" (MenuID 8): kept in byte 6 of the image, byte 7 in OLD"},
        {"NEW:Slow", "\"Slow\" (MenuID 9): kept in byte 7 of the image, byte 8 in OLD"},
        {"NEW:Fast", "\"Fast\" (MenuID 10): kept in byte 8 of the image, byte 9 in OLD"}}},
      {"an item kept before others",
       [](Model::TMenuDocument& D) { D.Tree.SetKept(D.Tree.Root()->Child(3), true); },
       {{"NEW:Volume", "\"Volume\" (MenuID 4): kept in bytes 3-4 of the image, not kept in OLD"},
        {"NEW:Backlight",
         "\"Backlight\" (MenuID 6): kept in bytes 5-6 of the image, bytes 3-4 in OLD"},
        {"NEW:Temp", "\"Temp\" (MenuID 7): kept in bytes 7-8 of the image, bytes 5-6 in OLD"},
        {"NEW:Language", "\"Language\" (MenuID 8): kept in byte 9 of the image, byte 7 in OLD"},
        {"NEW:Slow", "\"Slow\" (MenuID 9): kept in byte 10 of the image, byte 8 in OLD"},
        {"NEW:Fast", "\"Fast\" (MenuID 10): kept in byte 11 of the image, byte 9 in OLD"}}},
      {"an item no longer kept",
       [](Model::TMenuDocument& D) { D.Tree.SetKept(Settings(D)->Child(2), false); },
       {{"NEW:Slow", "\"Slow\" (MenuID 9): kept in byte 7 of the image, byte 8 in OLD"},
        {"NEW:Fast", "\"Fast\" (MenuID 10): kept in byte 8 of the image, byte 9 in OLD"},
        {"OLD:Language", "\"Language\" (MenuID 8): kept in byte 7 of the image, not kept in NEW"}}},
      // Two marks of one byte each trade places: alike in kind and size, told apart by name.
      {"two kept items alike trading places",
       [](Model::TMenuDocument& D) { D.Tree.MoveTo(Speed(D)->Child(1), Speed(D), 0); },
       {{"NEW:Fast", "\"Fast\" (MenuID 9): kept in byte 8 of the image, byte 9 in OLD"},
        {"NEW:Slow", "\"Slow\" (MenuID 10): kept in byte 9 of the image, byte 8 in OLD"}}},
  };
  for (const TCase& c : cases) {
    const std::string old = Written("old.h", NoEdit);
    const std::string now = Written("new.h", c.Edit);
    const auto result = Run({"check", "--since", old, now});
    // A changed layout under a new number is only a warning, so the check still passes.
    EXPECT_EQ(result.ExitCode, 0) << c.Name << "\n" << result.Stdout << result.Stderr;
    // With equal numbers the check would report an error in place of the warning expected below,
    // so the case would no longer test what it is for.
    ASSERT_NE(LayoutOf(now), LayoutOf(old)) << c.Name;
    std::string expected = now + ": warning: the kept layout changed, its number from " +
                           LayoutOf(old) + " in " + old + " to " + LayoutOf(now) +
                           ": a device updated from it ignores the values it kept and starts "
                           "each at its default\n";
    for (const auto& [where, message] : c.Lines) {
      // rfind with position 0 looks only at the start, so this asks whether the text begins with
      // "NEW:".
      const bool inNew = where.rfind("NEW:", 0) == 0;
      const std::string file = inNew ? now : old;
      std::string text = message;
      // OLD and NEW stand for paths that are not known until the files are written. A word is
      // replaced only where it ends the message: "not kept in NEW" ends in the new file's path
      // afterwards. A message without either word, or with one elsewhere, stays as it is.
      for (const auto& [name, path] : {std::pair{"OLD", old}, std::pair{"NEW", now}}) {
        const size_t at = text.rfind(name);
        if (at != std::string::npos && at + 3 == text.size()) text.replace(at, 3, path);
      }
      // substr(4) drops "NEW:" or "OLD:" and leaves the caption to look up in that same file.
      expected +=
          file + ":" + std::to_string(RowLine(file, where.substr(4))) + ": warning: " + text + "\n";
    }
    EXPECT_EQ(result.Stdout, expected) << c.Name;
  }
}

// A 16-bit number can come out the same for another layout: then the device would take the
// old bytes as the new layout's, and the check fails.
TEST_F(QuintrelCliCheckSince, AChangedLayoutUnderTheSameNumberIsAnError) {
  Model::TMenuDocument document;
  MenuFileTest::BuildSettingsExample(document);
  // The number to hit, taken from the unedited example in memory; the search below needs no files.
  const unsigned base = MenuFile::TValueTable(MenuFile::TTableImage(document)).LayoutNumber();
  Model::TMenuTreeNode* backlight = Settings(document)->Child(0);
  Model::TItemValue same;
  bool found = false;
  // Tries other ranges for Backlight until one gives the same layout number. The maximum starts at
  // 11, so no candidate equals the original 0 to 10, and both ends stay within a signed 16-bit
  // number. With 65536 possible numbers a match is likely after some tens of thousands of tries,
  // and the first minimum alone offers 32757 ranges. The test on found in both conditions ends
  // both loops at the first match.
  for (int32_t minimum = 0; minimum >= -32768 && !found; --minimum) {
    for (int32_t maximum = 11; maximum <= 32767 && !found; ++maximum) {
      Model::TItemValue value = Model::NumberValue(minimum, maximum, 1, minimum);
      // The default is the minimum, which keeps it inside every range tried.
      document.Tree.SetValue(backlight, value);
      if (MenuFile::TValueTable(MenuFile::TTableImage(document)).LayoutNumber() == base) {
        same = value;
        found = true;
      }
    }
  }
  // Without a match, same would still be an empty value and the rest would compare nothing useful.
  ASSERT_TRUE(found);
  const std::string old = Written("old.h", NoEdit);
  // Capturing by reference is enough, since Written runs the edit before it returns.
  const std::string now = Written(
      "new.h", [&same](Model::TMenuDocument& D) { D.Tree.SetValue(Settings(D)->Child(0), same); });
  // Confirms in the written files what the search found in memory.
  ASSERT_EQ(LayoutOf(now), LayoutOf(old));
  const auto result = Run({"check", "--since", old, now});
  // Unlike a new number, this fails the check: the device has no way to notice that the bytes
  // changed their meaning.
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout,
            now + ": error: the kept layout changed but its number " + LayoutOf(old) + " is " +
                old +
                "'s: a device updated from it would read these kept values from bytes "
                "that held others\n" +
                now + ":" + std::to_string(RowLine(now, "Backlight")) +
                ": error: \"Backlight\" (MenuID 6): kept as a number from " +
                std::to_string(same.Minimum) + " to " + std::to_string(same.Maximum) +
                ", a number from 0 to 10 in " + old + "\n");
}

TEST_F(QuintrelCliCheckSince, ChoicesInAnotherOrderAreAWarning) {
  const std::string old = Written("old.h", NoEdit);
  const std::string now = Written("new.h", [](Model::TMenuDocument& D) {
    // The first two captions trade places while their count stays three, so the item keeps its
    // size and the layout its number. A device that kept place 0 for English would now show
    // Deutsch. The literal is split after \xE7 because a hexadecimal escape takes in every
    // hexadecimal digit that follows, and the "a" of "ais" is one.
    D.Tree.SetValue(Settings(D)->Child(2), Model::ChoiceValue({"Deutsch", "English",
                                                               "Fran\xE7"
                                                               "ais"}));
  });
  const auto result = Run({"check", "--since", old, now});
  EXPECT_EQ(result.ExitCode, 0);
  // The note about the layout comes first and the warning for the row after it. The caption's
  // single byte E7 appears in the message as the UTF-8 pair C3 A7.
  EXPECT_EQ(result.Stdout,
            now + ": note: the kept layout is " + old + "'s, layout number " + LayoutOf(old) +
                ": a device updated from it reads the values it kept\n" + now + ":" +
                std::to_string(RowLine(now, "Language")) +
                ": warning: \"Language\" (MenuID 8): a kept choice is read by its place: "
                "\"English\", \"Deutsch\", \"Fran\xC3\xA7"
                "ais\" in " +
                old +
                " are now \"Deutsch\", \"English\", \"Fran\xC3\xA7"
                "ais\"\n");
}

TEST_F(QuintrelCliCheckSince, AFileThatKeepsNothingOnEitherSide) {
  const std::string plain = Copy("worked_example.h");
  const std::string settings = Written("settings.h", NoEdit);
  // The file after --since is the old one. Starting to keep values loses nothing, so this
  // direction gives a note, while the reverse below gives a warning; both pass.
  const auto fromPlain = Run({"check", "--since", plain, settings});
  EXPECT_EQ(fromPlain.ExitCode, 0);
  EXPECT_EQ(fromPlain.Stdout, settings + ": note: the kept layout is new, layout number " +
                                  LayoutOf(settings) + ", " + plain +
                                  " keeps nothing: a device updated from it starts each kept "
                                  "value at its default\n");
  const auto toPlain = Run({"check", "--since", settings, plain});
  EXPECT_EQ(toPlain.ExitCode, 0);
  // The six are Sound, Backlight, Temp, Language, Slow and Fast.
  EXPECT_EQ(toPlain.Stdout, plain + ": warning: this file keeps nothing, " + settings +
                                " kept 6 items under layout number " + LayoutOf(settings) +
                                ": a device updated from it no longer reads them\n");
  const auto neither = Run({"check", "--since", plain, plain});
  EXPECT_EQ(neither.ExitCode, 0);
  EXPECT_EQ(neither.Stdout, plain + ": note: neither " + plain + " nor this file keeps a value\n");
}

// The file's own problems come first, as a plain check prints them; an OLD that cannot be
// read ends the check before any file is checked.
TEST_F(QuintrelCliCheckSince, ProblemsComeFirstAndAnUnreadableOldStopsTheCheck) {
  const std::string old = Written("old.h", NoEdit);
  const std::string spoiled = Spoiled("spoiled.h", "/*DEF exit*/", "/*DEF file*/");
  // The plain run supplies the text that the run with --since must begin with, so the problems
  // themselves need not be spelled out here.
  const auto plain = Run({"check", spoiled});
  const auto since = Run({"check", "--since", old, spoiled});
  EXPECT_EQ(since.ExitCode, 1);
  // The spoiled file has to fail by itself, or the comparison of the beginnings would show nothing
  // about problems.
  ASSERT_EQ(plain.ExitCode, 1);
  EXPECT_EQ(since.Stdout.substr(0, plain.Stdout.size()), plain.Stdout);
  EXPECT_THAT(since.Stdout.substr(plain.Stdout.size()), HasSubstr("keeps nothing"));

  // Exit code 2 tells a check that could not be run from one that found errors, which is 1. The
  // empty standard output shows that the second file, readable as it is, was not reported on.
  const auto missing = Run({"check", "--since", folder / "missing.h", old});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_EQ(missing.Stdout, "");
  EXPECT_THAT(missing.Stderr, HasSubstr("missing.h"));
  const std::string text = Copy("worked_example.h");
  // This file exists and can be opened, but holds no menu; as the old file it stops the run just
  // as a missing one does.
  MenuFileTest::WriteBytes(folder / "text.txt", "no menu here\n");
  const auto noMenu = Run({"check", "--since", folder / "text.txt", text});
  EXPECT_EQ(noMenu.ExitCode, 2);
  EXPECT_EQ(noMenu.Stdout, "");
  // Only one old file can be compared against, so a second --since is refused even when it names
  // the same file.
  const auto twice = Run({"check", "--since", old, "--since", old, text});
  EXPECT_EQ(twice.ExitCode, 2);
  EXPECT_THAT(Run({"--help"}).Stdout, HasSubstr("  quintrel-cli check FILE...\n"
                                                "                     --since OLD FILE...\n"));
}

}  // namespace
