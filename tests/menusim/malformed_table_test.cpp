// Tables no export writes, as a hand edit or a cut-off file leaves them: the device shows
// what the bytes still allow, names each fault, and every key keeps working.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "menusim/menu_device.h"
#include "tests/menusim/device_test_support.h"

using namespace DeviceTest;
using MenuSim::TMenuDevice;
using ::testing::ElementsAreArray;
using TLines = std::vector<std::string>;

namespace {

// File (submenu of Open and Exit) and Beep (check), caption width 4.
const std::string kMenu = Menu({Row("File", 7), Row("Beep", 3), Row("Open", 1), Row("Exit", 1)});
const std::string kPairs = Pairs({{1, 2}, {3, 2}});

struct MalformedCase {
  const char* name;
  std::string menu;
  std::string pairs;
  int32_t width;
  const char* keys;
  std::vector<std::string> lines;  // four rows
  const char* fault;               // a piece of one fault; "" for a sound table
};

void PrintTo(const MalformedCase& Case, std::ostream* Out) { *Out << Case.name; }

class MalformedTable : public ::testing::TestWithParam<MalformedCase> {};

const std::string kBlank(6, ' ');

// kMenu with the kind of row Row (1-based) replaced.
std::string WithKind(int Row, unsigned char Kind) {
  std::string menu = kMenu;
  menu[static_cast<size_t>(Row) * 5 - 1] = static_cast<char>(Kind);
  return menu;
}

}  // namespace

TEST_P(MalformedTable, ShowsWhatItCanAndNamesTheFault) {
  const MalformedCase& c = GetParam();
  TMenuDevice device({c.menu, c.pairs, c.width});
  Press(device, c.keys);
  EXPECT_THAT(device.Lines(), ElementsAreArray(c.lines));
  if (*c.fault == '\0') {
    EXPECT_THAT(device.Faults(), ::testing::IsEmpty());
  } else {
    EXPECT_THAT(device.Faults(), ::testing::Contains(::testing::HasSubstr(c.fault)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MalformedTable,
    ::testing::Values(
        MalformedCase{"Sound", kMenu, kPairs, 4, "enter", {">Open ", " Exit ", kBlank, kBlank}, ""},
        MalformedCase{"MenuCutInARow",
                      kMenu.substr(0, 17),
                      kPairs,
                      4,
                      "enter",
                      {">Open ", kBlank, kBlank, kBlank},
                      "names rows 3 to 4, but the Menu table has rows 1 to 3"},
        MalformedCase{"MenuWithoutItsEnd",
                      kMenu.substr(0, 20),
                      kPairs,
                      4,
                      "",
                      {">File>", " Beep.", kBlank, kBlank},
                      "instead of MENU_END"},
        MalformedCase{"EmptyTables",
                      "",
                      "",
                      4,
                      "down,enter,back",
                      {kBlank, kBlank, kBlank, kBlank},
                      "The Menu table is empty"},
        MalformedCase{"NoPairForTheMainMenu",
                      kMenu,
                      std::string(1, '\0'),
                      4,
                      "enter",
                      {kBlank, kBlank, kBlank, kBlank},
                      "no pair for the main menu"},
        MalformedCase{"PairsWithoutTheirEnd",
                      kMenu,
                      kPairs.substr(0, 4),
                      4,
                      "",
                      {">File?", " Beep.", kBlank, kBlank},
                      "ends with 0x02 instead of 0"},
        MalformedCase{"SubmenuKindBeyondThePairs",
                      WithKind(1, 6 + 5),
                      kPairs,
                      4,
                      "enter",
                      {">File?", " Beep.", kBlank, kBlank},
                      "Row 1 opens pair 5, but the SubMenuDefine table has 2 pairs"},
        MalformedCase{"RowOpensTheMainMenu",
                      WithKind(1, 6),
                      kPairs,
                      4,
                      "enter,enter,down",
                      {" File>", ">Beep.", kBlank, kBlank},
                      "Row 1 opens pair 0, the main menu"},
        MalformedCase{"PairOfNoRows",
                      kMenu,
                      Pairs({{1, 2}, {3, 0}}),
                      4,
                      "enter",
                      {kBlank, kBlank, kBlank, kBlank},
                      "Pair 1 holds no rows"},
        // Row 0 does not exist: the level is read as empty rather than guessed at.
        MalformedCase{"PairBeforeTheFirstRow",
                      kMenu,
                      Pairs({{0, 2}, {3, 2}}),
                      4,
                      "",
                      {kBlank, kBlank, kBlank, kBlank},
                      "names rows 0 to 1"},
        MalformedCase{"TwoRowsOpenOnePair",
                      WithKind(2, 7),
                      kPairs,
                      4,
                      "down,enter",
                      {">Open ", " Exit ", kBlank, kBlank},
                      "Row 2 opens pair 1, which row 1"},
        MalformedCase{"RowsNoLevelShows",
                      kMenu,
                      Pairs({{1, 2}, {3, 1}}),
                      4,
                      "",
                      {">File>", " Beep.", kBlank, kBlank},
                      "1 row is in no level"},
        // Read as rows of six bytes, the captions run into the kinds.
        MalformedCase{"WidthNotTheTables",
                      kMenu,
                      kPairs,
                      5,
                      "",
                      {">File??", " eep?O?", std::string(7, ' '), std::string(7, ' ')},
                      "holds 21 bytes, not rows of 6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MalformedTable, PairWhollyBeyondTheRowsIsAnEmptyLevelWithinThem) {
  TMenuDevice device({kMenu, Pairs({{1, 2}, {70, 7}}), 4});
  EXPECT_THAT(device.Faults(), ::testing::Contains(::testing::HasSubstr("names rows 70 to 76")));
  const MenuSim::TLevel& level = device.Layout().Level(1);
  EXPECT_EQ(level.Count, 0);
  EXPECT_LE(level.FirstRow, device.Layout().RowCount());
  device.Press(MenuSim::TDeviceKey::Enter);
  EXPECT_EQ(device.Depth(), 1);
  EXPECT_EQ(device.CursorRow(), -1);
  EXPECT_THAT(device.Lines(), ::testing::Each(kBlank));
}

TEST(MalformedTable, RowsThatOpenTheirOwnLevelStopAtTheDeepestPath) {
  TMenuDevice device({WithKind(1, 6), kPairs, 4});
  for (size_t i = 0; i < TMenuDevice::kDeepestPath + 10; ++i) {
    device.Press(MenuSim::TDeviceKey::Enter);
  }
  EXPECT_EQ(device.Depth() + 1, static_cast<int>(TMenuDevice::kDeepestPath));
  EXPECT_THAT(device.Message(), ::testing::HasSubstr("the tables loop"));
  for (size_t i = 0; i < TMenuDevice::kDeepestPath; ++i) {
    device.Press(MenuSim::TDeviceKey::Back);
  }
  EXPECT_EQ(device.Depth(), 0);
}

TEST(MalformedTable, FaultsBeyondTheListAreCounted) {
  std::vector<std::string> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(Row("x", 6 + 100));
  TMenuDevice device({Menu(rows), Pairs({{1, 40}}), 4});
  ASSERT_EQ(device.Faults().size(), MenuSim::TMenuLayout::kListedFaults + 1);
  EXPECT_EQ(device.Faults().back(),
            std::to_string(40 - MenuSim::TMenuLayout::kListedFaults) + " more faults.");
}

// A radio menu row names no pair: the order of the pairs is all that ties it to its items.
TEST(RadioMenuLinks, EveryRadioMenuWithItemsTakesThePairsInPreOrder) {
  // Root: Mode (radio menu: Fast, Slow), Tone (radio menu: Low, High).
  TMenuDevice device({Menu({Row("Mode", 5), Row("Tone", 5), Row("Fast", 2), Row("Slow", 2),
                            Row("Low", 2), Row("High", 2)}),
                      Pairs({{1, 2}, {3, 2}, {5, 2}}), 4});
  EXPECT_EQ(device.Layout().RadioLinks(), MenuSim::TRadioLinks::InOrder);
  Press(device, "down,enter");
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{">Low o", " Higho", kBlank, kBlank}));
  EXPECT_THAT(device.Faults(), ::testing::IsEmpty());
}

TEST(RadioMenuLinks, SomeRadioMenusWithoutItemsLeaveTheOwnerUnknown) {
  // Either radio menu may own the one pair left over: the bytes are the same both ways. The
  // device gives it to the first, as though each radio menu had items, and says so.
  TMenuDevice device(
      {Menu({Row("Mode", 5), Row("Tone", 5), Row("Fast", 2)}), Pairs({{1, 2}, {3, 1}}), 4});
  EXPECT_EQ(device.Layout().RadioLinks(), MenuSim::TRadioLinks::Ambiguous);
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{">Mode>", " Tone ", kBlank, kBlank}));
  EXPECT_THAT(device.Faults(), ::testing::Contains(::testing::HasSubstr(
                                   "2 radio menus share 1 pair: the tables cannot say")));
  device.Press(MenuSim::TDeviceKey::Enter);
  EXPECT_EQ(device.Depth(), 1);
  EXPECT_EQ(device.Line(0), ">Fasto");
  // Pressed from the second radio menu, whose pair in pre-order is beyond the table.
  Press(device, "back,down,enter");
  EXPECT_EQ(device.Depth(), 0);
  EXPECT_EQ(device.Line(1), ">Tone ");
}

TEST(RadioMenuLinks, NoRadioMenuTakesASubmenuRowsPair) {
  // Mode has no items, so pair 1 is File's: Mode opens nothing rather than File's rows.
  TMenuDevice device(
      {Menu({Row("Mode", 5), Row("File", 7), Row("Open", 1)}), Pairs({{1, 2}, {3, 1}}), 4});
  EXPECT_EQ(device.Layout().RadioLinks(), MenuSim::TRadioLinks::None);
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{">Mode ", " File>", kBlank, kBlank}));
  device.Press(MenuSim::TDeviceKey::Enter);
  EXPECT_EQ(device.Depth(), 0);
  EXPECT_THAT(device.Faults(), ::testing::IsEmpty());
}

TEST(RadioMenuLinks, RadioMenusWithoutItemsOpenNothing) {
  TMenuDevice device({Menu({Row("Mode", 5), Row("Beep", 3)}), Pairs({{1, 2}}), 4});
  EXPECT_EQ(device.Layout().RadioLinks(), MenuSim::TRadioLinks::None);
  device.Press(MenuSim::TDeviceKey::Enter);
  EXPECT_EQ(device.Line(0), ">Mode ");
  EXPECT_THAT(device.Faults(), ::testing::IsEmpty());
}

TEST(MalformedTableFaults, BlameTheOneRowWhereOneRowIsToBlame) {
  // Beep opens pair 5, which the table lacks: its row is to blame. A table cut inside a row
  // is a fault of the table as a whole.
  const TMenuDevice device({WithKind(2, 6 + 5), kPairs, 4});
  ASSERT_THAT(device.Faults(), ::testing::Contains(::testing::HasSubstr("Row 2 opens pair 5")));
  ASSERT_EQ(device.Layout().FaultRows().size(), device.Faults().size());
  for (size_t f = 0; f < device.Faults().size(); ++f) {
    const bool rowTwo = device.Faults()[f].rfind("Row 2 opens pair 5", 0) == 0;
    EXPECT_EQ(device.Layout().FaultRows()[f], rowTwo ? 1 : -1) << device.Faults()[f];
  }
  const TMenuDevice cut({kMenu.substr(0, 17), kPairs, 4});
  ASSERT_THAT(cut.Faults(), ::testing::Not(::testing::IsEmpty()));
  EXPECT_THAT(cut.Layout().FaultRows(), ::testing::Each(-1));
}

TEST(MalformedTableFaults, ACaptionTooWideForAnyTableIsRefusedBeforeALineIsMade) {
  // Rows of 2^31 - 1 caption bytes: a display line alone would take 2 GB.
  for (const int32_t width : {32766, 2147483647}) {
    EXPECT_THROW(TMenuDevice({Menu({}), Pairs({}), width}), MenuSim::EDeviceError) << width;
    TMenuDevice device({kMenu, kPairs, 4});
    EXPECT_THROW(device.ReplaceTables({Menu({}), Pairs({}), width}), MenuSim::EDeviceError);
    EXPECT_EQ(device.Columns(), 6);
  }
  EXPECT_NO_THROW(TMenuDevice({Menu({}), Pairs({}), 32765}));
}
