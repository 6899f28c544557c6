// quintrel-cli project: the options over the file's, the user's file kept, an edited
// generated file refused by name with nothing written, usage errors.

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

// Adds one menu file to the command-line fixture. That file names no target, so a test that
// expects a project has to pass --target, and one that leaves it out sees the refusal.
class QuintrelCliProject : public CliTest::TCliTest {
 protected:
  // Writes the same bytes to the same path at each call, so a second call in one test resets the
  // file instead of adding another.
  std::string Example() {
    const std::string file = folder / "example.h";
    WriteBytes(file, Fixture("worked_example.h"));
    return file;
  }
};

}  // namespace

TEST_F(QuintrelCliProject, WritesASketchWithTheOptionsGiven) {
  const std::string out = folder / "Oven";
  // The values are given as "ARDUINO" and "Encoder", while the header checked below holds
  // "arduino" and "encoder": case is ignored on input and the written form is lower case.
  const auto result = Run({"project", Example(), "-o", out, "--target", "ARDUINO", "--keys",
                           "Encoder", "--display", "20x4"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_THAT(result.Stdout, HasSubstr("wrote Oven.ino\n"));
  EXPECT_THAT(result.Stdout, HasSubstr("wrote keys_encoder.c\n"));
  EXPECT_THAT(result.Stdout, HasSubstr("wrote menu_user.c\n"));
  const std::string header = ReadBytes(out + "/menu.h");
  // One string across three lines, so the order of the options and their CRLF endings are checked
  // along with the values.
  EXPECT_THAT(header, HasSubstr("/*OPTION DISPLAY:20x4*/\r\n/*OPTION TARGET:arduino*/\r\n"
                                "/*OPTION KEYS:encoder*/\r\n"));
  EXPECT_THAT(header, HasSubstr("/*OPTION DIALECT:C*/"));
  // The header reads back: simulate shows it on its display.
  const auto shown = Run({"simulate", out + "/menu.h"});
  EXPECT_EQ(shown.ExitCode, 0) << shown.Stderr;
  // No size is passed to simulate, so 20x4 comes from the header. Each row is a cursor, 8 caption
  // characters and a mark, 10 in all, padded with 10 spaces; three items leave the fourth row
  // blank.
  EXPECT_EQ(shown.Stdout,
            ">File    >          \n Sound   .          \n Mode    >          \n"
            "                    \n");
}

TEST_F(QuintrelCliProject, RegeneratingKeepsYourFileAndRefusesAnEditedOne) {
  const std::string in = Example();
  const std::string out = folder / "Oven";
  ASSERT_EQ(Run({"project", in, "-o", out, "--target", "avr"}).ExitCode, 0);
  WriteBytes(out + "/menu_user.c", "/* mine */\n");
  auto result = Run({"project", in, "-o", out, "--target", "avr", "--keys", "three-buttons"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_THAT(result.Stdout, HasSubstr("wrote Makefile\n"));
  EXPECT_THAT(result.Stdout, HasSubstr("kept menu_user.c (yours)\n"));
  EXPECT_EQ(ReadBytes(out + "/menu_user.c"), "/* mine */\n");

  // Read after the second run, so the added comment is the only difference from what that run
  // generated.
  const std::string main = ReadBytes(out + "/main.c") + "/* my change */\n";
  WriteBytes(out + "/main.c", main);
  // Must be read between the two runs: the next one drops --keys, so a Makefile written before the
  // refusal could show up as a difference.
  const std::string makefile = ReadBytes(out + "/Makefile");
  result = Run({"project", in, "-o", out, "--target", "avr"});
  EXPECT_EQ(result.ExitCode, 1);
  // Not even one "wrote" line: the edited file is found before anything is reported as written.
  EXPECT_EQ(result.Stdout, "");
  EXPECT_THAT(result.Stderr, HasSubstr("The generated file main.c was edited"));
  EXPECT_EQ(ReadBytes(out + "/main.c"), main);
  EXPECT_EQ(ReadBytes(out + "/Makefile"), makefile);  // the keys' change was not written
}

// "-o ." and a path ending in a separator name the folder itself: its name is the sketch's.
TEST_F(QuintrelCliProject, TheSketchIsNamedAfterTheFolderHoweverItIsWritten) {
  const std::string in = Example();
  const std::filesystem::path sketch = folder / "Oven";
  const std::string grill = folder / "Grill";
  // The shell's cd below needs this folder to exist; Grill is left for the command to create.
  std::filesystem::create_directories(sketch);
#ifndef _WIN32
  // "-o ." from within the folder: the name comes from the folder, not from ".". A shell
  // starts the program there, which the Windows build has none of.
  const auto fromWithin =
      FirmwareTest::RunTool({"sh", "-c",
                             "cd '" + sketch.string() + "' && '" + QUINTREL_CLI + "' project '" +
                                 in + "' -o . --target arduino"},
                            output.Path());
  EXPECT_EQ(fromWithin.ExitCode, 0) << fromWithin.Stderr;
  EXPECT_TRUE(std::filesystem::exists(sketch / "Oven.ino"));
#endif
  // With a trailing separator the last component of the path is empty, so the sketch's name has to
  // come from the component before it.
  auto result = Run({"project", in, "-o", grill + "/", "--target", "arduino"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_TRUE(std::filesystem::exists(grill + "/Grill.ino"));
}

TEST_F(QuintrelCliProject, RefusesWhatItCannotWrite) {
  const std::string in = Example();
  auto result = Run({"project", in, "-o", folder / "P"});
  // A missing target ends with status 1, whereas the unusable or missing options below end with 2.
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Stderr, HasSubstr("choose one, such as --target arduino"));
  EXPECT_FALSE(std::filesystem::exists(folder / "P"));

  result = Run({"project", in, "-o", folder / "P", "--target", "pic"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Stderr,
              HasSubstr("--target: 'pic' is not a target; use flash|arduino|avr|8051|cortex-m"));
  result = Run({"project", in, "--target", "avr"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Stderr, HasSubstr("project needs -o DIR"));
  // No target is given here either, yet the status is 2 and not 1: the bad --keys value is
  // reported ahead of the missing target.
  result = Run({"project", in, "-o", folder / "P", "--keys", "joystick"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Stderr, HasSubstr("'joystick' is not an input"));
}
