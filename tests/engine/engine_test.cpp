// The engine as firmware calls it, built with 3 levels and marks for 12 rows: the keys, the
// display in one buffer or line by line, ExecuteMenu, the bound on depth, and the settings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/qmenu.h"

// Every ExecuteMenu call, in order; the tests of values read it too.
std::vector<int> executed;

extern "C" void ExecuteMenu(unsigned char MenuID) { executed.push_back(MenuID); }

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using TLines = std::vector<std::string>;

// Rows of four caption bytes and a kind, as a header lays them out.
std::vector<unsigned char> Rows(const std::vector<std::pair<std::string, unsigned char>>& Rows) {
  std::vector<unsigned char> bytes;
  for (const auto& [caption, kind] : Rows) {
    std::string padded = caption;
    padded.resize(4, ' ');
    bytes.insert(bytes.end(), padded.begin(), padded.end());
    bytes.push_back(kind);
  }
  bytes.push_back(0);  // MENU_END, which the engine never needs
  return bytes;
}

// The worked example at caption width 4: File (Open, Exit), Sound (check), Mode (radio menu
// of Fast and Slow).
const std::vector<unsigned char> kMenu = Rows(
    {{"File", 7}, {"Snd", 3}, {"Mode", 5}, {"Open", 1}, {"Exit", 1}, {"Fast", 2}, {"Slow", 2}});
const std::vector<unsigned char> kPairs = {1, 3, 4, 2, 6, 2, 0};

class Engine : public ::testing::Test {
 protected:
  void Start(const std::vector<unsigned char>& Menu, const std::vector<unsigned char>& Pairs,
             unsigned char DisplayRows) {
    menu = Menu;
    pairs = Pairs;
    tables = {menu.data(),
              pairs.data(),
              4,
              static_cast<unsigned char>((menu.size() - 1) / 5),
              static_cast<unsigned char>((pairs.size() - 1) / 2),
              nullptr,
              nullptr,
              nullptr,
              nullptr,
              0,
              0};
    qmenu_reset(&m, &tables, DisplayRows);
    executed.clear();
  }

  void Press(const std::string& Keys) {
    for (const char key : Keys) {
      qmenu_press(&m, static_cast<unsigned char>(key == 'u'   ? QMENU_UP
                                                 : key == 'd' ? QMENU_DOWN
                                                 : key == 'e' ? QMENU_ENTER
                                                              : QMENU_BACK));
    }
  }

  TLines Drawn() {
    drawn.clear();
    std::string line(qmenu_columns(&m) + 1, '#');
    current = &line;
    qmenu_draw(&m, line.data(), [](unsigned char Row) {
      EXPECT_EQ(current->back(), '\0');
      EXPECT_EQ(Row, drawn.size());
      drawn.push_back(current->substr(0, current->size() - 1));
    });
    return drawn;
  }

  static inline std::string* current = nullptr;
  static inline TLines drawn;
  std::vector<unsigned char> menu, pairs;
  qmenu_tables tables{};
  qmenu m{};
};

TEST_F(Engine, DrawsTheDisplayLineByLineAndInOneBufferAlike) {
  Start(kMenu, kPairs, 4);
  Press("dde");
  EXPECT_THAT(Drawn(), ElementsAre(">Fasto", " Slowo", "      ", "      "));
  std::string display(4 * qmenu_columns(&m) + 1, '#');
  qmenu_render(&m, display.data());
  EXPECT_EQ(display, ">Fasto Slowo            #");  // nothing written beyond the display
}

// A display with a character ROM shows letters at Latin-1's control codes: ü is 0x81 on
// ST7066-0B, ← is 0x7F on HD44780-A00. The bytes reach it as the tables hold them; the line
// for a plain reading shows them as the unshown glyph.
TEST_F(Engine, SendsCaptionBytesAsTheTablesHoldThemOrControlCodesAsTheUnshownGlyph) {
  Start(Rows({{"Zur\x81", 1}, {"\x7F\x9F\xA0\x1F", 3}}), {1, 2, 0}, 2);
  std::string bytes(qmenu_columns(&m), '#');
  std::string shown(qmenu_columns(&m), '#');
  qmenu_line_bytes(&m, 0, bytes.data());
  qmenu_line(&m, 0, shown.data());
  EXPECT_EQ(bytes, ">Zur\x81 ");
  EXPECT_EQ(shown, ">Zur? ");
  qmenu_line_bytes(&m, 1, bytes.data());
  qmenu_line(&m, 1, shown.data());
  EXPECT_EQ(bytes, " \x7F\x9F\xA0\x1F.");
  EXPECT_EQ(shown, " ??\xA0?.");
}

TEST_F(Engine, CallsExecuteMenuOnEnterOverTextCheckAndRadioItemsOnly) {
  Start(kMenu, kPairs, 4);
  EXPECT_EQ(qmenu_press(&m, QMENU_ENTER), QMENU_DONE);  // File opens
  EXPECT_EQ(qmenu_press(&m, QMENU_DOWN), QMENU_DONE);
  EXPECT_EQ(qmenu_press(&m, QMENU_ENTER), QMENU_EXECUTED);  // Exit
  Press("bd");
  EXPECT_EQ(qmenu_press(&m, QMENU_ENTER), QMENU_EXECUTED);  // Snd, toggled
  Press("de");                                              // Mode opens
  EXPECT_EQ(qmenu_press(&m, QMENU_ENTER), QMENU_EXECUTED);  // Fast, picked
  EXPECT_THAT(executed, ElementsAre(5, 2, 6));
  EXPECT_EQ(qmenu_cursor(&m), 6);
  EXPECT_THAT(Drawn(), ElementsAre(">Fast*", " Slowo", "      ", "      "));
}

TEST_F(Engine, OpensNoMoreLevelsThanTheFirmwareAllows) {
  // Each row opens the next pair: a chain four levels deep, one more than QMENU_DEPTH.
  Start(Rows({{"a", 7}, {"b", 8}, {"c", 9}, {"d", 1}}), {1, 1, 2, 1, 3, 1, 4, 1, 0}, 2);
  Press("ee");
  EXPECT_EQ(m.depth, 2);
  EXPECT_EQ(qmenu_press(&m, QMENU_ENTER), QMENU_TOO_DEEP);
  EXPECT_EQ(m.depth, 2);
  EXPECT_THAT(Drawn(), ElementsAre(">c   >", "      "));
  Press("bb");
  EXPECT_THAT(Drawn(), ElementsAre(">a   >", "      "));
  EXPECT_TRUE(executed.empty());
}

TEST_F(Engine, SettingsReadAndSetTheMarksAsKeysWould) {
  // Two radio menus whose items are adjacent rows: each level is a group of its own.
  Start(Rows({{"Chk", 3}, {"M1", 5}, {"M2", 5}, {"a", 2}, {"b", 2}, {"c", 2}, {"d", 2}}),
        {1, 3, 4, 2, 6, 2, 0}, 4);
  EXPECT_FALSE(qmenu_is_on(&m, 1));
  qmenu_set_on(&m, 1, 1);
  EXPECT_TRUE(qmenu_is_on(&m, 1));
  qmenu_set_on(&m, 4, 1);
  qmenu_set_on(&m, 6, 1);
  EXPECT_EQ(qmenu_picked(&m, 5), 4);  // any item of the group names it
  EXPECT_EQ(qmenu_picked(&m, 7), 6);
  qmenu_set_on(&m, 5, 1);
  EXPECT_EQ(qmenu_picked(&m, 4), 5);
  EXPECT_FALSE(qmenu_is_on(&m, 4));
  EXPECT_TRUE(qmenu_is_on(&m, 6));  // the other level's group is left alone
  qmenu_set_on(&m, 5, 0);
  EXPECT_EQ(qmenu_picked(&m, 4), 0);
  EXPECT_EQ(qmenu_picked(&m, 1), 0);  // no radio item
  // What the keys show follows the settings.
  Press("de");
  EXPECT_THAT(Drawn(), ElementsAre(">a   o", " b   o", "      ", "      "));
  Press("ed");
  EXPECT_EQ(qmenu_picked(&m, 5), 4);
  // Ids outside the rows change nothing and read as off.
  qmenu_set_on(&m, 0, 1);
  qmenu_set_on(&m, 8, 1);
  EXPECT_FALSE(qmenu_is_on(&m, 0));
  EXPECT_FALSE(qmenu_is_on(&m, 8));
  EXPECT_EQ(qmenu_picked(&m, 200), 0);
}

TEST_F(Engine, RowsBeyondTheMarksFirmwareKeepsHaveNone) {
  std::vector<std::pair<std::string, unsigned char>> rows;
  for (int i = 0; i < 14; ++i) rows.push_back({"c" + std::to_string(i), 3});
  Start(Rows(rows), {1, 14, 0}, 1);
  qmenu_set_on(&m, 12, 1);
  qmenu_set_on(&m, 13, 1);
  EXPECT_TRUE(qmenu_is_on(&m, 12));
  EXPECT_FALSE(qmenu_is_on(&m, 13));  // QMENU_MAX_ROWS is 12
  Press("dddddddddddde");
  EXPECT_EQ(qmenu_cursor(&m), 13);
  EXPECT_THAT(Drawn(), ElementsAre(">c12 ."));
}

TEST_F(Engine, ResetClearsTheMarksAndReturnsToTheMainMenu) {
  Start(kMenu, kPairs, 2);
  Press("deddee");
  EXPECT_TRUE(qmenu_is_on(&m, 2));
  qmenu_reset(&m, &tables, 2);
  EXPECT_FALSE(qmenu_is_on(&m, 2));
  EXPECT_EQ(m.depth, 0);
  EXPECT_THAT(Drawn(), ElementsAre(">File>", " Snd ."));
}

TEST_F(Engine, KeysOtherThanTheFourAndBackOnTheMainMenuChangeNothing) {
  Start(kMenu, kPairs, 2);
  Press("dd");  // scrolled: Snd and Mode shown
  const TLines before = Drawn();
  for (const unsigned char key : {static_cast<unsigned char>(QMENU_BACK),
                                  static_cast<unsigned char>(4), static_cast<unsigned char>(255)}) {
    EXPECT_EQ(qmenu_press(&m, key), QMENU_DONE) << int{key};
    EXPECT_EQ(qmenu_cursor(&m), 3) << int{key};
    EXPECT_EQ(Drawn(), before) << int{key};
  }
  EXPECT_THAT(before, ElementsAre(" Snd .", ">Mode>"));
  EXPECT_TRUE(executed.empty());
}

TEST_F(Engine, RowsOfTheDisplayScrollTheCursorIntoView) {
  Start(kMenu, kPairs, 3);
  Press("dd");
  qmenu_set_rows(&m, 1);
  EXPECT_THAT(Drawn(), ElementsAre(">Mode>"));
  qmenu_set_rows(&m, 0);  // a display has a row at least
  EXPECT_EQ(m.rows, 1);
}

}  // namespace
