// The engine on real instruction sets: a firmware built from it and an exported header plays
// keys on an ATmega328P (simavr) and a Cortex-M0 (qemu), in both dialects, with PROGMEM and
// __flash tables on the ATmega, and prints the display after every key. Each display must
// equal, byte for byte, what quintrel-cli simulate records for the same file and keys.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "menufile/menu_writer.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "model/shown_text.h"
#include "tests/firmware/device_run.h"
#include "tests/firmware/tree_generator.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/settings_example_keys.h"
#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

using namespace FirmwareTest;
using MenuSim::TDeviceKey;
using Model::TMenuDocument;
using Model::TMenuTreeNode;

namespace {

// The device's screens as simulate writes them: each line's bytes as the file's display
// (Latin-1 here) shows them, in UTF-8.
std::string ShownScreens(const std::string& Played) {
  std::string shown;
  size_t start = 0;
  while (start < Played.size()) {
    size_t end = Played.find('\n', start);
    if (end == std::string::npos) end = Played.size();
    shown += Model::ShownText(std::string_view(Played).substr(start, end - start),
                              Model::TCharset::Latin1);
    if (end < Played.size()) shown += '\n';
    start = end + 1;
  }
  return shown;
}

struct MenuCase {
  std::string name;
  std::function<void(TMenuDocument&)> build;
  int rows;
  uint32_t keySeed;
};

// Items of every style, submenus six levels deep, levels of more rows than the display, two
// radio groups in one radio menu, spacers first and last in a level, captions with Latin-1
// and control bytes, and a row of the end kind.
void EveryStyle(TMenuDocument& Document) {
  Model::TMenuTree& tree = Document.Tree;
  Document.Options.CaptionWidth = 10;
  const auto add = [&tree](TMenuTreeNode* Parent, const std::string& Caption, int32_t Style) {
    TMenuTreeNode* node = tree.AddChild(Parent, Caption);
    tree.SetStyle(node, Style);
    return node;
  };
  TMenuTreeNode* root = tree.Root();
  add(root, "Title", Model::MENU_TEXT);
  add(root, "", Model::MENU_SPACE);
  add(root, "Beep", Model::MENU_CHECK);
  TMenuTreeNode* volume = add(root, "Volume", Model::MENU_RADIOMENU);
  for (const char* level : {"Low", "Mid", "High"}) add(volume, level, Model::MENU_RADIO);
  TMenuTreeNode* deep = add(root, "Settings", Model::MENU_SUMITEM);
  add(deep, "", Model::MENU_SPACE);
  for (int depth = 1; depth <= 5; ++depth) {
    add(deep, "Leaf " + std::to_string(depth), Model::MENU_TEXT);
    add(deep, "Opt " + std::to_string(depth), Model::MENU_CHECK);
    deep = add(deep, "Level " + std::to_string(depth + 1), Model::MENU_SUMITEM);
  }
  add(deep, "Bottom", Model::MENU_TEXT);
  TMenuTreeNode* mode = add(root, "Mode", Model::MENU_RADIOMENU);
  add(mode, "A", Model::MENU_RADIO);
  add(mode, "B", Model::MENU_RADIO);
  add(mode, "", Model::MENU_SPACE);
  add(mode, "C", Model::MENU_RADIO);
  add(mode, "D", Model::MENU_RADIO);
  add(root, std::string("Caf\xE9\x01\xA0\xFF", 7), Model::MENU_TEXT);
  add(root, "End kind", Model::MENU_END);
  for (int i = 1; i <= 10; ++i) {
    add(root, "Item " + std::to_string(i), i % 3 == 0 ? Model::MENU_CHECK : Model::MENU_TEXT);
  }
  add(root, "", Model::MENU_SPACE);
}

std::function<void(TMenuDocument&)> Generated(TTreeShape Shape, int Items, uint32_t Seed,
                                              int32_t Width) {
  return [=](TMenuDocument& Document) {
    Document.Options.CaptionWidth = Width;
    GenerateTree(Document.Tree, Shape, Items, Seed, true);
  };
}

std::vector<MenuCase> Menus() {
  return {
      {"WorkedExample", MenuFileTest::BuildWorkedExampleDocument, 4, 1},
      {"EveryStyle", EveryStyle, 4, 2},
      {"RandomTree", Generated(TTreeShape::Random, 60, 31, 9), 2, 3},
      {"BushyTree", Generated(TTreeShape::Bushy, 45, 32, 6), 8, 4},
      {"FlatTree", Generated(TTreeShape::Flat, 30, 33, 12), 4, 5},
      {"ChainTree", Generated(TTreeShape::Chain, 12, 34, 3), 2, 6},
  };
}

// Random keys, Down and Enter more often than Up and Back, so that the player goes deep.
std::vector<TDeviceKey> RandomKeys(uint32_t Seed, int Count) {
  std::mt19937 random(Seed);
  const TDeviceKey kinds[] = {TDeviceKey::Down,  TDeviceKey::Down,  TDeviceKey::Down,
                              TDeviceKey::Enter, TDeviceKey::Enter, TDeviceKey::Up,
                              TDeviceKey::Up,    TDeviceKey::Back};
  std::vector<TDeviceKey> keys;
  for (int i = 0; i < Count; ++i) keys.push_back(kinds[random() % std::size(kinds)]);
  return keys;
}

int DepthOf(const Model::TMenuTree& Tree) {
  int deepest = 0;
  for (const TMenuTreeNode* node = Tree.Root(); node != nullptr; node = node->NextInPreOrder()) {
    int depth = 0;
    for (const TMenuTreeNode* up = node; up->Parent() != nullptr; up = up->Parent()) ++depth;
    deepest = std::max(deepest, depth);
  }
  return deepest;
}

struct RunCase {
  MenuCase menu;
  TDeviceBuild build;
};

void PrintTo(const RunCase& Case, std::ostream* Out) {
  *Out << Case.menu.name << " on " << Case.build.Name;
}

std::vector<RunCase> Cases() {
  std::vector<RunCase> cases;
  for (const MenuCase& menu : Menus()) {
    for (const TDeviceBuild& build : DeviceBuilds()) cases.push_back({menu, build});
  }
  return cases;
}

class EngineOnDevice : public ::testing::TestWithParam<RunCase> {};

}  // namespace

TEST_P(EngineOnDevice, ShowsWhatSimulateShowsAfterEveryKey) {
  const RunCase& c = GetParam();
  if (const std::string missing = MissingDeviceTools(c.build.Target); !missing.empty()) {
    FAIL() << missing << " not found; ./test.sh installs it";
  }
  TMenuDocument document;
  c.menu.build(document);
  // The worked example's flash header is the fixture itself.
  const std::string header =
      c.menu.name == "WorkedExample" && c.build.Dialect == Model::TMenuDialect::Flash
          ? MenuFileTest::Fixture("worked_example.h")
          : MenuFileTest::MenuText(document.Tree, document.Options.CaptionWidth, c.build.Dialect);
  const std::vector<TDeviceKey> keys = RandomKeys(c.menu.keySeed, 90);
  // The firmware's default of 8 levels, or as many as the menu opens.
  const int depth = std::max(8, DepthOf(document.Tree) + 1);

  const TTempFolder scratch;
  const std::string menuFile = scratch / "menu_file.h";
  MenuFileTest::WriteBytes(menuFile, header);
  const std::string recorded = scratch / "screens.txt";
  const TToolResult simulate =
      RunTool({QUINTREL_CLI, "simulate", menuFile, "--rows", std::to_string(c.menu.rows), "--keys",
               KeyList(keys), "--record", recorded},
              scratch.Path());
  // A menu whose radio menus the tables cannot tie to their items is shown all the same, as
  // the engine reads it, and the device must show it alike; anything else that check would
  // report is not expected.
  ASSERT_EQ(simulate.ExitCode == 0                                         ? ""
            : simulate.Stderr.find("device tables: ") == std::string::npos ? simulate.Stderr
                                                                           : "",
            "");
  const std::string expected = MenuFileTest::ReadBytes(recorded);

  std::string played;
  try {
    played = PlayOnDevice(header, c.build, keys, c.menu.rows, depth, scratch);
  } catch (const EFirmwareStepFailed& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(ShownScreens(played), expected);
  // The same comparison as firmware CI makes it.
  MenuFileTest::WriteBytes(scratch / "played.txt", ShownScreens(played));
  const TToolResult check =
      RunTool({QUINTREL_CLI, "simulate", menuFile, "--rows", std::to_string(c.menu.rows), "--keys",
               KeyList(keys), "--expect", scratch / "played.txt"},
              scratch.Path());
  EXPECT_EQ(check.ExitCode, simulate.ExitCode) << check.Stderr;
  EXPECT_THAT(check.Stderr, ::testing::Not(::testing::HasSubstr("played.txt:")));
}

INSTANTIATE_TEST_SUITE_P(Menus, EngineOnDevice, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return info.param.menu.name + "_" + info.param.build.Name;
});

namespace FirmwareTest {

void PrintTo(const TDeviceBuild& Build, std::ostream* Out) { *Out << Build.Name; }

}  // namespace FirmwareTest

namespace {

class WorkedExampleOnDevice : public ::testing::TestWithParam<TDeviceBuild> {};

// The keys of the fixture worked_example.screens, which holds the displays they give on two
// rows, checked by hand: scrolling, the check item, both radio items, Back to the row it came
// from, the marks kept, Down and Up at either end.
const char* const kGoldenKeys =
    "down,down,down,up,enter,down,enter,back,back,down,enter,enter,down,enter,up,down,enter,"
    "enter,back,up,enter,up,enter,down,down,down";

std::vector<TDeviceKey> KeysOf(const std::string& List) {
  std::vector<TDeviceKey> keys;
  size_t start = 0;
  while (start < List.size()) {
    size_t end = List.find(',', start);
    if (end == std::string::npos) end = List.size();
    keys.push_back(*MenuSim::DeviceKeyFromName(List.substr(start, end - start)));
    start = end + 1;
  }
  return keys;
}

}  // namespace

// A golden file as firmware CI keeps one: the device and quintrel-cli both give it.
TEST_P(WorkedExampleOnDevice, ShowsTheDisplaysOfTheGoldenFile) {
  if (const std::string missing = MissingDeviceTools(GetParam().Target); !missing.empty()) {
    FAIL() << missing << " not found; ./test.sh installs it";
  }
  TMenuDocument document;
  MenuFileTest::BuildWorkedExampleDocument(document);
  const std::string header =
      GetParam().Dialect == Model::TMenuDialect::Flash
          ? MenuFileTest::Fixture("worked_example.h")
          : MenuFileTest::MenuText(document.Tree, 8, Model::TMenuDialect::StandardC);
  const std::string golden = MenuFileTest::Fixture("worked_example.screens");
  const TTempFolder scratch;
  try {
    EXPECT_EQ(PlayOnDevice(header, GetParam(), KeysOf(kGoldenKeys), 2, 8, scratch), golden);
  } catch (const EFirmwareStepFailed& e) {
    FAIL() << e.what();
  }
  MenuFileTest::WriteBytes(scratch / "menu_file.h", header);
  MenuFileTest::WriteBytes(scratch / "golden.screens", golden);
  const TToolResult check =
      RunTool({QUINTREL_CLI, "simulate", scratch / "menu_file.h", "--rows", "2", "--keys",
               kGoldenKeys, "--expect", scratch / "golden.screens"},
              scratch.Path());
  EXPECT_EQ(check.ExitCode, 0) << check.Stderr;
}

INSTANTIATE_TEST_SUITE_P(Builds, WorkedExampleOnDevice, ::testing::ValuesIn(DeviceBuilds()),
                         [](const auto& info) { return info.param.Name; });

namespace {

class SettingsExampleOnDevice : public ::testing::TestWithParam<TDeviceBuild> {};

}  // namespace

// Numbers, choices and kept items on the device: "Backlight" 0 to 10, "Temp" -20.0 to 50.0 °C
// in steps of 0.5, "Language" English, Deutsch or Français, a kept check item and radio group,
// edited with the keys, saved by the firmware's callbacks (in EEPROM on the ATmega) only when
// a kept value changes, and brought back by restarts: every display, and every call of
// ExecuteMenu and SaveMenuValues, as the golden file and simulate have them.
TEST_P(SettingsExampleOnDevice, EditsKeepsAndRestoresAsTheGoldenFileShows) {
  if (const std::string missing = MissingDeviceTools(GetParam().Target); !missing.empty()) {
    FAIL() << missing << " not found; ./test.sh installs it";
  }
  const std::string header = GetParam().Dialect == Model::TMenuDialect::Flash
                                 ? MenuFileTest::Fixture("settings_example.h")
                                 : MenuFileTest::Fixture("settings_example_c.h");
  const std::string golden = MenuFileTest::Fixture("settings_example.screens");
  const TTempFolder scratch;
  std::string played;
  try {
    played =
        PlayOnDevice(header, GetParam(), KeysOf(MenuFileTest::kSettingsExampleKeys), 2, 8, scratch);
  } catch (const EFirmwareStepFailed& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(ShownScreens(played), golden);
  MenuFileTest::WriteBytes(scratch / "menu_file.h", header);
  MenuFileTest::WriteBytes(scratch / "played.screens", ShownScreens(played));
  const TToolResult check =
      RunTool({QUINTREL_CLI, "simulate", scratch / "menu_file.h", "--rows", "2", "--keys",
               MenuFileTest::kSettingsExampleKeys, "--expect", scratch / "played.screens"},
              scratch.Path());
  EXPECT_EQ(check.ExitCode, 0) << check.Stderr;
}

INSTANTIATE_TEST_SUITE_P(Builds, SettingsExampleOnDevice, ::testing::ValuesIn(DeviceBuilds()),
                         [](const auto& info) { return info.param.Name; });
