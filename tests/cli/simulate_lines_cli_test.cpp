// What simulate prints, records and compares: each display line as text through the file's
// character set, in UTF-8, only a byte the set cannot show written as \xNN; and one display at
// a time, so that the memory it takes does not grow with the number of keys.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

using MenuFileTest::ReadBytes;
using MenuFileTest::WriteBytes;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class QuintrelCliSimulateLines : public CliTest::TCliTest {
 protected:
  // The worked example with the captions "Grüße" and "20°C" as ST7066-0B writes them (0x81 ü,
  // 0xE0 ß, 0xB2 °), for the display Charset names.
  std::string WithRomCaptions(const std::string& Name, const std::string& Charset) {
    return Edited(Name, {{"/*OPTION CPL:8*/\r\n",
                          "/*OPTION CPL:8*/\r\n/*OPTION CHARSET:" + Charset + "*/\r\n"},
                         {"\"File    \"",
                          "\"Gr\x81\xE0"
                          "e   \""},
                         {"\"Sound   \"",
                          "\"20\xB2"
                          "C    \""}});
  }
};

TEST_F(QuintrelCliSimulateLines, PrintRecordAndExpectShowTheTextThroughTheCharacterSet) {
  const std::string st = WithRomCaptions("st.h", "ST7066-0B");
  const std::string screens = folder / "screens.txt";
  auto result = Run({"simulate", st, "--rows", "2", "--keys", "down", "--record", screens});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout, " Grüße   >\n>20°C    .\n");
  EXPECT_EQ(ReadBytes(screens),
            "start\n|>Grüße   >|\n| 20°C    .|\ndown\n| Grüße   >|\n|>20°C    .|\n");
  result = Run({"simulate", st, "--rows", "2", "--keys", "down", "--record", "-"});
  EXPECT_EQ(result.Stdout, " Grüße   >\n>20°C    .\n" + ReadBytes(screens));
  result = Run({"simulate", st, "--rows", "2", "--keys", "down", "--expect", screens});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;

  // On A00 the same bytes: 0x81 shows no known character and is written as such; the others
  // are A00's own letters.
  const std::string a00 = WithRomCaptions("a00.h", "A00");
  result = Run({"simulate", a00, "--rows", "2", "--record", screens});
  EXPECT_THAT(result.Stdout, HasSubstr(">Gr\\x81αe   >\n"));
  EXPECT_THAT(ReadBytes(screens), HasSubstr("|>Gr\\x81αe   >|\n"));
  // A difference quotes both lines as text.
  WriteBytes(screens, "start\n|>Grüße   >|\n");
  result = Run({"simulate", a00, "--rows", "2", "--expect", screens});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stderr,
              HasSubstr(screens + ":2: error: the device shows \"|>Gr\\x81αe   >|\", the "
                                  "display at start, row 1, but the file expects "
                                  "\"|>Grüße   >|\"\n"));
}

// Under Latin-1 a control code is drawn as the engine draws it by default, '?'; on a ROM a
// user-defined character or an unknown code is written out. Neither reaches the terminal.
TEST_F(QuintrelCliSimulateLines, AControlCodeInACaptionNeverReachesTheTerminal) {
  const std::string latin1 = Edited("escape.h", {{"\"File    \"",
                                                  "\"\x1B[2J\x9B"
                                                  "1m\xE9\""}});
  auto result = Run({"simulate", latin1, "--rows", "2", "--record", "-"});
  EXPECT_THAT(result.Stdout, HasSubstr(">?[2J?1mé>\n"));
  EXPECT_THAT(result.Stdout, HasSubstr("|>?[2J?1mé>|\n"));
  EXPECT_THAT(result.Stdout, Not(HasSubstr("\x1B")));

  const std::string a02 =
      Edited("rom.h", {{"/*OPTION CPL:8*/\r\n", "/*OPTION CPL:8*/\r\n/*OPTION CHARSET:A02*/\r\n"},
                       {"\"File    \"",
                        "\"\x01\x1B\xB4"
                        "abcde\""}});
  result = Run({"simulate", a02, "--rows", "2", "--record", "-"});
  EXPECT_THAT(result.Stdout, HasSubstr(">\\x01←\\xB4abcde>\n"));
  EXPECT_THAT(result.Stdout, HasSubstr("|>\\x01←\\xB4abcde>|\n"));
  EXPECT_THAT(result.Stdout, Not(HasSubstr("\x01")));
}

// One row with a caption of 32,765 bytes: a display of 8 rows is 262 KB, and the 600 keys
// make 157 MB of displays. Each command runs with its memory held far below that: an
// address-space limit, or, for a sanitized build, the sanitizer's limit on the resident set
// (with a small quarantine, which otherwise keeps what was freed).
TEST_F(QuintrelCliSimulateLines, MemoryStaysNearOneDisplayWhateverTheNumberOfKeys) {
#ifdef _WIN32
  GTEST_SKIP() << "limits the memory through a POSIX shell";
#endif
  const int width = 32765;
  const std::string wide = folder / "wide.h";
  const std::string w = std::to_string(width);
  WriteBytes(wide, "#define MENU_TEXT 1\n#define MENU_END 0\n/*OPTION CPL:" + w +
                       "*/\n#define CAPTION_LENGTH " + w +
                       "\n#define MENU_COUNT 2\nflash unsigned char Menu[]={\n"
                       "/*MENU  ST:2, PD:00, ID:01*/ \"Wide" +
                       std::string(width - 4, ' ') +
                       "\", MENU_TEXT,\nMENU_END\n};\n#define SUBMENUDEFINE_COUNT 1\n"
                       "flash unsigned char SubMenuDefine[]={\n/*SUBMENU of ID:00 */ 1, 1,\n0\n};"
                       "\n");
  std::string keys;
  for (int i = 0; i < 600; ++i) keys += i == 0 ? "down" : ",down";
  const std::string lineFeeds = folder / "linefeeds.txt";
  WriteBytes(lineFeeds, std::string(size_t{2} << 20, '\n'));
#ifdef QUINTREL_SANITIZED
  const std::string limit =
      "export ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=120:quarantine_size_mb=16\"; ";
#else
  const std::string limit = "ulimit -v 102400; ";
#endif
  // The displays go through a pipe, so that nothing of them lands on the disk; the shell
  // says how many bytes came through, then the program's status.
  const std::string simulate =
      limit + "set -o pipefail; \"$0\" simulate \"$1\" --rows 8 --keys \"$2\"";
  const size_t display = 8 * (width + 3);
  const size_t recorded = 6 + 600 * 5 + 601 * 8 * (width + 5);  // headings and barred lines
  const struct {
    const char* what;
    std::string script;
    std::string stdoutText;
  } cases[] = {
      {"print", simulate + " | wc -c; echo $?", std::to_string(display) + "\n0\n"},
      {"record", simulate + " --record - | wc -c; echo $?",
       std::to_string(display + recorded) + "\n0\n"},
      // The comparison fails at the first line: the file differs, status 1.
      {"expect", simulate + " --expect \"$3\" | wc -c; echo $?", std::to_string(display) + "\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = FirmwareTest::RunTool(
        {"bash", "-c", c.script, QUINTREL_CLI, wide, keys, lineFeeds}, output.Path());
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Stdout, c.stdoutText) << result.Stderr;
    EXPECT_THAT(result.Stderr, Not(HasSubstr("AddressSanitizer")));
  }
  const auto expect = Run({"simulate", wide, "--keys", "down", "--expect", lineFeeds});
  // The width no display shows is the menu's warning; then the first line that differs.
  EXPECT_EQ(expect.Stderr, wide + ": warning: The menu: a caption width of " +
                               std::to_string(width) + " needs " + std::to_string(width + 2) +
                               " columns, but the 16x2 display a project drives while Display is "
                               "not set shows 14; it needs a display of " +
                               std::to_string(width + 2) + " columns, or a caption width of 14\n" +
                               lineFeeds +
                               ":1: error: the device shows \"start\", the first heading, "
                               "but the file expects \"\"\n");
}

}  // namespace
