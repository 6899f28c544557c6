// quintrel-cli run as a program on real files: its output, its files and its exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "model/menu_styles.h"
#include "model/menu_tree.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/menu_shortcuts.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using MenuFileTest::Fixture;
using MenuFileTest::ReadBytes;
using MenuFileTest::TTempFolder;
using MenuFileTest::WriteBytes;
using ::testing::HasSubstr;

namespace {

using QuintrelCli = CliTest::TCliTest;

// One command line the program must refuse. The instantiations below take name as the test's
// suffix, so it must be letters, digits or underscores and be unique within its instantiation;
// "UnknownOption" may stand in both Cases and Project because their prefixes keep the full test
// names apart. args leaves out the program itself, which Run puts in front.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  // The test puts "quintrel-cli: error: " directly before this text, so it must begin where the
  // message proper begins; it may stop short of the message's end.
  const char* error;  // a piece of the message on standard error
};

// GoogleTest finds this overload through the namespace of UsageCase, so the two must stay in the
// same one. Without it a failure would show the case as raw bytes.
void PrintTo(const UsageCase& Case, std::ostream* Out) { *Out << Case.name; }

// Takes Run and the two folders from the fixture and GetParam from GoogleTest's interface. One
// class serves three instantiations, so a command gets its own group of cases without a new test
// body.
class QuintrelCliUsage : public QuintrelCli, public ::testing::WithParamInterface<UsageCase> {};

}  // namespace

TEST_F(QuintrelCli, HelpAndVersionGoToStandardOutput) {
  const auto help = Run({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  // The start of the help is pinned with its line breaks, while the synopses are only searched
  // for, so a command can be added further down without touching this test.
  EXPECT_THAT(help.Stdout, ::testing::StartsWith("Usage:\n  quintrel-cli check FILE...\n"));
  EXPECT_THAT(help.Stdout, HasSubstr("convert [--dialect flash|c] [--width N] IN -o OUT"));
  EXPECT_THAT(help.Stdout,
              HasSubstr("simulate FILE [--rows 2|4|8] [--keys up|down|enter|back|restart,...]"));
  EXPECT_EQ(help.Stderr, "");
  const auto version = Run({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Stdout, "quintrel-cli 1.0\n");
}

// The inputs the cases name, such as a.h, are never made here, so the refusal has to come from the
// arguments alone. A file that cannot be opened ends with status 2 as well; only the message tells
// the two apart.
TEST_P(QuintrelCliUsage, IsRefusedWithStatusTwoOnStandardError) {
  const auto result = Run(GetParam().args);
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Stdout, "");
  EXPECT_THAT(result.Stderr, HasSubstr(std::string("quintrel-cli: error: ") + GetParam().error));
}

// A value may follow its option as the next argument or after an equals sign, and both forms count
// as the same option: "--width 4 --width=5" gives the width twice. An unknown option is named
// without its value, so "--fast=yes" is reported as --fast.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuintrelCliUsage,
    ::testing::Values(
        UsageCase{"NoCommand", {}, "no command given"},
        UsageCase{"UnknownCommand", {"verify", "a.h"}, "unknown command 'verify'"},
        UsageCase{"CheckWithoutFiles", {"check"}, "check needs at least one file"},
        UsageCase{"ConvertWithoutOutput", {"convert", "a.h"}, "convert needs -o OUT"},
        UsageCase{"ConvertWithTwoInputs",
                  {"convert", "a.h", "b.h", "-o", "-"},
                  "convert takes one input file"},
        UsageCase{"UnknownDialect",
                  {"convert", "--dialect", "ansi", "a.h", "-o", "-"},
                  "--dialect: 'ansi' is not a dialect; use flash|c"},
        UsageCase{"WidthNotANumber",
                  {"convert", "--width", "8x", "a.h", "-o", "-"},
                  "--width: '8x' is not a valid integer value"},
        UsageCase{"OptionWithoutValue", {"convert", "a.h", "-o"}, "-o needs a value"},
        UsageCase{"UnknownOption",
                  {"convert", "--fast", "a.h", "-o", "-"},
                  "unknown option --fast for convert"},
        UsageCase{
            "UnknownOptionForCheck", {"check", "--foo", "x.h"}, "unknown option --foo for check"},
        UsageCase{"UnknownOptionWithValue",
                  {"convert", "--fast=yes", "a.h", "-o", "-"},
                  "unknown option --fast for convert"},
        UsageCase{"OutputTwice", {"convert", "a.h", "-o", "x.h", "-o", "y.h"}, "-o is given twice"},
        UsageCase{"WidthTwiceOnceAfterEquals",
                  {"convert", "--width", "4", "--width=5", "a.h", "-o", "-"},
                  "--width is given twice"},
        UsageCase{"DialectAfterEqualsChecked",
                  {"convert", "--dialect=ansi", "a.h", "-o", "-"},
                  "--dialect: 'ansi' is not a dialect"},
        UsageCase{"HelpWithMore", {"--help", "check"}, "--help takes nothing after it"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys are split at commas and the message names only the one at fault: "down,left" complains of
// 'left', and "down," ends in a key without a name, which is refused rather than dropped.
// Repeating an option is an error even with the same value, as "--rows=2 --rows 2" shows.
INSTANTIATE_TEST_SUITE_P(
    Simulate, QuintrelCliUsage,
    ::testing::Values(
        UsageCase{"WithoutFile", {"simulate"}, "simulate takes one file"},
        UsageCase{"RowsNotADisplay",
                  {"simulate", "a.h", "--rows", "3"},
                  "--rows: '3' is not a row count; use 2|4|8"},
        UsageCase{"UnknownKey",
                  {"simulate", "a.h", "--keys", "down,left"},
                  "--keys: 'left' is not a key"},
        UsageCase{"ExpectAndRecord",
                  {"simulate", "a.h", "--expect", "s", "--record", "t"},
                  "--expect and --record do not go together"},
        UsageCase{"ExpectTwice",
                  {"simulate", "a.h", "--expect", "s", "--expect", "t"},
                  "--expect is given twice"},
        UsageCase{"EmptyKey", {"simulate", "a.h", "--keys", "down,"}, "--keys: '' is not a key"},
        UsageCase{"KeysTwice",
                  {"simulate", "a.h", "--keys", "down", "--keys", "enter"},
                  "--keys is given twice"},
        UsageCase{
            "RowsTwice", {"simulate", "a.h", "--rows=2", "--rows", "2"}, "--rows is given twice"},
        UsageCase{
            "RecordWithoutName", {"simulate", "a.h", "--record="}, "--record needs a file name"}),
    [](const auto& info) { return std::string(info.param.name); });

// Options belong to their command: --rows is known to simulate, yet project refuses it as unknown.
// Both spellings of --target count together here too, although they carry the same value.
INSTANTIATE_TEST_SUITE_P(
    Project, QuintrelCliUsage,
    ::testing::Values(
        UsageCase{"WithoutFile", {"project", "-o", "d"}, "project takes one input file"},
        UsageCase{
            "WithTwoInputs", {"project", "a.h", "b.h", "-o", "d"}, "project takes one input file"},
        UsageCase{"FolderWithoutName", {"project", "a.h", "-o", ""}, "-o needs a folder name"},
        UsageCase{"TargetTwice",
                  {"project", "a.h", "-o", "d", "--target", "avr", "--target=avr"},
                  "--target is given twice"},
        UsageCase{"UnknownOption",
                  {"project", "a.h", "-o", "d", "--rows", "2"},
                  "unknown option --rows for project"},
        UsageCase{"DisplayNotASize",
                  {"project", "a.h", "-o", "d", "--display", "16"},
                  "--display: '16' is not a display size"}),
    [](const auto& info) { return std::string(info.param.name); });

// An option whose value is a name: a value it does not take is refused with the spellings it
// does take, listed as --help lists them after the option ("--charset latin1|a00|...").
struct SpellingCase {
  const char* name;
  std::string option;
  // The command must be the first element, because the test takes args.front() to find the
  // synopsis.
  std::vector<std::string> args;  // the command first, whose synopsis lists the spellings
};

void PrintTo(const SpellingCase& Case, std::ostream* Out) { *Out << Case.name; }

class QuintrelCliSpellings : public QuintrelCli,
                             public ::testing::WithParamInterface<SpellingCase> {};

// The expected list is cut out of the program's own help instead of being written in the case, so
// a new spelling needs no change here, but help and error message must change together.
TEST_P(QuintrelCliSpellings, AreListedInTheErrorAsHelpListsThem) {
  const std::string help = Run({"--help"}).Stdout;
  // The two blanks in front match an indented synopsis line, and the blank after the command keeps
  // a longer command that merely begins with the same letters from matching.
  const size_t synopsis = help.find("  quintrel-cli " + GetParam().args.front() + " ");
  ASSERT_NE(synopsis, std::string::npos) << help;
  const std::string opening = "[" + GetParam().option + " ";
  // The search starts at the command's synopsis, not at the top of the help, because simulate and
  // project both have a --keys option and the first one in the text need not be the right one.
  const size_t from = help.find(opening, synopsis);
  ASSERT_NE(from, std::string::npos) << help;
  std::string spellings = help.substr(from + opening.size());
  // The list ends at the bracket or at a comma, whichever comes first: "2|4|8]" gives "2|4|8", and
  // "up|down|enter|back|restart,...]" gives "up|down|enter|back|restart" without the sign that
  // keys may be repeated.
  spellings = spellings.substr(0, spellings.find_first_of(",]"));
  // A list of choices has at least one bar. A bare placeholder, like the N in "[--width N]", stops
  // the test here instead of being compared as if it were a spelling.
  ASSERT_NE(spellings.find('|'), std::string::npos) << spellings;
  const auto result = Run(GetParam().args);
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Stderr, HasSubstr(GetParam().option + ": '"));
  // The line break closes the match: the error must end with the whole list, so a spelling that
  // the message has and the help lacks fails as well.
  EXPECT_THAT(result.Stderr, HasSubstr("; use " + spellings + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuintrelCliSpellings,
    ::testing::Values(
        SpellingCase{"Dialect", "--dialect", {"convert", "--dialect=ansi", "a.h", "-o", "-"}},
        SpellingCase{"Charset", "--charset", {"convert", "--charset", "cp437", "a.h", "-o", "-"}},
        SpellingCase{"Keys", "--keys", {"simulate", "a.h", "--keys", "down,LEFT"}},
        SpellingCase{"Rows", "--rows", {"simulate", "a.h", "--rows", "five"}},
        SpellingCase{"Target", "--target", {"project", "a.h", "-o", "d", "--target", "pic"}},
        SpellingCase{"KeysInput", "--keys", {"project", "--keys=joystick", "a.h", "-o", "d"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every name a value is chosen by is taken in any letter case, as the window takes a style.
TEST_F(QuintrelCli, NamesAreTakenInAnyLetterCase) {
  const std::string file = Copy("worked_example.h");
  // The keys go down twice to Mode, open it, go down to Slow and choose it, so the compared
  // display depends on every key being understood. The lower-case run must succeed first;
  // otherwise two equal failures would pass the comparison below.
  const auto lower = Run({"simulate", file, "--rows", "2", "--keys", "down,down,enter,down,enter"});
  ASSERT_EQ(lower.ExitCode, 0) << lower.Stderr;
  const auto mixed = Run({"simulate", file, "--rows", "2", "--keys", "DOWN,Down,ENTER,dOwN,Enter"});
  EXPECT_EQ(mixed.ExitCode, 0) << mixed.Stderr;
  EXPECT_EQ(mixed.Stdout, lower.Stdout);
  // The charset differs by more than case: "Latin-1" with its hyphen must give the same bytes as
  // "latin1".
  const auto converted =
      Run({"convert", "--dialect", "FLASH", "--charset", "Latin-1", file, "-o", "-"});
  EXPECT_EQ(converted.ExitCode, 0) << converted.Stderr;
  EXPECT_EQ(converted.Stdout,
            Run({"convert", "--dialect", "flash", "--charset", "latin1", file, "-o", "-"}).Stdout);
}

TEST_F(QuintrelCli, CheckPassesCleanFilesOfBothDialectsSilently) {
  // One run takes a file of each dialect, so the dialect has to be found for each file and not
  // once for the command line.
  const auto result = Run({"check", Copy("worked_example.h"), Copy("worked_example_c.h")});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Stdout, "");
  EXPECT_EQ(result.Stderr, "");
}

// Each file after the clean one carries a different kind of fault: two rows writing one name, a
// bad width, a row whose parent does not exist, and a number that cannot be read. None of them may
// keep the files after it from being checked.
TEST_F(QuintrelCli, CheckPrintsEveryProblemOfEveryFileAsCompilersDo) {
  const std::string clean = Copy("worked_example.h");
  const std::string names = Spoiled("names.h", "/*DEF exit*/", "/*DEF file*/");
  const std::string width = Spoiled("width.h", "/*OPTION CPL:8*/", "/*OPTION CPL:-5*/");
  const std::string skipped = Spoiled("skipped.h", "PD:05, ID:06", "PD:09, ID:06");
  const std::string number = Spoiled("number.h", "ST:4, PD:00", "ST:q, PD:00");
  const auto result = Run({"check", clean, names, width, skipped, number});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stderr, "");
  // The whole output is compared, so its order is fixed too: files as given on the command line,
  // and rows by line within a file. A clash is reported at both rows that take part in it. The
  // width belongs to the menu as a whole, so its message has no line number.
  EXPECT_EQ(result.Stdout,
            names +
                ":26: error: \"File\" (MenuID 1): its define writes the name MN_FILE, as "
                "does \"Exit\" (MenuID 5).\n" +
                names +
                ":31: error: \"Exit\" (MenuID 5): its define writes the name MN_FILE, as "
                "does \"File\" (MenuID 1).\n" +
                width +
                ": error: The menu: its caption width is -5, but firmware steps through "
                "the Menu table by CAPTION_LENGTH + 1 bytes, so the width must be 1 or "
                "more.\n" +
                skipped +
                ":33: error: row skipped: Its parent 9 is not among the 6 items read "
                "before it.\n" +
                number + ":27: error: 'q' is not a valid integer value\n");
}

TEST_F(QuintrelCli, CheckOfAFileThatCannotBeReadEndsWithStatusTwo) {
  const std::string missing = folder / "missing.h";
  const auto result = Run({"check", Copy("worked_example.h"), missing});
  // Status 1 stands for a menu with errors and status 2 for a file that could not be read; the
  // readable file beside it does not soften the result.
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Stdout, "");
  EXPECT_EQ(result.Stderr,
            missing + ": error: Cannot open file \"" + missing + "\". No such file or directory\n");
}

TEST_F(QuintrelCli, ConvertWritesTheChosenDialectAndKeepsTheFilesOwnByDefault) {
  const std::string flash = Copy("worked_example.h");
  const std::string standard = folder / "menu_c.h";
  // The runs build on each other: this one writes menu_c.h, and the next two read it, so it must
  // stay first. The comparison is byte for byte, which makes the pair of fixtures the definition
  // of both dialects' output.
  auto result = Run({"convert", "--dialect", "c", flash, "-o", standard});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout + result.Stderr, "");
  EXPECT_EQ(ReadBytes(standard), Fixture("worked_example_c.h"));

  result = Run({"convert", standard, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Stdout, Fixture("worked_example_c.h"));

  // Converting back gives the flash fixture exactly, so nothing of this menu is lost on the way
  // through the other dialect. The option stands after the files here, where it must count just
  // the same.
  result = Run({"convert", standard, "-o", "-", "--dialect", "FLASH"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Stdout, Fixture("worked_example.h"));

  // The new width has to reach the option line, the define and the captions alike: "File" is four
  // letters and gets two blanks to fill six. The CR LF in the expected text belongs to the written
  // format.
  result = Run({"convert", "--width", "6", flash, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_THAT(result.Stdout, HasSubstr("\r\n/*OPTION CPL:6*/\r\n#define CAPTION_LENGTH 6\r\n"));
  EXPECT_THAT(result.Stdout, HasSubstr("\"File  \", MENU_SUBITEM+1,"));
}

TEST_F(QuintrelCli, ConvertReadsAndWritesNamesBeyondAscii) {
  // Windows hands a program its arguments in the system's code page unless it asks for the
  // wide command line; these names survive only the latter.
  const std::string input = folder / "men\xC3\xBC.h";
  // Both names are spelled as UTF-8 bytes. The characters of this one lie outside Latin-1, unlike
  // the ü of the input name, so a program that handles Western names only would still fail here.
  const std::string converted = folder / "\xE8\x8F\x9C\xE5\x8D\x95.h";
  WriteBytes(input, Fixture("worked_example.h"));
  const auto result = Run({"convert", "--dialect", "c", input, "-o", converted});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(ReadBytes(converted), Fixture("worked_example_c.h"));
  // The converted file must open without a word, while the missing one must have its name printed
  // back in the same bytes. Comparing all of standard error checks both at once.
  const auto check = Run({"check", converted, folder / "\xC3\xBC.h"});
  EXPECT_EQ(check.ExitCode, 2);
  EXPECT_EQ(check.Stderr, folder / "\xC3\xBC.h" + ": error: Cannot open file \"" +
                              (folder / "\xC3\xBC.h") + "\". No such file or directory\n");
}

// A width of 0 shows no caption at all: an error, not a warning for every caption.
TEST_F(QuintrelCli, ConvertRefusesAWidthOfZero) {
  const std::string flash = Copy("worked_example.h");
  const std::string target = folder / "zero.h";
  const auto result = Run({"convert", "--width", "0", flash, "-o", target});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, flash +
                               ": error: The menu: its caption width is 0, so no caption can be "
                               "shown: the width must be 1 or more.\n");
  // The width is judged before the output is opened, so a refused conversion does not even leave
  // an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(QuintrelCli, ConvertRefusesWhatCheckFaultsAndWritesNothing) {
  const std::string flash = Copy("worked_example.h");
  const std::string target = folder / "out.h";
  // The target exists beforehand with other text. Opening it for writing before the menu is
  // checked would empty it, and the comparison after the run would show that.
  WriteBytes(target, "the firmware's current menu");
  // "-1" begins with a dash but follows --width, so it is read as the width and reaches the check
  // of the menu, which gives status 1; a refused command line would give 2.
  auto result = Run({"convert", "--width", "-1", flash, "-o", target});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, flash +
                               ": error: The menu: its caption width is -1, but firmware "
                               "steps through the Menu table by CAPTION_LENGTH + 1 bytes, "
                               "so the width must be 1 or more.\n");
  EXPECT_EQ(ReadBytes(target), "the firmware's current menu");

  // With the file going to standard output, the problems go to standard error.
  result = Run({"convert", Spoiled("skipped.h", "PD:05, ID:06", "PD:09, ID:06"), "-o", "-"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, "");
  EXPECT_THAT(result.Stderr, HasSubstr("skipped.h:33: error: row skipped: Its parent 9"));
}

TEST_F(QuintrelCli, ConvertOfAMissingFileOrToAMissingFolderEndsWithStatusTwo) {
  auto result = Run({"convert", folder / "missing.h", "-o", "-"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Stderr, HasSubstr("missing.h: error: Cannot open file"));
  // Folders on the way to the output are not made by convert; a path through missing ones fails
  // when the file is created, after a menu that was read without trouble.
  const std::string target = folder / "no/such/folder/out.h";
  result = Run({"convert", Copy("worked_example.h"), "-o", target});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Stderr,
            target + ": error: Cannot create file \"" + target + "\". No such file or directory\n");
}

struct SimulateCase {
  const char* name;
  std::vector<std::string> options;
  // The whole of standard output. Each row is ten characters and a line break: the cursor or a
  // blank, the caption filled to eight, and one mark for the item. A row without an item is ten
  // blanks, not an empty line.
  const char* display;
};

void PrintTo(const SimulateCase& Case, std::ostream* Out) { *Out << Case.name; }

class QuintrelCliSimulate : public QuintrelCli,
                            public ::testing::WithParamInterface<SimulateCase> {};

TEST_P(QuintrelCliSimulate, PrintsTheDisplayAfterTheKeys) {
  std::vector<std::string> args = {"simulate", Copy("worked_example.h")};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const auto result = Run(args);
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout, GetParam().display);
  EXPECT_EQ(result.Stderr, "");
}

// Without --rows the display has four rows, so the three top items leave one blank. In the last
// case enter opens File, back returns to it, down moves to Sound and enter turns its mark from '.'
// to 'X'. In the case before it, choosing Slow moves the '*' there and leaves Fast with 'o'.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuintrelCliSimulate,
    ::testing::Values(
        SimulateCase{"NoKeys", {}, ">File    >\n Sound   .\n Mode    >\n          \n"},
        SimulateCase{"TwoRows", {"--rows", "2"}, ">File    >\n Sound   .\n"},
        SimulateCase{"ValuesAfterEquals",
                     {"--keys=down,down,enter,down,enter", "--rows=2"},
                     " Fast    o\n>Slow    *\n"},
        SimulateCase{"BackToWhereItCameFrom",
                     {"--rows", "8", "--keys", "enter,back,down,enter"},
                     " File    >\n>Sound   X\n Mode    >\n          \n          \n          \n"
                     "          \n          \n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuintrelCli, SimulateShowsTheDisplayOfAMenuWithProblemsAndEndsWithStatusOne) {
  // Two items write MN_EXIT: Export refuses the menu, and the display still shows it.
  const std::string file = Spoiled("clash.h", "/*DEF file*/", "/*DEF exit*/");
  // The display and the complaints go to separate streams, so a caller can still use the display
  // when the status is 1. This holds for menus that can be read; one whose rows Import refuses
  // gives no display.
  const auto result = Run({"simulate", file, "--rows", "2"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, ">File    >\n Sound   .\n");
  EXPECT_THAT(result.Stderr,
              HasSubstr(file + ":26: error: \"File\" (MenuID 1): its define writes the "
                               "name MN_EXIT"));
}

// Files that hold nothing of a menu: every command refuses them as it refuses a file it
// cannot open, with the editor's message, instead of taking them for an empty menu.
TEST_F(QuintrelCli, EveryCommandRefusesAFileWithNothingOfAMenuWithStatusTwo) {
  // binary.h is built with an explicit length because its third byte is zero: taken as a plain C
  // string it would end after two bytes and never hold the letters behind it.
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"passwd",
       "root:x:0:0:root:/root:/bin/bash\nnobody:x:65534:65534::/nonexistent:/bin/false\n"},
      {"other.h", "#ifndef OTHER_H\r\n#define OTHER_H 1\r\nint x;\r\n#endif\r\n"},
      {"empty.h", ""},
      {"binary.h", std::string("\x01\xfe\0MENU\x7f", 8)},
  };
  for (const auto& file : files) {
    const std::string path = folder / file.name;
    WriteBytes(path, file.bytes);
    const std::string refusal = path + ": error: \"" + path +
                                "\" holds no menu: it has no Menu table, no caption width line "
                                "and no menu row.\nNothing was imported.\n";
    const std::string target = folder / "out.h";
    // convert runs twice, to standard output and to a file, because the place for its problems
    // depends on that choice. This refusal does not: it goes to standard error in all four runs,
    // with nothing on standard output.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check", path},
                                                 {"convert", path, "-o", "-"},
                                                 {"convert", path, "-o", target},
                                                 {"simulate", path}}) {
      // The last argument is part of the trace because it is what tells the two convert runs
      // apart.
      SCOPED_TRACE(args.front() + " " + file.name + " " + args.back());
      const auto result = Run(args);
      EXPECT_EQ(result.ExitCode, 2);
      EXPECT_EQ(result.Stdout, "");
      EXPECT_EQ(result.Stderr, refusal);
    }
    // Looked at once after all four runs: only the second convert names this target, and it must
    // not have made it.
    EXPECT_FALSE(std::filesystem::exists(target));
  }
  // Among several files, the others are still checked.
  const auto result =
      Run({"check", folder / "passwd", Spoiled("names.h", "/*DEF exit*/", "/*DEF file*/")});
  // The unreadable file's status 2 wins over the status 1 that names.h would give alone, although
  // the errors of names.h are still printed. The passwd file is the one the loop left in the
  // folder.
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Stdout, HasSubstr("names.h:26: error: \"File\" (MenuID 1): "));
  EXPECT_THAT(result.Stderr, HasSubstr("passwd\" holds no menu"));
}

// The two failures differ in status: a file that opens but holds a bad number ends with 1 and
// names the line, a file that does not open ends with 2. Neither prints a display.
TEST_F(QuintrelCli, SimulateOfAFileImportRefusesOrOfNoFile) {
  const std::string number = Spoiled("number.h", "ST:4, PD:00", "ST:q, PD:00");
  const auto refused = Run({"simulate", number});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Stdout, "");
  EXPECT_THAT(refused.Stderr, HasSubstr(number + ":27: error: "));
  const auto missing = Run({"simulate", folder / "missing.h"});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_EQ(missing.Stdout, "");
  EXPECT_THAT(missing.Stderr, HasSubstr("missing.h"));
}

TEST_F(QuintrelCli, SimulateRecordsEveryDisplayAndExpectsThemBack) {
  const std::string menu = Copy("worked_example.h");
  const std::string screens = folder / "screens.txt";
  // Recording and comparing share these arguments, since a recording only fits the same number of
  // rows and the same keys.
  const std::vector<std::string> keys = {"--rows", "2", "--keys", "enter,down,enter,back,down"};
  std::vector<std::string> args = {"simulate", menu, "--record", screens};
  args.insert(args.end(), keys.begin(), keys.end());
  const auto recorded = Run(args);
  ASSERT_EQ(recorded.ExitCode, 0) << recorded.Stderr;
  EXPECT_EQ(recorded.Stdout, " File    >\n>Sound   .\n");
  // Five keys give six displays, the first headed "start". The bars make the blanks at a row's end
  // visible. Enter on File only opens it, while enter on Exit calls the firmware, so that heading
  // also carries the call with Exit's MenuID, 5. Standard output above holds just the last
  // display.
  EXPECT_EQ(ReadBytes(screens),
            "start\n|>File    >|\n| Sound   .|\n"
            "enter\n|>Open     |\n| Exit     |\n"
            "down\n| Open     |\n|>Exit     |\n"
            "enter ExecuteMenu(5)\n| Open     |\n|>Exit     |\n"
            "back\n|>File    >|\n| Sound   .|\n"
            "down\n| File    >|\n|>Sound   .|\n");

  args = {"simulate", menu, "--expect", screens};
  args.insert(args.end(), keys.begin(), keys.end());
  const auto expected = Run(args);
  EXPECT_EQ(expected.ExitCode, 0) << expected.Stderr;
  EXPECT_EQ(expected.Stderr, "");
  // Lines ended by CR LF, as an editor on another system may leave them, read the same.
  std::string crlf;
  for (const char c : ReadBytes(screens))
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The recording is overwritten under the same name, so the args of the comparison above can be
  // run again unchanged.
  WriteBytes(screens, crlf);
  EXPECT_EQ(Run(args).ExitCode, 0);
}

struct ScreensCase {
  const char* name;
  const char* screens;  // the file's text
  const char* keys;
  // Starts at the colon after the file name, since the test puts the path of the screens file in
  // front, and leaves out the final line break, which the test adds.
  const char* diagnostic;  // the whole of standard error
};

void PrintTo(const ScreensCase& Case, std::ostream* Out) { *Out << Case.name; }

class QuintrelCliScreens : public QuintrelCli, public ::testing::WithParamInterface<ScreensCase> {};

// Standard error is compared whole, so a second difference reported after the first would fail the
// test.
TEST_P(QuintrelCliScreens, ReportsTheFirstDifferenceAsCompilersDoAndEndsWithStatusOne) {
  const std::string screens = folder / "screens.txt";
  WriteBytes(screens, GetParam().screens);
  const auto result = Run({"simulate", Copy("worked_example.h"), "--rows", "2", "--keys",
                           GetParam().keys, "--expect", screens});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stderr, screens + GetParam().diagnostic + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Differences, QuintrelCliScreens,
    ::testing::Values(
        ScreensCase{"ARow", "start\n|>File    >|\n| Sound   .|\ndown\n| File    >|\n|>Sound   X|\n",
                    "down",
                    ":6: error: the device shows \"|>Sound   .|\", the display after key 1 (down), "
                    "row 2, but the file expects \"|>Sound   X|\""},
        ScreensCase{
            "TheCallOfAKey",
            "start\n|>File    >|\n| Sound   .|\ndown\n| File    >|\n|>Sound   .|\n"
            "enter\n| File    >|\n|>Sound   X|\n",
            "down,enter",
            ":7: error: the device shows \"enter ExecuteMenu(2)\", the heading after key 2, "
            "but the file expects \"enter\""},
        ScreensCase{"FewerDisplays", "start\n|>File    >|\n| Sound   .|\n", "down",
                    ":4: error: the file ends where the device shows \"down\", the heading after "
                    "key 1"},
        ScreensCase{"MoreDisplays",
                    "start\n|>File    >|\n| Sound   .|\ndown\n| File    >|\n|>Sound   .|\n", "",
                    ":4: error: the file goes on after the last display the keys give: \"down\""},
        ScreensCase{
            "ARowWithoutItsBlanks",
            "start\n|>File    >|\n| Sound   .|\nenter\n|>Open|\n| Exit     |\n", "enter",
            ":5: error: the device shows \"|>Open     |\", the display after key 1 (enter), "
            "row 1, but the file expects \"|>Open|\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A screens file that cannot be opened gives status 2, which keeps it apart from a recording that
// was read and differs, with status 1.
TEST_F(QuintrelCli, SimulateOfScreensItCannotReadOrWriteEndsWithStatusTwo) {
  const std::string menu = Copy("worked_example.h");
  const auto missing = Run({"simulate", menu, "--expect", folder / "missing.txt"});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_THAT(missing.Stderr, HasSubstr("missing.txt: error: Cannot open file"));
  const auto unwritable = Run({"simulate", menu, "--record", folder / "no/such/screens.txt"});
  EXPECT_EQ(unwritable.ExitCode, 2);
  EXPECT_THAT(unwritable.Stderr, HasSubstr("screens.txt: error: Cannot create file"));
}

TEST_F(QuintrelCli, OptionsEndAtTwoDashesAndTakeTheirValueAfterAnEqualsSign) {
  auto result = Run({"convert", "--dialect=c", Copy("worked_example.h"), "-o", "-"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout, Fixture("worked_example_c.h"));
#ifdef _WIN32
  GTEST_SKIP() << "names the file relative to a folder the shell enters";
#else
  // A file whose name starts with a dash is an option until "--" ends them.
  WriteBytes(folder / "--menu.h", Fixture("worked_example.h"));
  // After the script, sh takes the next argument as $0, so the folder is $1 and the program $2.
  // The folder has to be entered because a path that begins with the folder's name would not begin
  // with a dash. exec hands the program's own status back as the shell's.
  const std::string inFolder = "cd \"$1\" && exec \"$2\" check ";
  result = FirmwareTest::RunTool(
      {"sh", "-c", inFolder + "-- --menu.h", "sh", folder.Path(), QUINTREL_CLI}, output.Path());
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout + result.Stderr, "");
  // The same file and command without the two dashes: now its name is read as an option, which
  // shows that they alone made the difference in the run before.
  result = FirmwareTest::RunTool(
      {"sh", "-c", inFolder + "--menu.h", "sh", folder.Path(), QUINTREL_CLI}, output.Path());
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Stderr, HasSubstr("unknown option --menu.h for check"));
#endif
}

TEST_F(QuintrelCli, EveryCommandRefusesAnEmptyRadioMenuBesideRadioMenusWithItems) {
  // Radio menu rows carry no pair number: with one of them empty, the device cannot tell
  // which items are whose. The writer is called without Export's check, as a hand edit would.
  Model::TMenuTree tree;
  tree.AddRootNode();
  MenuFileTest::BuildWorkedExample(tree);
  Model::TMenuTreeNode* empty = tree.AddChild(tree.Root(), "Empty");
  tree.SetStyle(empty, Model::MENU_RADIOMENU);
  Model::TMenuTreeNode* speed = tree.AddChild(tree.Root(), "Speed");
  tree.SetStyle(speed, Model::MENU_RADIOMENU);
  // Speed needs an item of its own: the fault lies in an empty radio menu standing beside one that
  // has items, not in an empty one by itself.
  tree.SetStyle(tree.AddChild(speed, "Low"), Model::MENU_RADIO);
  const std::string file = folder / "radio.h";
  WriteBytes(file, MenuFileTest::MenuText(tree, 8));
  // No line number follows the file name, because the fault belongs to the tables as a whole and
  // not to one row.
  const std::string fault = file + ": error: The device tables: ";

  auto result = Run({"check", file});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stdout, HasSubstr(fault));
  EXPECT_THAT(result.Stdout, HasSubstr("the tables cannot say which have items"));

  const std::string target = folder / "out.h";
  result = Run({"convert", file, "-o", target});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stdout, HasSubstr(fault));
  EXPECT_FALSE(std::filesystem::exists(target));

  // simulate reports on standard error, where check, and convert with a named output, use standard
  // output; the fault itself is the same.
  result = Run({"simulate", file});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stderr, HasSubstr(fault));
}

TEST_F(QuintrelCli, AWidthBeyondAnyTableIsReportedWithinASmallAddressSpace) {
  // 7 rows of 2^31 - 1 caption bytes would take 15 GB. Each command runs with its memory
  // held to 256 MB: an address-space limit, or, for a sanitized build (whose shadow memory
  // needs terabytes of address space), the sanitizer's own cap on one allocation.
#ifdef _WIN32
  GTEST_SKIP() << "limits the address space through a POSIX shell";
#endif
  // The width is the largest a signed 32-bit integer holds, so it is read as a valid number, but
  // adding 1 to it no longer fits 32 bits. The size in the message, 7 * 2147483648 + 1 =
  // 15032385537, comes out right only in wider arithmetic.
  const std::string file = Spoiled("wide.h", "/*OPTION CPL:8*/", "/*OPTION CPL:2147483647*/");
#ifdef QUINTREL_SANITIZED
  // Added to the options already set, not put in their place. The second setting lets an
  // allocation over the cap fail inside the program instead of having the sanitizer end it at
  // once.
  const std::string limit =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=256:allocator_may_return_null=1\" ";
#else
  // ulimit counts in units of 1024 bytes, so 262144 is 256 MB. The && keeps the program from
  // running at all where the limit cannot be set; without it the test could pass unlimited.
  const std::string limit = "ulimit -v 262144 && ";
#endif
  // The width arrives by both ways, from the file's option line and from --width over a file that
  // is itself in order; each has to be checked before a table is built.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", file},
        {"convert", file, "-o", folder / "out.h"},
        {"convert", "--width", "2147483647", Copy("worked_example.h"), "-o", "-"},
        {"simulate", file}}) {
    SCOPED_TRACE(args.front() + " " + args[1]);
    // The program is the shell's $0 and its arguments are "$@", so none of them is pasted into the
    // script, and file names need no quoting of their own.
    std::vector<std::string> argv = {"sh", "-c", limit + "exec \"$0\" \"$@\"", QUINTREL_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto result = FirmwareTest::RunTool(argv, output.Path());
    EXPECT_EQ(result.ExitCode, 1) << result.Stderr;
    // Both streams are searched together because the commands differ in where they report: check
    // on standard output, simulate and a convert to "-" on standard error.
    EXPECT_THAT(result.Stdout + result.Stderr,
                HasSubstr(": error: The menu: its Menu table takes 15032385537 bytes"));
    EXPECT_THAT(result.Stdout + result.Stderr, ::testing::Not(HasSubstr("bad_alloc")));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "out.h"));
}

TEST_F(QuintrelCli, OutputThatCannotBeWrittenEndsWithStatusTwo) {
  // Standard output on a full disk (a device node like /dev/full, made in the test's folder),
  // closed, or a pipe whose reader has gone: the output is lost, and the status says so.
#ifdef _WIN32
  GTEST_SKIP() << "redirects standard output through a POSIX shell";
#else
  const std::string full = folder / "full";
  // Making a device node takes the right to do so, as root has; without it the test stops here and
  // shows the system's reason. Every write to this device fails as if the disk were full, while
  // opening it succeeds.
  ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0) << std::strerror(errno);
  const std::string file = Copy("worked_example.h");
  // The second form starts the program with its standard output closed. In the third, the subshell
  // closes its input and ends at once, which leaves the pipe without a reader.
  for (const std::string& redirect :
       {std::string("> \"") + full + "\"", std::string(">&-"), std::string("| (exec 0<&-)")}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"simulate", file, "--rows", "8"}}) {
      SCOPED_TRACE(redirect + " " + args.front());
      std::string script = "\"$0\" \"$@\" " + redirect;
      // The exit status of a pipe is that of its last command: the program's is kept in a file.
      if (redirect.front() == '|') {
        // The sleep lets the reader go first; otherwise the output could land in the pipe's buffer
        // and the write would succeed. A program killed by the broken pipe's signal would leave
        // 128 + 13 = 141 in the status file, so the expected 2 means that it outlived the failed
        // write and reported it.
        script = "(sleep 1; \"$0\" \"$@\"; echo $? > status) " + redirect + "; exit $(cat status)";
      }
      std::vector<std::string> argv = {"sh", "-c", "cd \"" + folder.Path() + "\" && " + script,
                                       QUINTREL_CLI};
      argv.insert(argv.end(), args.begin(), args.end());
      const auto result = FirmwareTest::RunTool(argv, output.Path());
      EXPECT_EQ(result.ExitCode, 2) << result.Stderr;
      EXPECT_THAT(result.Stderr, HasSubstr("cannot write to standard output"));
    }
  }
#endif
}

TEST_F(QuintrelCli, CheckNamesRowsByTheirLinesWithWhatImportDoesNotKeep) {
  // Sound's kind byte says radio though its comment says check (ST:4): Import keeps the
  // check, which firmware can use as well, so it is a warning. Open's caption literal is one
  // byte too long: firmware would misread every row after it, an error.
  std::string text = Fixture("worked_example.h");
  // A failed assertion leaves only this lambda, not the test, which then goes on with the text
  // unchanged. The edits pile up in text, so both.h below carries the change of kind.h as well.
  const auto replace = [&text](const std::string& From, const std::string& To) {
    const size_t at = text.find(From);
    ASSERT_NE(at, std::string::npos) << From;
    text.replace(at, From.size(), To);
  };
  replace("\"Sound   \", MENU_CHECK,", "\"Sound   \", MENU_RADIO,");
  const std::string kind = folder / "kind.h";
  WriteBytes(kind, text);
  auto result = Run({"check", kind});
  // A warning alone leaves the status at 0 even though it is printed, so scripts that go by the
  // status accept such a file.
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Stdout,
            kind +
                ":27: warning: \"Sound\" (MenuID 2): the row's kind MENU_RADIO is not the "
                "MENU_CHECK its style MENU_CHECK writes; Import keeps the style, "
                "so Export writes MENU_CHECK.\n");

  // "Open all " is eight characters and a blank, 9 bytes against a CAPTION_LENGTH of 8, while the
  // literal it replaces filled exactly 8.
  replace("\"Open    \", MENU_TEXT,", "\"Open all \", MENU_TEXT,");
  const std::string both = folder / "both.h";
  WriteBytes(both, text);
  result = Run({"check", both});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stdout,
              HasSubstr(both + ":27: warning: \"Sound\" (MenuID 2): the row's kind"));
  EXPECT_THAT(
      result.Stdout,
      HasSubstr(both + ":30: error: \"Open all\" (MenuID 4): the caption literal holds 9 bytes, "
                       "but CAPTION_LENGTH is 8"));
  // Its trailing blank goes on Import, and what is left fits the width: nothing to cut.
  EXPECT_THAT(result.Stdout, ::testing::Not(HasSubstr("Export cuts")));
}

TEST_F(QuintrelCli, ConvertTellsWhichCaptionsTheWidthCuts) {
  const std::string target = folder / "narrow.h";
  const std::string flash = Copy("worked_example.h");
  const auto result = Run({"convert", "--width", "4", flash, "-o", target});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout, "");
  // Only Sound is longer than 4.
  EXPECT_EQ(result.Stderr,
            flash +
                ":27: warning: \"Sound\" (MenuID 2): its caption is 5 characters, but the "
                "caption width is 4: Export cuts it to \"Soun\".\n");
  EXPECT_THAT(ReadBytes(target), HasSubstr("\"Soun\", MENU_CHECK,"));
}

TEST_F(QuintrelCli, EveryCommandRefusesAMenuDeeperThanItMayBe) {
  // Row k under row k - 1, on line k: the row on line 1001 would lie at level 1001.
  for (const int levels : {1001, 50000}) {
    SCOPED_TRACE(std::to_string(levels) + " levels");
    std::string text;
    for (int k = 1; k <= levels; ++k) {
      // The first row's parent is 0, which puts it at the top. The text is rows only, without a
      // Menu table or a width line; the rows alone are enough for it to be read as a menu, so the
      // depth is what gets refused.
      text += "/*MENU  ST:2, PD:" + std::to_string(k - 1) + ", ID:" + std::to_string(k) +
              "*/ \"N\", MENU_TEXT,\r\n";
    }
    const std::string file = folder / "deep.h";
    WriteBytes(file, text);
    const std::string refusal = file + ":1001: error: A menu may be at most 1000 levels deep.\n";
    const auto check = Run({"check", file});
    EXPECT_EQ(check.ExitCode, 1);
    EXPECT_EQ(check.Stdout, refusal);
    const auto convert = Run({"convert", file, "-o", folder / "out.h"});
    EXPECT_EQ(convert.ExitCode, 1);
    EXPECT_EQ(convert.Stdout, refusal);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.h"));
    const auto simulate = Run({"simulate", file});
    EXPECT_EQ(simulate.ExitCode, 1);
    EXPECT_EQ(simulate.Stderr, refusal);
  }
}
