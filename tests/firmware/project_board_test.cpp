// Firmware projects as quintrel-cli project writes them, built unmodified (an Arduino sketch
// against the real Arduino core as the IDE builds it, an AVR or Cortex-M0 Makefile with make)
// and run on the simulated board (simavr; qemu for the Cortex-M0, its pin writes logged): after
// every key pressed through the project's input, the display shows exactly what
// quintrel-cli simulate prints for the project's header.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "menufile/menu_writer.h"
#include "model/caption_text.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "model/shown_text.h"
#include "tests/firmware/arduino_build.h"
#include "tests/firmware/lcd_board.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/settings_example.h"
#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

using namespace FirmwareTest;
using Model::TMenuDocument;
using Model::TMenuTreeNode;

namespace {

TMenuTreeNode* Add(TMenuDocument& Document, TMenuTreeNode* Parent, const std::string& Caption,
                   int32_t Style) {
  const std::string bytes = Model::EncodeCaptionUtf8(Caption, Document.Options.Charset).Bytes;
  TMenuTreeNode* node = Document.Tree.AddChild(Parent, bytes);
  Document.Tree.SetStyle(node, Style);
  return node;
}

void WorkedExample(TMenuDocument& Document) { MenuFileTest::BuildWorkedExampleDocument(Document); }

void Settings(TMenuDocument& Document) { MenuFileTest::BuildSettingsExample(Document); }

// Every style, submenus five levels deep, levels of more rows than the display.
void EveryStyle(TMenuDocument& Document) {
  Document.Options.CaptionWidth = 10;
  TMenuTreeNode* root = Document.Tree.Root();
  Add(Document, root, "Title", Model::MENU_TEXT);
  Add(Document, root, "", Model::MENU_SPACE);
  Add(Document, root, "Beep", Model::MENU_CHECK);
  TMenuTreeNode* volume = Add(Document, root, "Volume", Model::MENU_RADIOMENU);
  for (const char* level : {"Low", "Mid", "High"}) Add(Document, volume, level, Model::MENU_RADIO);
  TMenuTreeNode* deep = Add(Document, root, "Settings", Model::MENU_SUMITEM);
  for (int depth = 1; depth <= 4; ++depth) {
    Add(Document, deep, "Leaf " + std::to_string(depth), Model::MENU_TEXT);
    Add(Document, deep, "Opt " + std::to_string(depth), Model::MENU_CHECK);
    deep = Add(Document, deep, "Level " + std::to_string(depth + 1), Model::MENU_SUMITEM);
  }
  Add(Document, deep, "Bottom", Model::MENU_TEXT);
  for (int i = 1; i <= 6; ++i) {
    Add(Document, root, "Item " + std::to_string(i),
        i % 3 == 0 ? Model::MENU_CHECK : Model::MENU_TEXT);
  }
}

// Captions in the ST7066-0B's ROM: ü and ° are codes the engine must send as they are.
void RomCaptions(TMenuDocument& Document) {
  Document.Options.Charset = Model::TCharset::ST7066_0B;
  Document.Options.CaptionWidth = 14;
  TMenuTreeNode* root = Document.Tree.Root();
  Add(Document, root, "Menü", Model::MENU_TEXT);
  TMenuTreeNode* heat = Add(Document, root, "Heizung 20°C", Model::MENU_SUMITEM);
  Add(Document, heat, "Wärmer", Model::MENU_TEXT);
  Add(Document, heat, "Öko", Model::MENU_CHECK);
  Add(Document, root, "Lüfter", Model::MENU_CHECK);
}

struct ProjectCase {
  std::string name;
  std::function<void(TMenuDocument&)> build;
  Model::TTarget target;
  Model::TKeys keys;
  Model::TDisplaySize display;  // the file's; unset: the project's 16x2
  bool targetInFile;            // else given with --target
  std::string keysPressed;      // u, d, e, b
};

void PrintTo(const ProjectCase& Case, std::ostream* Out) { *Out << Case.name; }

std::vector<ProjectCase> Cases() {
  using T = Model::TTarget;
  using K = Model::TKeys;
  return {
      {"WorkedExampleArduinoFourButtons",
       WorkedExample,
       T::ArduinoAvr,
       K::FourButtons,
       {},
       false,
       "ddduedebbdeedeudeebueueddd"},
      {"WorkedExampleAvrFlashEncoder",
       WorkedExample,
       T::AvrFlash,
       K::Encoder,
       {},
       true,
       "ddeedbudeeb"},
      {"EveryStyleArduinoEncoder20x4",
       EveryStyle,
       T::ArduinoAvr,
       K::Encoder,
       {20, 4},
       true,
       "dddeduebdeddedededeedbbbbuuuuddddddddddde"},
      {"EveryStyleAvrFlashThreeButtons",
       EveryStyle,
       T::AvrFlash,
       K::ThreeButtons,
       {},
       false,
       "ddddeddeddedbdddddddddddbu"},
      {"St7066ArduinoAnalogLadder",
       RomCaptions,
       T::ArduinoAvr,
       K::AnalogLadder,
       {16, 2},
       true,
       "deddebdedeeb"},
      // Numbers, a choice and kept items: edited, kept in the ATmega's EEPROM by the
      // project's menu_kept.c, and Back putting a choice back.
      {"SettingsArduinoFourButtons20x4",
       Settings,
       T::ArduinoAvr,
       K::FourButtons,
       {20, 4},
       true,
       "eeuuededdudeuuubebddde"},
      {"SettingsAvrFlashEncoder20x4",
       Settings,
       T::AvrFlash,
       K::Encoder,
       {20, 4},
       false,
       "eeuuededdudeuuubebddde"},
      {"St7066AvrFlashFourButtons",
       RomCaptions,
       T::AvrFlash,
       K::FourButtons,
       {16, 2},
       false,
       "deddebdedeeb"},
      // The Cortex-M0 in qemu: four buttons, the input its project has.
      {"WorkedExampleCortexMFourButtons",
       WorkedExample,
       T::CortexM,
       K::FourButtons,
       {},
       false,
       "ddduedebbdeedeudeebueueddd"},
      {"EveryStyleCortexMFourButtons20x4",
       EveryStyle,
       T::CortexM,
       K::FourButtons,
       {20, 4},
       true,
       "dddeduebdeddedededeedbbbbuuuuddddddddddde"},
      {"St7066CortexMFourButtons",
       RomCaptions,
       T::CortexM,
       K::FourButtons,
       {16, 2},
       false,
       "deddebdedeeb"},
  };
}

TKeysInput BoardInput(Model::TKeys Keys) {
  switch (Keys) {
    case Model::TKeys::ThreeButtons:
      return TKeysInput::ThreeButtons;
    case Model::TKeys::Encoder:
      return TKeysInput::Encoder;
    case Model::TKeys::AnalogLadder:
      return TKeysInput::AnalogLadder;
    case Model::TKeys::FourButtons:
      break;
  }
  return TKeysInput::FourButtons;
}

std::string KeyNames(const std::string& Letters) {
  std::string names;
  for (const char key : Letters) {
    names += names.empty() ? "" : ",";
    names += key == 'u' ? "up" : key == 'd' ? "down" : key == 'e' ? "enter" : "back";
  }
  return names;
}

class ProjectOnLcdBoard : public ::testing::TestWithParam<ProjectCase> {};

}  // namespace

TEST_P(ProjectOnLcdBoard, BuildsUnmodifiedAndShowsWhatSimulatePrints) {
  const ProjectCase& c = GetParam();
  const bool arduino = c.target == Model::TTarget::ArduinoAvr;
  const bool m0 = c.target == Model::TTarget::CortexM;
  if (const std::string missing = arduino ? MissingArduinoCore()
                                  : m0    ? MissingM0LcdTools()
                                          : MissingLcdBoardTools();
      !missing.empty()) {
    FAIL() << missing << " not found; ./test.sh installs it";
  }
  if (const std::string missing = m0 ? "" : MissingLcdBoardTools(); !missing.empty())
    FAIL() << missing;

  // The menu file as the editor saves it: its options, the target named in it or not.
  TMenuDocument document;
  c.build(document);
  document.Options.Keys = c.keys;
  document.Options.Display = c.display;
  if (c.targetInFile) document.SetOptions(Model::WithTarget(document.Options, c.target));
  const TTempFolder scratch;
  const std::string menuFile = scratch / "menu_file.h";
  MenuFileTest::WriteBytes(menuFile, MenuFile::BuildMenuText(document));

  const std::filesystem::path folder = scratch / "MenuFirmware";
  std::vector<std::string> project = {QUINTREL_CLI, "project", menuFile, "-o", folder.string()};
  if (!c.targetInFile) {
    project.insert(project.end(), {"--target", std::string(Model::TargetShortName(c.target))});
  }
  const TToolResult generated = RunTool(project, scratch.Path());
  ASSERT_EQ(generated.ExitCode, 0) << generated.Stderr;

  TLcdFirmware firmware;
  firmware.Input = BoardInput(c.keys);
  firmware.Columns = c.display.IsSet() ? c.display.Columns : 16;
  firmware.Rows = c.display.IsSet() ? c.display.Rows : 2;
  std::vector<TLcdDisplay> played;
  try {
    if (m0) {
      played =
          PlayM0Project(folder.string(), firmware.Columns, firmware.Rows, c.keysPressed, scratch);
    } else {
      std::string elf;
      if (arduino) {
        elf = BuildArduinoSketch(folder, scratch);
      } else {
        RunStep({"make", "-C", folder.string()}, scratch);
        elf = (folder / "menu.elf").string();
      }
      played = PlayOnLcdBoard(elf, firmware, c.keysPressed, scratch);
    }
  } catch (const EFirmwareStepFailed& e) {
    FAIL() << e.what();
  }

  // The project's header names its display: simulate shows that size.
  const std::string header = (folder / "menu.h").string();
  ASSERT_EQ(played.size(), c.keysPressed.size() + 1);
  for (size_t pressed = 0; pressed <= c.keysPressed.size(); ++pressed) {
    std::vector<std::string> simulate = {QUINTREL_CLI, "simulate", header};
    if (pressed > 0) {
      simulate.insert(simulate.end(), {"--keys", KeyNames(c.keysPressed.substr(0, pressed))});
    }
    const TToolResult expected = RunTool(simulate, scratch.Path());
    ASSERT_EQ(expected.ExitCode, 0) << expected.Stderr;
    std::string shown;
    for (const std::string& row : played[pressed]) {
      // Simulate prints the whole display the header names, blanks beyond the menu's lines too.
      ASSERT_EQ(row.size(), static_cast<size_t>(firmware.Columns));
      shown += Model::DisplayText(row, document.Options.Charset) + "\n";
    }
    ASSERT_EQ(shown, expected.Stdout) << "after the keys " << c.keysPressed.substr(0, pressed);
  }
}

INSTANTIATE_TEST_SUITE_P(Projects, ProjectOnLcdBoard, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The Cortex-M0 project (the micro:bit's nRF51) and the 8051 project (SDCC) build unmodified
// with their Makefiles, without a warning, for each menu, as for the board (no simulated board
// linked in). The Cortex-M0 project runs in qemu above; nothing here runs an 8051.
TEST(ProjectForCortexM0And8051, BuildsUnmodifiedWithItsMakefile) {
  for (const auto& [target, tool] : std::vector<std::pair<std::string, std::string>>{
           {"Cortex-M", "arm-none-eabi-gcc"}, {"8051", "sdcc"}}) {
    if (!ToolOnPath(tool) || !ToolOnPath("make"))
      FAIL() << tool << " not found; ./test.sh installs it";
    for (const auto& build :
         std::vector<std::function<void(TMenuDocument&)>>{WorkedExample, EveryStyle, RomCaptions}) {
      TMenuDocument document;
      build(document);
      const TTempFolder scratch;
      const std::string menuFile = scratch / "menu_file.h";
      MenuFileTest::WriteBytes(menuFile, MenuFile::BuildMenuText(document));
      const std::filesystem::path folder = scratch / "Board";
      const TToolResult generated =
          RunTool({QUINTREL_CLI, "project", menuFile, "-o", folder.string(), "--target", target},
                  scratch.Path());
      ASSERT_EQ(generated.ExitCode, 0) << generated.Stderr;
      try {
        const TToolResult built = RunStep({"make", "-C", folder.string()}, scratch);
        // The compilers' messages, if any (packihx reports its count there too).
        EXPECT_EQ(built.Stderr.find("arning"), std::string::npos) << target << built.Stderr;
        EXPECT_EQ(built.Stdout.find("arning"), std::string::npos) << built.Stdout;
      } catch (const EFirmwareStepFailed& e) {
        FAIL() << target << ": " << e.what();
      }
      EXPECT_TRUE(std::filesystem::exists(folder / "menu.hex")) << target;
    }
  }
}
