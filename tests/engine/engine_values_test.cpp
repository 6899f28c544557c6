// The engine's numbers, choices and kept image, on the settings example's tables as Export
// writes them: each value on its row, editing it with the four keys, the API, and the image
// the firmware's callbacks load and save, ignored when its layout number or checksum is not
// the header's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/qmenu.h"
#include "menufile/table_image.h"
#include "menufile/value_table.h"
#include "tests/support/settings_example.h"

extern std::vector<int> executed;  // engine_test.cpp's ExecuteMenu records each call

namespace {

using ::testing::ElementsAre;
using TLines = std::vector<std::string>;

// What the firmware keeps across a power cycle, and each save it was handed.
std::vector<unsigned char> eeprom;
std::vector<std::vector<unsigned char>> saves;
size_t imageBytes = 0;

extern "C" void LoadImage(unsigned char* Image) {
  for (size_t i = 0; i < imageBytes; ++i) Image[i] = i < eeprom.size() ? eeprom[i] : 0xFF;
}

extern "C" void SaveImage(const unsigned char* Image) {
  eeprom.assign(Image, Image + imageBytes);
  saves.push_back(eeprom);
}

class EngineValues : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::TMenuDocument document;
    MenuFileTest::BuildSettingsExample(document);
    const MenuFile::TTableImage image(document);
    const MenuFile::TValueTable values(image);
    const std::string menuBytes = image.MenuTable(), pairBytes = image.SubMenuTable(),
                      valueBytes = values.Bytes();
    menu.assign(menuBytes.begin(), menuBytes.end());
    pairs.assign(pairBytes.begin(), pairBytes.end());
    table.assign(valueBytes.begin(), valueBytes.end());
    ram.assign(static_cast<size_t>(values.RamBytes()), 0xAA);
    imageBytes = static_cast<size_t>(values.ImageBytes());
    tables = {menu.data(),
              pairs.data(),
              16,
              static_cast<unsigned char>(image.Rows().size()),
              static_cast<unsigned char>(image.Pairs().size()),
              table.data(),
              ram.data(),
              LoadImage,
              SaveImage,
              static_cast<unsigned char>(values.Records().size()),
              static_cast<unsigned char>(ram.size())};
    eeprom.clear();
    saves.clear();
    executed.clear();
  }

  // A power cycle: the RAM as it comes up, then reset.
  void PowerUp(unsigned char Rows = 4) {
    std::fill(ram.begin(), ram.end(), 0x5A);
    qmenu_reset(&m, &tables, Rows);
  }

  void Press(const std::string& Keys) {
    for (const char key : Keys) {
      qmenu_press(&m, static_cast<unsigned char>(key == 'u'   ? QMENU_UP
                                                 : key == 'd' ? QMENU_DOWN
                                                 : key == 'e' ? QMENU_ENTER
                                                              : QMENU_BACK));
    }
  }

  TLines Shown() {
    TLines lines;
    std::string line(qmenu_columns(&m), '#');
    for (unsigned char row = 0; row < m.rows; ++row) {
      qmenu_line(&m, row, line.data());
      lines.push_back(line);
    }
    return lines;
  }

  std::vector<unsigned char> menu, pairs, table, ram;
  qmenu_tables tables{};
  qmenu m{};
};

TEST_F(EngineValues, EachValueShowsRightAlignedWithItsUnitFromTheDefaults) {
  PowerUp();
  EXPECT_THAT(Shown(), ElementsAre(">Settings        >", " Sound           .", " Speed           >",
                                   " Volume       50% "));
  Press("e");
  EXPECT_THAT(Shown(), ElementsAre(">Backlight      5 ",
                                   " Temp      20.0\xB0"
                                   "C ",
                                   " Language English ", "                  "));
  EXPECT_EQ(qmenu_value(&m, 6), 5);
  EXPECT_EQ(qmenu_value(&m, 7), 200);
  EXPECT_EQ(qmenu_value(&m, 8), 0);
  EXPECT_EQ(qmenu_value(&m, 4), 50);
  EXPECT_EQ(qmenu_value(&m, 2), 0);  // a check item has a mark, no value
  EXPECT_EQ(qmenu_value(&m, 0), 0);
  EXPECT_EQ(qmenu_value(&m, 99), 0);
}

TEST_F(EngineValues, UpAndDownChangeTheEditedValueByItsStepWithinItsRange) {
  PowerUp(2);
  Press("ed");  // Temp
  EXPECT_EQ(qmenu_press(&m, QMENU_ENTER), QMENU_DONE);
  Press("uuu");
  EXPECT_THAT(Shown(), ElementsAre(" Backlight      5 ",
                                   ">Temp      21.5\xB0"
                                   "C<"));
  EXPECT_EQ(qmenu_value(&m, 7), 200);  // the kept value until Enter
  for (int i = 0; i < 200; ++i) Press("d");
  EXPECT_THAT(Shown(), ElementsAre(" Backlight      5 ",
                                   ">Temp     -20.0\xB0"
                                   "C<"));
  Press("u");
  EXPECT_THAT(Shown(), ElementsAre(" Backlight      5 ",
                                   ">Temp     -19.5\xB0"
                                   "C<"));
  EXPECT_TRUE(saves.empty());  // never on a key that only edits
  EXPECT_EQ(qmenu_press(&m, QMENU_ENTER), QMENU_EXECUTED);
  EXPECT_THAT(executed, ElementsAre(7));
  EXPECT_EQ(qmenu_value(&m, 7), -195);
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_THAT(Shown(), ElementsAre(" Backlight      5 ",
                                   ">Temp     -19.5\xB0"
                                   "C "));
  // Down moves the cursor again once the value is kept.
  Press("d");
  EXPECT_EQ(qmenu_cursor(&m), 8);
  // The top of the range holds too.
  Press("ue");
  for (int i = 0; i < 200; ++i) Press("u");
  Press("e");
  EXPECT_EQ(qmenu_value(&m, 7), 500);
}

TEST_F(EngineValues, BackPutsTheOldValueBackAndSavesNothing) {
  PowerUp(2);
  Press("eddeuu");  // Language: Deutsch, then Français, which fills the caption's columns
  EXPECT_THAT(Shown(), ElementsAre(" Temp      20.0\xB0"
                                   "C ",
                                   ">LanguageFran\xE7"
                                   "ais<"));
  Press("u");  // the last caption holds
  EXPECT_THAT(Shown(), ElementsAre(" Temp      20.0\xB0"
                                   "C ",
                                   ">LanguageFran\xE7"
                                   "ais<"));
  EXPECT_EQ(qmenu_press(&m, QMENU_BACK), QMENU_DONE);
  EXPECT_THAT(Shown(), ElementsAre(" Temp      20.0\xB0"
                                   "C ",
                                   ">Language English "));
  EXPECT_EQ(qmenu_value(&m, 8), 0);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(executed.empty());
  EXPECT_EQ(m.depth, 1);  // Back left the edit, not the level
  Press("b");
  EXPECT_EQ(m.depth, 0);
}

TEST_F(EngineValues, KeptChangesAreSavedAndComeBackAfterAPowerCycle) {
  PowerUp();
  Press("eeuueb");  // Settings: Backlight 7, kept and saved; back to the main menu
  Press("deee");    // Sound toggled three times: a kept mark, saved each time
  Press("ddeue");   // Volume 60: not kept, not saved
  EXPECT_EQ(saves.size(), 4u);
  EXPECT_EQ(qmenu_value(&m, 4), 60);
  EXPECT_EQ(qmenu_value(&m, 6), 7);
  EXPECT_TRUE(qmenu_is_on(&m, 2));
  qmenu_set_on(&m, 9, 1);     // Slow picked by the firmware: saved with the next kept change
  qmenu_set_value(&m, 8, 2);  // Français, kept: saved
  EXPECT_EQ(saves.size(), 5u);
  EXPECT_EQ(eeprom.size(), imageBytes);

  PowerUp();
  EXPECT_EQ(qmenu_value(&m, 6), 7);
  EXPECT_EQ(qmenu_value(&m, 7), 200);
  EXPECT_EQ(qmenu_value(&m, 8), 2);
  EXPECT_EQ(qmenu_value(&m, 4), 50);  // not kept: its default
  EXPECT_TRUE(qmenu_is_on(&m, 2));
  EXPECT_EQ(qmenu_picked(&m, 10), 9);
  EXPECT_EQ(saves.size(), 5u);  // loading saves nothing
}

TEST_F(EngineValues, AnImageOfAnotherLayoutOrWithABadChecksumIsIgnored) {
  PowerUp();
  qmenu_set_value(&m, 6, 9);
  const std::vector<unsigned char> good = eeprom;
  ASSERT_EQ(good.size(), imageBytes);
  struct TCase {
    const char* name;
    std::vector<unsigned char> image;
  };
  std::vector<TCase> cases = {{"erased", std::vector<unsigned char>(imageBytes, 0xFF)},
                              {"zeros", std::vector<unsigned char>(imageBytes, 0)},
                              {"another layout", good},
                              {"a value changed", good},
                              {"the checksum changed", good}};
  cases[2].image[0] ^= 1;
  cases[3].image[3] ^= 4;  // Backlight's low byte
  cases[4].image.back() ^= 0x80;
  for (const TCase& c : cases) {
    eeprom = c.image;
    PowerUp();
    EXPECT_EQ(qmenu_value(&m, 6), 5) << c.name;
    EXPECT_EQ(qmenu_value(&m, 7), 200) << c.name;
    EXPECT_EQ(qmenu_value(&m, 8), 0) << c.name;
    EXPECT_FALSE(qmenu_is_on(&m, 2)) << c.name;
  }
  eeprom = good;
  PowerUp();
  EXPECT_EQ(qmenu_value(&m, 6), 9);
}

TEST_F(EngineValues, SetValueCutsToTheRange) {
  PowerUp();
  struct TCase {
    unsigned char id;
    int set, read;
  } cases[] = {{7, -32768, -200}, {7, 32767, 500}, {7, 123, 123}, {8, 5, 2},
               {8, -1, 0},        {6, 10, 10},     {4, 101, 100}};
  for (const TCase& c : cases) {
    qmenu_set_value(&m, c.id, c.set);
    EXPECT_EQ(qmenu_value(&m, c.id), c.read) << int{c.id} << " set to " << c.set;
  }
  qmenu_set_value(&m, 2, 1);  // a mark is no value
  EXPECT_FALSE(qmenu_is_on(&m, 2));
}

TEST_F(EngineValues, TablesWithoutValuesShowValueRowsAsText) {
  tables.value_count = 0;
  PowerUp();
  EXPECT_THAT(Shown(), ElementsAre(">Settings        >", " Sound           .", " Speed           >",
                                   " Volume           "));
  Press("ddde");
  EXPECT_THAT(executed, ElementsAre(4));
  EXPECT_EQ(qmenu_value(&m, 4), 0);
}

}  // namespace
