// quintrel-cli and the display a menu is made for: converting captions to another character
// set, setting the display size, and what check and simulate make of both.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

using MenuFileTest::Fixture;
using MenuFileTest::ReadBytes;
using MenuFileTest::WriteBytes;
using ::testing::HasSubstr;

namespace {

class QuintrelCliDisplay : public CliTest::TCliTest {
 protected:
  // The worked example, Latin-1, with "Menü", "Größe" and "20°C" for File, Sound and Mode.
  std::string Umlauts() {
    return Edited("umlauts.h", {{"\"File    \"", "\"Men\xFC    \""},
                                {"\"Sound   \"",
                                 "\"Gr\xF6\xDF"
                                 "e   \""},
                                {"\"Mode    \"",
                                 "\"20\xB0"
                                 "C    \""}});
  }
};

}  // namespace

TEST_F(QuintrelCliDisplay, ConvertKeepsTheTextOnAnotherRomAndBack) {
  const std::string latin1 = Umlauts();
  const std::string st = folder / "st.h";
  auto result = Run({"convert", "--charset", "st7066-0b", latin1, "-o", st});
  ASSERT_EQ(result.ExitCode, 0) << result.Stdout << result.Stderr;
  EXPECT_EQ(result.Stdout + result.Stderr, "");
  const std::string written = ReadBytes(st);
  EXPECT_THAT(written, HasSubstr("\r\n/*OPTION CPL:8*/\r\n/*OPTION CHARSET:ST7066-0B*/\r\n"));
  EXPECT_THAT(written, HasSubstr("\"Men\x81    \", MENU_SUBITEM+1,"));
  EXPECT_THAT(written, HasSubstr("\"Gr\x94\xE0"
                                 "e   \", MENU_CHECK,"));
  EXPECT_THAT(written, HasSubstr("\"20\xB2"
                                 "C    \", MENU_RADIOMENU,"));

  // The display shows the text, whatever the codes.
  result = Run({"simulate", st, "--rows", "2"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout, ">Menü    >\n Größe   .\n");

  // And back: the file it came from, byte for byte.
  result = Run({"convert", "--charset", "latin1", st, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout, ReadBytes(latin1));
}

TEST_F(QuintrelCliDisplay, ConvertRefusesACaptionTheRomLacksNamingItsLine) {
  // "Äpfel" has no form on A00; "Größe" and "20°C" are there only as look-alikes.
  const std::string latin1 = Edited("apples.h", {{"\"File    \"", "\"\xC4pfel   \""},
                                                 {"\"Sound   \"",
                                                  "\"Gr\xF6\xDF"
                                                  "e   \""},
                                                 {"\"Mode    \"",
                                                  "\"20\xB0"
                                                  "C    \""}});
  const std::string errors =
      latin1 + ":26: error: \"Äpfel\" (MenuID 1): Ä is not on an HD44780-A00 display\n" + latin1 +
      ":27: error: \"Größe\" (MenuID 2): ß → β, a look-alike, needs --substitute\n" + latin1 +
      ":28: error: \"20°C\" (MenuID 3): ° → ﾟ, a look-alike, needs --substitute\n";
  const std::string target = folder / "a00.h";
  WriteBytes(target, "the firmware's current menu");
  auto result = Run({"convert", "--charset", "a00", latin1, "-o", target});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, errors);
  EXPECT_EQ(result.Stderr, "");
  EXPECT_EQ(ReadBytes(target), "the firmware's current menu");
  // To standard output, nothing is written there and the problems go to standard error.
  result = Run({"convert", "--charset", "A00", latin1, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, "");
  EXPECT_EQ(result.Stderr, errors);
  // Look-alikes allowed, the letter A00 lacks still refuses the whole change.
  result = Run({"convert", "--charset", "a00", "--substitute", latin1, "-o", target});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stdout, HasSubstr(":26: error: \"Äpfel\" (MenuID 1): Ä is not on"));
  EXPECT_EQ(ReadBytes(target), "the firmware's current menu");
}

// The round the wrong-results report took: ST7066-0B's "Größe" and "20°C" converted to A00
// were written with β and A00's mark, without a word, and could not go back to Latin-1.
TEST_F(QuintrelCliDisplay, ConvertWritesLookAlikesOnlyWithSubstituteNamingEach) {
  const std::string st = folder / "st.h";
  auto result = Run({"convert", "--charset", "st7066-0b", Umlauts(), "-o", st});
  ASSERT_EQ(result.ExitCode, 0) << result.Stdout << result.Stderr;

  // The file names its set on a line of its own: the rows are one line further down.
  const std::string a00 = folder / "a00.h";
  result = Run({"convert", "--charset", "a00", st, "-o", a00});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout,
            st + ":28: error: \"Größe\" (MenuID 2): ß → β, a look-alike, needs --substitute\n" + st +
                ":29: error: \"20°C\" (MenuID 3): ° → ﾟ, a look-alike, needs --substitute\n");
  EXPECT_FALSE(std::filesystem::exists(a00));

  // Allowed: written, each look-alike named on standard error, one UTF-8 line each.
  result = Run({"convert", "--charset", "a00", "--substitute", st, "-o", a00});
  ASSERT_EQ(result.ExitCode, 0) << result.Stdout << result.Stderr;
  EXPECT_EQ(result.Stdout, "");
  EXPECT_EQ(result.Stderr, st + ":28: warning: \"Größe\" (MenuID 2): ß → β, a look-alike\n" + st +
                               ":29: warning: \"20°C\" (MenuID 3): ° → ﾟ, a look-alike\n");
  const std::string written = ReadBytes(a00);
  EXPECT_THAT(written, HasSubstr("\"Gr\xEF\xE2"
                                 "e   \", MENU_CHECK,"));
  EXPECT_THAT(written, HasSubstr("\"20\xDF"
                                 "C    \", MENU_RADIOMENU,"));
  result = Run({"simulate", a00, "--rows", "2"});
  EXPECT_EQ(result.Stdout, ">Menü    >\n Gröβe   .\n");

  // Back to Latin-1, β and ﾟ are look-alikes again, asked for again.
  result = Run({"convert", "--charset", "latin1", a00, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stderr, HasSubstr(":28: error: \"Gröβe\" (MenuID 2): β → ß, a look-alike"));
  result = Run({"convert", "--charset", "latin1", "--substitute", a00, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stdout, ReadBytes(Umlauts()));
}

// A no-break space came back from a display's set as a plain space.
TEST_F(QuintrelCliDisplay, ANoBreakSpaceIsKeptOrNamed) {
  const std::string latin1 = Spoiled("nbsp.h", "\"File    \"", "\"10\xA0kg   \"");
  const std::string a02 = folder / "a02.h";
  auto result = Run({"convert", "--charset", "a02", latin1, "-o", a02});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, latin1 +
                               ":26: error: \"10\u00A0kg\" (MenuID 1): no-break space → space, "
                               "a look-alike, needs --substitute\n");
  result = Run({"convert", "--charset", "a02", "--substitute", latin1, "-o", a02});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(result.Stderr, latin1 +
                               ":26: warning: \"10\u00A0kg\" (MenuID 1): no-break space → space, "
                               "a look-alike\n");
  EXPECT_THAT(ReadBytes(a02), HasSubstr("\"10 kg   \""));
}

TEST_F(QuintrelCliDisplay, DisplaySizeIsWrittenAndSimulateTakesItUnlessRowsSaySo) {
  const std::string sized = folder / "sized.h";
  auto result = Run({"convert", "--display", "16x2", Umlauts(), "-o", sized});
  ASSERT_EQ(result.ExitCode, 0) << result.Stdout << result.Stderr;
  EXPECT_THAT(ReadBytes(sized), HasSubstr("\r\n/*OPTION CPL:8*/\r\n/*OPTION DISPLAY:16x2*/\r\n"));

  result = Run({"simulate", sized, "--keys", "down"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  // Latin-1 bytes come out as UTF-8, each row as wide as the display.
  EXPECT_EQ(result.Stdout, " Menü    >      \n>Größe   .      \n");
  result = Run({"simulate", sized, "--rows", "4"});
  EXPECT_EQ(result.Stdout,
            ">Menü    >      \n Größe   .      \n 20°C    >      \n                \n");
}

TEST_F(QuintrelCliDisplay, CheckAndConvertFaultADisplayTooNarrowForTheRows) {
  const std::string narrow = Edited(
      "narrow.h", {{"/*OPTION CPL:8*/\r\n", "/*OPTION CPL:8*/\r\n/*OPTION DISPLAY:8x2*/\r\n"}});
  const std::string message = narrow +
                              ": error: The menu: a caption of 8 and its marks need 10 columns; "
                              "the display has 8.\n";
  auto result = Run({"check", narrow});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, message);
  // Converting to a display wide enough mends it.
  result = Run({"convert", "--display", "20x4", narrow, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stdout << result.Stderr;
  result = Run({"convert", "--display", "9x4", narrow, "-o", "-"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stderr, HasSubstr("need 10 columns; the display has 9."));
}

// Every caption a message quotes is text as the file's display shows it, the other item's of
// a clash too, with the MenuID its row comment gives it.
TEST_F(QuintrelCliDisplay, CheckQuotesEveryCaptionAsTheDisplayShowsIt) {
  const std::string file =
      Edited("clash.h", {{"/*OPTION CPL:8*/\r\n", "/*OPTION CPL:8*/\r\n/*OPTION CHARSET:A00*/\r\n"},
                         {"\"File    \"", "\"F\xF5le    \""},
                         {"/*DEF exit*/", "/*DEF file*/"}});
  const auto result = Run({"check", file});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stdout, file +
                               ":27: error: \"F\u00FCle\" (MenuID 1): its define writes the name "
                               "MN_FILE, as does \"Exit\" (MenuID 5).\n" +
                               file +
                               ":32: error: \"Exit\" (MenuID 5): its define writes the name "
                               "MN_FILE, as does \"F\u00FCle\" (MenuID 1).\n");
}

TEST_F(QuintrelCliDisplay, CheckReportsCaptionCodesTheFilesRomCannotShow) {
  const std::string file =
      Edited("a00.h", {{"/*OPTION CPL:8*/\r\n", "/*OPTION CPL:8*/\r\n/*OPTION CHARSET:A00*/\r\n"},
                       {"\"Sound   \"", "\"So\x80nd\xF5  \""}});
  auto result = Run({"check", file});
  EXPECT_EQ(result.ExitCode, 1);
  // Named by the line of its row, as check names every item.
  EXPECT_EQ(result.Stdout, file +
                               ":28: error: \"So\\x80ndü\" (MenuID 2): its caption holds "
                               "0x80, which shows no known character on an HD44780-A00 "
                               "display.\n");
  // The same bytes are fine on A02, where 0x80 is Б.
  const std::string a02 =
      Edited("a02.h", {{"/*OPTION CPL:8*/\r\n", "/*OPTION CPL:8*/\r\n/*OPTION CHARSET:A02*/\r\n"},
                       {"\"Sound   \"", "\"So\x80nd\xF5  \""}});
  result = Run({"check", a02});
  EXPECT_EQ(result.ExitCode, 0) << result.Stdout;
  result = Run({"simulate", a02, "--rows", "2", "--keys", "down"});
  EXPECT_EQ(result.Stdout, " File    >\n>SoБndõ  .\n");
}

TEST_F(QuintrelCliDisplay, UsageErrorsNameTheChoices) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"convert", "--charset", "cp437", "a.h", "-o", "-"},
       "--charset: 'cp437' is not a character set; use latin1|a00|a02|st7066-0b"},
      {{"convert", "--display", "16", "a.h", "-o", "-"},
       "--display: '16' is not a display size; write columns x rows, such as 16x2"},
      {{"convert", "--display", "300x2", "a.h", "-o", "-"},
       "--display: A display has 1 to 255 columns and 1 to 64 rows, not 300x2."},
      {{"convert", "a.h", "-o", "-", "--charset"}, "--charset needs a value"},
      {{"convert", "--substitute", "a.h", "-o", "-"}, "--substitute goes with --charset"},
      {{"convert", "--substitute=yes", "a.h", "-o", "-"}, "--substitute takes no value"},
  };
  for (const auto& c : cases) {
    const auto result = Run(c.args);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_THAT(result.Stderr, HasSubstr(std::string("quintrel-cli: error: ") + c.error));
  }
  const auto help = Run({"--help"});
  EXPECT_THAT(help.Stdout, HasSubstr("[--charset latin1|a00|a02|st7066-0b] [--display COLSxROWS]"));
  EXPECT_THAT(help.Stdout, HasSubstr("[--substitute]"));
  EXPECT_THAT(help.Stdout, HasSubstr("unless --substitute\n         allows it"));
}
