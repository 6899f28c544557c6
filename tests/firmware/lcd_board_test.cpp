// The menu on a simulated board with an HD44780 display: firmware built from the plain C
// example, the engine, the display driver and each input routine runs in simavr, keys are
// pressed through the input (button levels with bounce, encoder phases, ladder voltages), and
// after every key the display's DDRAM, read through the module's character set, must show
// exactly what quintrel-cli simulate prints for the same file and keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "menufile/menu_writer.h"
#include "model/caption_text.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "tests/firmware/lcd_board.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

using namespace FirmwareTest;
using Model::TMenuDocument;
using Model::TMenuTreeNode;

namespace {

TMenuTreeNode* Add(TMenuDocument& Document, TMenuTreeNode* Parent, const std::string& Caption,
                   int32_t Style) {
  // Captions are typed as text and stored in the codes of the document's character set.
  const std::string bytes = Model::EncodeCaptionUtf8(Caption, Document.Options.Charset).Bytes;
  TMenuTreeNode* node = Document.Tree.AddChild(Parent, bytes);
  Document.Tree.SetStyle(node, Style);
  return node;
}

void WorkedExample(TMenuDocument& Document) { MenuFileTest::BuildWorkedExampleDocument(Document); }

// Every style, submenus five levels deep, levels of more rows than the display, a radio menu
// with two groups, spacers first and last, and a caption with Latin-1 letters and a control
// code (drawn as '?').
void EveryStyle(TMenuDocument& Document) {
  Document.Options.CaptionWidth = 10;
  TMenuTreeNode* root = Document.Tree.Root();
  Add(Document, root, "Title", Model::MENU_TEXT);
  Add(Document, root, "", Model::MENU_SPACE);
  Add(Document, root, "Beep", Model::MENU_CHECK);
  TMenuTreeNode* volume = Add(Document, root, "Volume", Model::MENU_RADIOMENU);
  for (const char* level : {"Low", "Mid", "High"}) Add(Document, volume, level, Model::MENU_RADIO);
  TMenuTreeNode* deep = Add(Document, root, "Settings", Model::MENU_SUMITEM);
  Add(Document, deep, "", Model::MENU_SPACE);
  for (int depth = 1; depth <= 4; ++depth) {
    Add(Document, deep, "Leaf " + std::to_string(depth), Model::MENU_TEXT);
    Add(Document, deep, "Opt " + std::to_string(depth), Model::MENU_CHECK);
    deep = Add(Document, deep, "Level " + std::to_string(depth + 1), Model::MENU_SUMITEM);
  }
  Add(Document, deep, "Bottom", Model::MENU_TEXT);
  TMenuTreeNode* mode = Add(Document, root, "Mode", Model::MENU_RADIOMENU);
  Add(Document, mode, "A", Model::MENU_RADIO);
  Add(Document, mode, "B", Model::MENU_RADIO);
  Add(Document, mode, "", Model::MENU_SPACE);
  Add(Document, mode, "C", Model::MENU_RADIO);
  Document.Tree.AddChild(root, std::string("Caf\xE9\x01\xFF", 6));
  for (int i = 1; i <= 6; ++i) {
    Add(Document, root, "Item " + std::to_string(i),
        i % 3 == 0 ? Model::MENU_CHECK : Model::MENU_TEXT);
  }
  Add(Document, root, "", Model::MENU_SPACE);
}

// Captions in a display's character ROM, the file naming the ROM and the display's size.
std::function<void(TMenuDocument&)> RomCaptions(Model::TCharset Charset, int Columns, int Rows) {
  return [=](TMenuDocument& Document) {
    Document.Options.Charset = Charset;
    Document.Options.Display = {Columns, Rows};
    Document.Options.CaptionWidth = Columns - 2;
    TMenuTreeNode* root = Document.Tree.Root();
    Add(Document, root, "Menü", Model::MENU_TEXT);
    TMenuTreeNode* heat = Add(Document, root, "Heizung 20°C", Model::MENU_SUMITEM);
    Add(Document, heat, "Wärmer", Model::MENU_TEXT);
    Add(Document, heat, "Kühler", Model::MENU_TEXT);
    Add(Document, heat, "Öko", Model::MENU_CHECK);
    TMenuTreeNode* speed = Add(Document, root, "Lüfter", Model::MENU_RADIOMENU);
    Add(Document, speed, "Schnell", Model::MENU_RADIO);
    Add(Document, speed, "Leise", Model::MENU_RADIO);
    Add(Document, root, "Ende", Model::MENU_TEXT);
  };
}

// The A00 ROM has no Ä, Ö, Ü or ß: its menu keeps to ä, ö, ü, ° and its arrow.
void A00Captions(TMenuDocument& Document) {
  Document.Options.Charset = Model::TCharset::HD44780A00;
  Document.Options.Display = {20, 4};
  Document.Options.CaptionWidth = 12;
  TMenuTreeNode* root = Document.Tree.Root();
  Add(Document, root, "Menü → Ende", Model::MENU_TEXT);
  TMenuTreeNode* heat = Add(Document, root, "Temp 20°C", Model::MENU_SUMITEM);
  Add(Document, heat, "wärmer", Model::MENU_TEXT);
  Add(Document, heat, "kühler", Model::MENU_CHECK);
  Add(Document, root, "Größe", Model::MENU_TEXT);
  Add(Document, root, "Töne", Model::MENU_CHECK);
}

struct BoardCase {
  std::string name;
  std::function<void(TMenuDocument&)> build;
  TLcdFirmware firmware;
  std::string keys;  // u, d, e, b
};

void PrintTo(const BoardCase& Case, std::ostream* Out) { *Out << Case.name; }

// The golden keys of the worked example: scrolling, the check item, both radio items, Back to
// the row it came from, the marks kept, Down and Up at either end.
const char* const kWorkedExampleKeys = "ddduedebbdeedeudeebueueddd";

std::vector<BoardCase> Cases() {
  using K = TKeysInput;
  TLcdFirmware four, three, encoder, ladder;
  three.Input = K::ThreeButtons;
  encoder.Input = K::Encoder;
  ladder.Input = K::AnalogLadder;
  TLcdFirmware big = encoder;
  big.Columns = 20;
  big.Rows = 4;
  TLcdFirmware rom = ladder;
  rom.RomCaptions = true;
  TLcdFirmware a00;
  a00.Columns = 20;
  a00.Rows = 4;
  a00.RomCaptions = true;
  a00.FlashSpace = true;
  return {
      {"WorkedExampleFourButtons", WorkedExample, four, kWorkedExampleKeys},
      {"WorkedExampleThreeButtons", WorkedExample, three, "ddeedbdeeb"},
      {"WorkedExampleEncoder", WorkedExample, encoder, "ddeedbudeeb"},
      {"WorkedExampleAnalogLadder", WorkedExample, ladder, "ddeedbdeebe"},
      {"EveryStyleEncoder20x4", EveryStyle, big, "dddeduebdeddedededeedbbbbuuuuddddddddddde"},
      {"EveryStyleThreeButtons", EveryStyle, three, "ddddeddeddedbdddddddddddbu"},
      {"St7066CaptionsAnalogLadder", RomCaptions(Model::TCharset::ST7066_0B, 16, 2), rom,
       "deddebdedeeb"},
      {"A02CaptionsFourButtons", RomCaptions(Model::TCharset::HD44780A02, 16, 2),
       [] {
         TLcdFirmware f;
         f.RomCaptions = true;
         return f;
       }(),
       "deddebdedeeb"},
      {"A00CaptionsFlashSpace20x4", A00Captions, a00, "dedebddeu"},
  };
}

std::string KeyNames(const std::string& Letters) {
  std::string names;
  for (const char key : Letters) {
    names += names.empty() ? "" : ",";
    names += key == 'u' ? "up" : key == 'd' ? "down" : key == 'e' ? "enter" : "back";
  }
  return names;
}

class MenuOnLcdBoard : public ::testing::TestWithParam<BoardCase> {};

}  // namespace

namespace {

// The document as the test exports it: the C dialect.
std::string Header(const BoardCase& Case, TMenuDocument& Document) {
  Case.build(Document);
  Document.SetDialect(Model::TMenuDialect::StandardC);
  return MenuFile::BuildMenuText(Document);
}

// After every key the display, read through the document's character set, shows what
// quintrel-cli simulate prints for the same keys; columns beyond the menu's lines stay blank.
void ExpectSimulateShows(const BoardCase& Case, const TMenuDocument& Document,
                         const std::string& Header, const std::vector<TLcdDisplay>& Played,
                         const TTempFolder& Scratch) {
  const Model::TCharset charset = Document.Options.Charset;
  const size_t width =
      static_cast<size_t>(Document.Options.Display.IsSet() ? Document.Options.Display.Columns
                                                           : Document.Options.CaptionWidth + 2);
  const size_t columns = static_cast<size_t>(Case.firmware.Columns);
  ASSERT_LE(width, columns);
  ASSERT_EQ(Played.size(), Case.keys.size() + 1);
  const std::string menuFile = Scratch / "menu_file.h";
  MenuFileTest::WriteBytes(menuFile, Header);
  for (size_t pressed = 0; pressed <= Case.keys.size(); ++pressed) {
    std::vector<std::string> simulate = {QUINTREL_CLI, "simulate", menuFile};
    if (!Document.Options.Display.IsSet()) {
      simulate.insert(simulate.end(), {"--rows", std::to_string(Case.firmware.Rows)});
    }
    if (pressed > 0)
      simulate.insert(simulate.end(), {"--keys", KeyNames(Case.keys.substr(0, pressed))});
    const TToolResult expected = RunTool(simulate, Scratch.Path());
    ASSERT_EQ(expected.ExitCode, 0) << expected.Stderr;

    std::string shown;
    for (const std::string& row : Played[pressed]) {
      ASSERT_EQ(row.size(), columns);
      shown += Model::DisplayText(row.substr(0, width), charset) + "\n";
      EXPECT_EQ(row.substr(width), std::string(columns - width, ' '))
          << "after " << pressed << " keys";
    }
    ASSERT_EQ(shown, expected.Stdout) << "after the keys " << Case.keys.substr(0, pressed);
  }
}

}  // namespace

TEST_P(MenuOnLcdBoard, ShowsWhatSimulatePrintsAfterEveryKey) {
  const BoardCase& c = GetParam();
  if (const std::string missing = MissingLcdBoardTools(); !missing.empty()) {
    FAIL() << missing << " not found; ./test.sh installs it";
  }
  TMenuDocument document;
  const std::string header = Header(c, document);
  const TTempFolder scratch;
  std::vector<TLcdDisplay> played;
  try {
    played =
        PlayOnLcdBoard(BuildLcdFirmware(header, c.firmware, scratch), c.firmware, c.keys, scratch);
  } catch (const EFirmwareStepFailed& e) {
    FAIL() << e.what();
  }
  ExpectSimulateShows(c, document, header, played, scratch);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuOnLcdBoard, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

namespace {

class MenuOnM0LcdBoard : public ::testing::TestWithParam<BoardCase> {};

std::vector<BoardCase> M0Cases() {
  TLcdFirmware small, big, rom;
  big.Columns = 20;
  big.Rows = 4;
  rom.RomCaptions = true;
  return {
      {"WorkedExample", WorkedExample, small, kWorkedExampleKeys},
      {"EveryStyle20x4", EveryStyle, big, "dddeduebdeddedededeedbbbbuuuuddddddddddde"},
      {"St7066Captions", RomCaptions(Model::TCharset::ST7066_0B, 16, 2), rom, "deddebdedeeb"},
  };
}

}  // namespace

// The same driver on a Cortex-M0 in qemu, its pin writes logged through semihosting into the
// HD44780 model.
TEST_P(MenuOnM0LcdBoard, ShowsWhatSimulatePrintsAfterEveryKey) {
  const BoardCase& c = GetParam();
  if (const std::string missing = MissingM0LcdTools(); !missing.empty()) {
    FAIL() << missing << " not found; ./test.sh installs it";
  }
  TMenuDocument document;
  const std::string header = Header(c, document);
  const TTempFolder scratch;
  std::vector<TLcdDisplay> played;
  try {
    played = PlayOnM0LcdBoard(header, c.firmware, c.keys, scratch);
  } catch (const EFirmwareStepFailed& e) {
    FAIL() << e.what();
  }
  ExpectSimulateShows(c, document, header, played, scratch);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuOnM0LcdBoard, ::testing::ValuesIn(M0Cases()),
                         [](const auto& info) { return info.param.name; });

namespace {

// The build command board_avr.c's comment gives, as one line of shell.
std::string DocumentedCommand(const std::string& BoardSource) {
  const size_t start = BoardSource.find("avr-gcc");
  const size_t end = BoardSource.find("-o menu.elf", start);
  if (start == std::string::npos || end == std::string::npos) return "";
  std::string command;
  std::istringstream lines(BoardSource.substr(start, end + 11 - start));
  for (std::string line; std::getline(lines, line);) {
    const size_t text = line.find_first_not_of(" *");
    line = text == std::string::npos ? "" : line.substr(text);
    if (!line.empty() && line.back() == '\\') line.pop_back();
    command += line + " ";
  }
  return command;
}

}  // namespace

// The plain C example built for the ATmega328P exactly as its board's comment says, from a
// copy of the engine's folder with the menu exported in the C dialect beside it, shows on the
// display what simulate prints.
TEST(PlainCExampleOnLcdBoard, BuildsAsItsCommentSaysAndShowsTheMenu) {
  if (const std::string missing = MissingLcdBoardTools(); !missing.empty()) {
    FAIL() << missing << " not found; ./test.sh installs it";
  }
  const TTempFolder scratch;
  const std::filesystem::path engine = scratch / "engine";
  std::filesystem::copy(std::string(QUINTREL_SOURCE_DIR) + "/engine", engine,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path example = engine / "examples" / "plain_c";
  MenuFileTest::WriteBytes(example / "menu.h", MenuFileTest::Fixture("worked_example_c.h"));
  const std::string command = DocumentedCommand(MenuFileTest::ReadBytes(example / "board_avr.c"));
  ASSERT_NE(command, "");
  const TToolResult built =
      RunTool({"sh", "-c", "cd '" + example.string() + "' && " + command}, scratch.Path());
  ASSERT_EQ(built.ExitCode, 0) << command << "\n" << built.Stderr;
  EXPECT_EQ(built.Stderr, "");

  std::vector<TLcdDisplay> played;
  try {
    played = PlayOnLcdBoard(example / "menu.elf", TLcdFirmware{}, "dde", scratch);
  } catch (const EFirmwareStepFailed& e) {
    FAIL() << e.what();
  }
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[0], TLcdDisplay({">File    >      ", " Sound   .      "}));
  EXPECT_EQ(played[3], TLcdDisplay({">Fast    o      ", " Slow    o      "}));
}
