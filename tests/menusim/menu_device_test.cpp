// The display of the worked example under key sequences, and the device's rules for
// scrolling, spacers, check and radio items, and moving to a row, on tables made by hand.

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

// The matcher compares the number of lines too, so lines needs exactly as many entries as rows,
// blank ones included.
struct DisplayCase {
  const char* name;
  int rows;
  const char* keys;
  TLines lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DisplayCase. Failures then print the case name rather than the bytes of the struct.
void PrintTo(const DisplayCase& Case, std::ostream* Out) { *Out << Case.name; }

class WorkedExampleDisplay : public ::testing::TestWithParam<DisplayCase> {};

// One cursor column, eight of caption and one for the mark.
const std::string kBlank10(10, ' ');

}  // namespace

TEST_P(WorkedExampleDisplay, ShowsTheLinesAfterTheKeys) {
  TMenuDevice device(WorkedExampleTables(), GetParam().rows);
  Press(device, GetParam().keys);
  EXPECT_THAT(device.Lines(), ElementsAreArray(GetParam().lines));
  EXPECT_THAT(device.Faults(), ::testing::IsEmpty());
}

// The last column shows the mark: > opens a level, . and X are a check item off and on, o and * a
// radio item not picked and picked. In MarksOutliveTheLevel the keys set Sound to X, open Mode,
// pick Fast, go back and move up, and Sound must still show X. In
// TwoRowsKeepTheViewWhileTheCursorIsInIt two downs scroll to Sound and Mode; the up then reaches
// Sound, which is already in view, so nothing scrolls.
INSTANTIATE_TEST_SUITE_P(
    Keys, WorkedExampleDisplay,
    ::testing::Values(
        DisplayCase{"Start", 4, "", {">File    >", " Sound   .", " Mode    >", kBlank10}},
        DisplayCase{"Down", 4, "down", {" File    >", ">Sound   .", " Mode    >", kBlank10}},
        DisplayCase{"DownPastTheEndStays",
                    4,
                    "down,down,down,down",
                    {" File    >", " Sound   .", ">Mode    >", kBlank10}},
        DisplayCase{
            "UpAtTheTopStays", 4, "up", {">File    >", " Sound   .", " Mode    >", kBlank10}},
        DisplayCase{
            "CheckOn", 4, "down,enter", {" File    >", ">Sound   X", " Mode    >", kBlank10}},
        DisplayCase{"CheckOff",
                    4,
                    "down,enter,enter",
                    {" File    >", ">Sound   .", " Mode    >", kBlank10}},
        DisplayCase{"OpenSubmenu", 4, "enter", {">Open     ", " Exit     ", kBlank10, kBlank10}},
        DisplayCase{"BackToTheItemItCameFrom",
                    4,
                    "down,down,enter,down,back",
                    {" File    >", " Sound   .", ">Mode    >", kBlank10}},
        DisplayCase{"BackOnTheMainMenuStays",
                    4,
                    "back",
                    {">File    >", " Sound   .", " Mode    >", kBlank10}},
        DisplayCase{"TextItemChangesNothing",
                    4,
                    "enter,down,enter",
                    {" Open     ", ">Exit     ", kBlank10, kBlank10}},
        DisplayCase{"RadioMenuOpens",
                    4,
                    "down,down,enter",
                    {">Fast    o", " Slow    o", kBlank10, kBlank10}},
        DisplayCase{"RadioPicked",
                    4,
                    "down,down,enter,enter",
                    {">Fast    *", " Slow    o", kBlank10, kBlank10}},
        DisplayCase{"RadioPickMovesWithinTheGroup",
                    4,
                    "down,down,enter,enter,down,enter",
                    {" Fast    o", ">Slow    *", kBlank10, kBlank10}},
        DisplayCase{"MarksOutliveTheLevel",
                    4,
                    "down,enter,down,enter,enter,back,up",
                    {" File    >", ">Sound   X", " Mode    >", kBlank10}},
        DisplayCase{"TwoRows", 2, "", {">File    >", " Sound   ."}},
        DisplayCase{"TwoRowsScrollDown", 2, "down,down", {" Sound   .", ">Mode    >"}},
        DisplayCase{"TwoRowsScrollBackUp", 2, "down,down,up,up", {">File    >", " Sound   ."}},
        DisplayCase{"TwoRowsKeepTheViewWhileTheCursorIsInIt",
                    2,
                    "down,down,up",
                    {">Sound   .", " Mode    >"}},
        DisplayCase{"EightRows",
                    8,
                    "enter",
                    {">Open     ", " Exit     ", kBlank10, kBlank10, kBlank10, kBlank10, kBlank10,
                     kBlank10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuDevice, EnterOnATextItemSaysWhatTheFirmwareCalls) {
  TMenuDevice device(WorkedExampleTables());
  Press(device, "enter,down,enter");
  // Exit is row 4 counted from 0, while the firmware's IDs count from 1, hence 5. The next key
  // clears the message, even one that only moves the cursor.
  EXPECT_EQ(device.Message(), "ExecuteMenu(5)");
  device.Press(MenuSim::TDeviceKey::Up);
  EXPECT_EQ(device.Message(), "");
}

TEST(MenuDevice, CursorRowAndDepthFollowTheKeys) {
  TMenuDevice device(WorkedExampleTables());
  EXPECT_EQ(device.CursorRow(), 0);
  EXPECT_EQ(device.Depth(), 0);
  Press(device, "down,down,enter,down");
  EXPECT_EQ(device.CursorRow(), 6);  // Slow, MenuID 7
  EXPECT_EQ(device.Depth(), 1);
  // Pair 0 is the main menu, pair 1 holds File's items and pair 2 Mode's.
  EXPECT_EQ(device.LevelPair(), 2);
}

TEST(MenuDevice, ShowRowOpensTheLevelsDownToTheRow) {
  TMenuDevice device(WorkedExampleTables());
  ASSERT_TRUE(device.ShowRow(6));
  EXPECT_THAT(device.Lines(),
              ElementsAreArray(TLines{" Fast    o", ">Slow    o", kBlank10, kBlank10}));
  // No key opened this level, so ShowRow must also have put the main menu's cursor on Mode for
  // Back to return there.
  device.Press(MenuSim::TDeviceKey::Back);
  EXPECT_EQ(device.CursorRow(), 2);  // Mode
  ASSERT_TRUE(device.ShowRow(1));
  EXPECT_EQ(device.Depth(), 0);
  EXPECT_EQ(device.CursorRow(), 1);
  // Rows run from 0 to 6. A row outside them is refused with false, and the cursor stays where it
  // was.
  EXPECT_FALSE(device.ShowRow(7));
  EXPECT_FALSE(device.ShowRow(-1));
  EXPECT_EQ(device.CursorRow(), 1);
}

TEST(MenuDevice, RowsOtherThanTheDisplayCanHoldAreRefused) {
  TMenuDevice device(WorkedExampleTables());
  // These are the values just outside the range at both ends, and a negative one. A refused call
  // must leave the row count as it was, which is checked after the loop.
  for (const int rows : {0, -1, TMenuDevice::kMostRows + 1}) {
    EXPECT_THROW(device.SetRows(rows), MenuSim::EDeviceError) << rows;
  }
  EXPECT_EQ(device.Rows(), TMenuDevice::kDefaultRows);
}

TEST(MenuDevice, FewerRowsScrollTheCursorIntoView) {
  TMenuDevice device(WorkedExampleTables(), 4);
  Press(device, "down,down");
  // With four rows nothing had scrolled and Mode stood on the third line. Two rows cannot hold it
  // from File on, so the view moves down by one, just enough to show the cursor.
  device.SetRows(2);
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" Sound   .", ">Mode    >"}));
}

// More rows fill the display from the level's rows above, not with blank lines, and a level
// shown again after Back does too.
TEST(MenuDevice, MoreRowsFillTheDisplayKeepingTheCursor) {
  // The main menu is rows a to f. Kind 7 is 6 plus the pair number, so f opens pair 1, whose only
  // row is x.
  std::vector<std::string> rows;
  for (char c = 'a'; c <= 'f'; ++c) rows.push_back(Row(std::string(1, c), c == 'f' ? 7 : 1));
  rows.push_back(Row("x", 1));
  TMenuDevice device({Menu(rows), Pairs({{1, 6}, {7, 1}}), 4}, 2);
  Press(device, "down,down,down,down,down");  // f, the last row, on the second line
  // Six items on four lines leave 6 - 4 = 2 as the last useful first line, so the view moves up
  // from e to c.
  device.SetRows(4);
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" c    ", " d    ", " e    ", ">f   >"}));
  device.SetRows(8);  // the whole level and blank lines only below it
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" a    ", " b    ", " c    ", " d    ",
                                                      " e    ", ">f   >", "      ", "      "}));
  // The view shrinks to e and f before the submenu opens, and the display grows while the main
  // menu is hidden. Back must therefore fit the main menu to four lines again; restoring its old
  // first line, e, would leave two blank lines at the bottom.
  device.SetRows(2);
  Press(device, "enter");
  device.SetRows(4);
  Press(device, "back");
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" c    ", " d    ", " e    ", ">f   >"}));
}

TEST(MenuDevice, CursorPassesOverSpacersAndTheyShowBlank) {
  TMenuDevice device(
      {Menu({Row("A", 1), Row("gap", 4), Row("gap", 4), Row("B", 1)}), Pairs({{1, 4}}), 4});
  // One press goes from row 0 to row 3, past both spacers. Their caption bytes "gap" are in the
  // table but are not drawn.
  device.Press(MenuSim::TDeviceKey::Down);
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" A    ", "      ", "      ", ">B    "}));
  device.Press(MenuSim::TDeviceKey::Up);
  EXPECT_EQ(device.CursorRow(), 0);
}

TEST(MenuDevice, SpacerTheTreeSelectsShowsTheCursor) {
  // The keys never stop on a spacer, but selecting one in the tree moves the cursor there.
  TMenuDevice device({Menu({Row("A", 1), Row("gap", 4), Row("B", 1)}), Pairs({{1, 3}}), 4});
  ASSERT_TRUE(device.ShowRow(1));
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" A    ", ">     ", " B    ", "      "}));
}

TEST(MenuDevice, LevelOfSpacersOnlyHasNoCursor) {
  TMenuDevice device({Menu({Row("gap", 4), Row("gap", 4)}), Pairs({{1, 2}}), 4});
  // With no row to stand on, the cursor is -1, and each of these keys has to cope with that, Enter
  // included.
  Press(device, "down,enter,up");
  EXPECT_EQ(device.CursorRow(), -1);
  EXPECT_THAT(device.Lines(), ::testing::Each(std::string(6, ' ')));
}

TEST(MenuDevice, ScrollingKeepsTheCursorOnTheLastLineGoingDown) {
  std::vector<std::string> rows;
  for (char c = 'a'; c <= 'j'; ++c) rows.push_back(Row(std::string(1, c), 1));
  TMenuDevice device({Menu(rows), Pairs({{1, 10}}), 4});
  // The cursor reaches f, index 5, on the last of four lines, so the first line is 5 - 3 = 2,
  // which is c.
  Press(device, "down,down,down,down,down");
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" c    ", " d    ", " e    ", ">f    "}));
  // Going up, e, d and c are still in view; only b, the fourth step, lies above it and moves the
  // view by one.
  Press(device, "up,up,up,up");
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{">b    ", " c    ", " d    ", " e    "}));
}

TEST(MenuDevice, RadioGroupsAreRunsOfRadioRows) {
  TMenuDevice device({Menu({Row("r1", 2), Row("r2", 2), Row("t", 1), Row("r3", 2), Row("r4", 2)}),
                      Pairs({{1, 5}}), 4});
  // Enter picks r1, three downs reach r3, which is picked, and two ups return to r2. Picking r2
  // clears r1 but not r3, because the text row t ends the first run.
  Press(device, "enter,down,down,down,enter,up,up,enter");
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{" r1  o", ">r2  *", " t    ", " r3  *"}));
}

TEST(MenuDevice, NegativeWidthShowsRowsOfTheKindAlone) {
  // A width below zero counts as zero, so each row is its kind byte alone: 1, 3 and then the end
  // byte 0. Only the cursor and mark columns are left to show.
  TMenuDevice device({std::string("\x01\x03\x00", 3), Pairs({{1, 2}}), -3});
  EXPECT_EQ(device.Columns(), 2);
  EXPECT_THAT(device.Lines(), ElementsAreArray(TLines{"> ", " .", "  ", "  "}));
  EXPECT_THAT(device.Faults(), ::testing::IsEmpty());
}

TEST(MenuDevice, ControlBytesInCaptionsShowAsTheUnshownGlyph) {
  // The bytes 0x01 and 0x7F come out as question marks, while 0xE9 is a printable Latin-1
  // character and passes unchanged.
  TMenuDevice device({Menu({Row(std::string("a\x01\x7F\xE9", 4), 1)}), Pairs({{1, 1}}), 4});
  EXPECT_EQ(device.Line(0), ">a??\xE9 ");
}

TEST(MenuDevice, PatchedCaptionShowsAtOnce) {
  TMenuDevice device(WorkedExampleTables());
  device.PatchRow(1, "Volume  ", 3);
  EXPECT_EQ(device.Line(1), " Volume  .");
  // Row 1 starts at byte 1 * 9 and ends with its kind. Reading the table back shows that the patch
  // reaches the stored bytes and not just the display.
  EXPECT_EQ(device.Tables().Menu.substr(9, 9), std::string("Volume  \x03"));
}

TEST(MenuDevice, PatchedKindThatOpensALevelIsLaidOutAgain) {
  TMenuDevice device(WorkedExampleTables());
  device.Press(MenuSim::TDeviceKey::Down);
  // Kind 1 opens nothing, so the row loses its > mark. The cursor on Sound has to survive the new
  // layout.
  device.PatchRow(2, "Mode    ", 1);  // the radio menu becomes a text item
  EXPECT_EQ(device.Line(2), " Mode     ");
  EXPECT_EQ(device.CursorRow(), 1);
  // Its pair is now opened by no row: the preview says so.
  EXPECT_THAT(device.Faults(), ::testing::Contains(::testing::HasSubstr("opened by no submenu")));
}

TEST(MenuDevice, CursorLeavesARowThatBecameASpacer) {
  TMenuDevice device(WorkedExampleTables());
  device.Press(MenuSim::TDeviceKey::Down);
  device.PatchRow(1, "Sound   ", 4);
  // The cursor cannot rest on the new spacer and moves on to the next row, Mode, rather than back
  // to File.
  EXPECT_EQ(device.CursorRow(), 2);
  EXPECT_EQ(device.Line(1), kBlank10);
}
