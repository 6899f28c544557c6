// The target and keys in the menu file: option lines written only when not the default, read
// back by Import byte for byte, and the engine settings a target's header carries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/menu_import.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "model/menu_options.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;
using Document::TakeParsedMenu;
using Model::TKeys;
using Model::TTarget;

namespace {

// Fills Document with the worked example at width 8, the width of the worked_example.h fixture, so
// the default options can be compared with that file directly.
void BuildExample(Model::TMenuDocument& Document, TTarget Target, TKeys Keys,
                  Model::TCharset Charset = Model::TCharset::Latin1) {
  BuildWorkedExample(Document.Tree);
  Document.Options.CaptionWidth = 8;
  // WithTarget carries the dialect along with the target: nothing here sets a dialect, yet the
  // tests expect DIALECT:C for every target but FlashKeyword. Assigning the target alone would
  // leave the two out of step.
  Document.Options = Model::WithTarget(Document.Options, Target);
  Document.Options.Keys = Keys;
  Document.Options.Charset = Charset;
}

// Keeps the order of the file, which the round trip test relies on, and takes only lines that
// begin with the option comment.
std::vector<std::string> OptionLines(const std::string& Text) {
  std::vector<std::string> options;
  for (const std::string& line : SplitCrLf(Text)) {
    if (line.rfind("/*OPTION", 0) == 0) options.push_back(line);
  }
  return options;
}

// The lines from the first engine setting to the blank line after them.
std::string SettingsBlock(const std::string& Text) {
  // The block ends before the line end that precedes the blank line. Should no blank line follow,
  // the count becomes huge and substr stops at the end of the text.
  const size_t from = Text.find("/* For the engine");
  if (from == std::string::npos) return "";
  return Text.substr(from, Text.find("\r\n\r\n", from) - from);
}

}  // namespace

TEST(FirmwareTargetFile, DefaultsWriteNothingNew) {
  Model::TMenuDocument document;
  BuildExample(document, TTarget::FlashKeyword, TKeys::FourButtons);
  EXPECT_EQ(BuildMenuText(document), Fixture("worked_example.h"));
  // A ROM character set without a target still writes no engine settings.
  document.Options.Charset = Model::TCharset::ST7066_0B;
  // The target is still the default here, so choosing a ROM character set adds its option line but
  // no settings block.
  EXPECT_EQ(SettingsBlock(BuildMenuText(document)), "");
}

TEST(FirmwareTargetFile, EveryTargetAndInputRoundTripsByteForByte) {
  for (const TTarget target : Model::kTargets) {
    for (const TKeys keys : Model::kKeysInputs) {
      Model::TMenuDocument document;
      BuildExample(document, target, keys);
      const std::string text = BuildMenuText(document);
      // Built in the order the writer uses: width, dialect, target, keys. A value at its default
      // adds no line, so FlashKeyword with FourButtons leaves the width alone.
      std::vector<std::string> expected = {"/*OPTION CPL:8*/"};
      if (target != TTarget::FlashKeyword) expected.push_back("/*OPTION DIALECT:C*/");
      if (target != TTarget::FlashKeyword) {
        expected.push_back("/*OPTION TARGET:" + std::string(Model::TargetShortName(target)) + "*/");
      }
      if (keys != TKeys::FourButtons) {
        expected.push_back("/*OPTION KEYS:" + std::string(Model::KeysShortName(keys)) + "*/");
      }
      EXPECT_EQ(OptionLines(text), expected);

      const TParsedMenu parsed = ParseMenuText(text, 16);
      EXPECT_EQ(parsed.Target, target);
      EXPECT_EQ(parsed.Keys, keys);
      Model::TMenuDocument imported;
      // TakeParsedMenu gets a menu of its own, parsed afresh, because parsed above is const and
      // serves only for reading the options.
      TParsedMenu again = ParseMenuText(text, 16);
      TakeParsedMenu(again, imported);
      // Comparing the options as well as the text also catches a value that is lost on import but
      // leaves no trace in the file.
      EXPECT_EQ(imported.Options, document.Options);
      EXPECT_EQ(BuildMenuText(imported), text) << Model::TargetName(target);
    }
  }
}

TEST(FirmwareTargetFile, OptionValuesAreReadInAnyCase) {
  // The target is given with capitals and a blank inside it, and the text has option lines without
  // any menu tables, which the reader accepts.
  const std::string text =
      "/*OPTION CPL:8*/\r\n/*OPTION TARGET:Arduino AVR*/\r\n"
      "/*OPTION KEYS:ENCODER*/\r\n";
  const TParsedMenu parsed = ParseMenuText(text, 16);
  EXPECT_EQ(parsed.Target, TTarget::ArduinoAvr);
  EXPECT_EQ(parsed.Keys, TKeys::Encoder);
}

TEST(FirmwareTargetFile, AnUnknownValueNamesItsLine) {
  struct Case {
    std::string line;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"/*OPTION TARGET:pic*/", "'pic' is not a target"},
           {"/*OPTION KEYS:joystick*/", "'joystick' is not an input"},
       }) {
    try {
      ParseMenuText("/*OPTION CPL:8*/\r\n" + c.line + "\r\n", 16);
      ADD_FAILURE() << c.line << " read";
    } catch (const EMenuFileError& error) {
      const std::string what = error.what();
      // rfind with position 0 matches only at the start, so the message must open with the
      // rejected value; the line number may follow later.
      EXPECT_EQ(what.rfind(c.message, 0), 0u) << what;
      EXPECT_NE(what.find("\nLine 2 of the file."), std::string::npos) << what;
    }
  }
}

// What each target's header tells the engine, before the tables' default qualifier.
TEST(FirmwareTargetFile, TheHeaderCarriesTheEngineSettings) {
  struct Case {
    TTarget target;
    Model::TCharset charset;
    std::vector<std::string> lines;  // after the comment
  };
  // These settings depend on the character set: CortexM has none under Latin-1 and exactly these
  // under HD44780A02.
  const std::vector<std::string> rom = {"#ifndef QMENU_ROM_CAPTIONS",
                                        "#define QMENU_ROM_CAPTIONS 1", "#endif"};
  // Each define sits inside #ifndef, so a value set earlier, for example on the compiler's command
  // line, wins over the header's. ArduinoAvr is the one case that needs an include, since PROGMEM
  // comes from avr/pgmspace.h.
  const std::vector<Case> cases = {
      {TTarget::ArduinoAvr,
       Model::TCharset::Latin1,
       {"#include <avr/pgmspace.h>", "#ifndef MENU_FLASH", "#define MENU_FLASH const PROGMEM",
        "#endif"}},
      {TTarget::AvrFlash,
       Model::TCharset::Latin1,
       {"#ifndef MENU_FLASH", "#define MENU_FLASH const __flash", "#endif", "#ifndef QMENU_ROM",
        "#define QMENU_ROM __flash", "#endif"}},
      {TTarget::Mcs51Sdcc,
       Model::TCharset::Latin1,
       {"#ifndef MENU_FLASH", "#define MENU_FLASH const __code", "#endif", "#ifndef QMENU_ROM",
        "#define QMENU_ROM __code", "#endif"}},
      {TTarget::CortexM, Model::TCharset::Latin1, {}},
      {TTarget::CortexM, Model::TCharset::HD44780A02, rom},
  };
  for (const Case& c : cases) {
    Model::TMenuDocument document;
    BuildExample(document, c.target, TKeys::FourButtons, c.charset);
    const std::string text = BuildMenuText(document);
    std::vector<std::string> lines;
    // With no block, lines stays empty and matches the empty list of CortexM under Latin-1, and
    // the erase below never runs on an empty vector.
    if (const std::string block = SettingsBlock(text); !block.empty()) {
      lines = SplitCrLf(block);
      // Drops the comment that opens the block, leaving just the preprocessor lines the cases
      // list.
      lines.erase(lines.begin());
    }
    EXPECT_EQ(lines, c.lines) << Model::TargetName(c.target);
    if (!lines.empty()) {
      // The line end in the search text matters: without it, "#define MENU_FLASH const" would also
      // match the target's own "const PROGMEM" or "const __flash" inside the block. The target's
      // definition has to come first, ahead of the plain const default.
      EXPECT_LT(text.find("/* For the engine"), text.find("#define MENU_FLASH const\r\n"));
    }
  }
}
