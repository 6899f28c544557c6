// The HD44780 model against the datasheet's protocol, and the display driver
// (engine/board/hd44780.c, built here for a 20x4 module) against the model: its
// initialisation, its timing, and the addresses of each row.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/firmware/hd44780_host_board.h"
#include "tests/firmware/hd44780_model.h"

extern "C" {
#include "engine/board/hd44780.h"
}

using FirmwareTest::THd44780Model;
using FirmwareTest::THostLcdBoard;
using ::testing::IsEmpty;

namespace {

// Sends transfers to the model as a patient firmware would: E high 500 ns, and each transfer
// 2 ms after the last, beyond every execution time.
struct TSender {
  THd44780Model Lcd;
  uint64_t Now = 20'000'000;

  void Half(bool Rs, uint8_t Nibble, uint64_t After = 2'000'000) {
    Now += After;
    Lcd.Latch(Rs, Nibble, Now, Now + 500);
  }
  void Byte(bool Rs, uint8_t Value) {
    Half(Rs, static_cast<uint8_t>(Value >> 4));
    Half(Rs, static_cast<uint8_t>(Value & 0x0F), 1000);
  }
  // The initialisation by instruction, to a 4-bit interface of two lines, display on.
  void Start() {
    Half(false, 0x3, 0);
    Half(false, 0x3, 5'000'000);
    Half(false, 0x3);
    Half(false, 0x2);
    Byte(false, 0x28);
    Byte(false, 0x0C);
    Byte(false, 0x01);
    Byte(false, 0x06);
  }
  void Text(const std::string& Text) {
    for (const char c : Text) Byte(true, static_cast<uint8_t>(c));
  }
};

}  // namespace

TEST(Hd44780Model, PowersUpWithAnEightBitInterfaceOneLineAndTheDisplayOff) {
  THd44780Model lcd;
  EXPECT_FALSE(lcd.FourBitInterface());
  EXPECT_FALSE(lcd.TwoLines());
  EXPECT_FALSE(lcd.DisplayOn());
  EXPECT_EQ(lcd.Row(0, 16), std::string(16, ' '));
}

TEST(Hd44780Model, InitialisationByInstructionGivesAFourBitInterface) {
  TSender s;
  s.Start();
  EXPECT_TRUE(s.Lcd.FourBitInterface());
  EXPECT_TRUE(s.Lcd.TwoLines());
  EXPECT_TRUE(s.Lcd.DisplayOn());
  s.Text("Hi");
  EXPECT_EQ(s.Lcd.Row(0, 4), "Hi  ");
  EXPECT_THAT(s.Lcd.Faults(), IsEmpty());
}

// A microcontroller reset half-way through a byte leaves the controller waiting for the low
// half; the initialisation's three 8-bit function sets bring it back in step.
TEST(Hd44780Model, InitialisationFindsTheByteBoundaryAgain) {
  TSender s;
  s.Start();
  s.Half(true, 0x4);  // the high half of 'H', and then the firmware restarts
  s.Start();
  s.Text("OK");
  EXPECT_EQ(s.Lcd.Row(0, 3), "OK ");
  EXPECT_TRUE(s.Lcd.FourBitInterface());
}

TEST(Hd44780Model, AddressesRunFromLineOneIntoLineTwo) {
  TSender s;
  s.Start();
  s.Byte(false, 0x80 | 0x26);
  s.Text("abc");  // 0x26, 0x27, then 0x40
  EXPECT_EQ(s.Lcd.Ddram(0x26), 'a');
  EXPECT_EQ(s.Lcd.Ddram(0x27), 'b');
  EXPECT_EQ(s.Lcd.Ddram(0x40), 'c');
  EXPECT_EQ(s.Lcd.AddressCounter(), 0x41);
  s.Byte(false, 0x80 | 0x67);
  s.Text("yz");  // 0x67, then 0x00
  EXPECT_EQ(s.Lcd.Ddram(0x00), 'z');
}

TEST(Hd44780Model, RowsOfFourRowModulesContinueLinesOneAndTwo) {
  TSender s;
  s.Start();
  struct {
    uint8_t address;
    const char* text;
  } rows[] = {{0x00, "row1"}, {0x40, "row2"}, {0x14, "row3"}, {0x54, "row4"}};
  for (const auto& row : rows) {
    s.Byte(false, static_cast<uint8_t>(0x80 | row.address));
    s.Text(row.text);
  }
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(s.Lcd.Row(r, 20), std::string(rows[r].text) + std::string(16, ' ')) << r;
  }
}

TEST(Hd44780Model, InstructionsDoWhatTheDatasheetSays) {
  TSender s;
  s.Start();
  s.Text("abcd");
  s.Byte(false, 0x04);  // entry mode: decrement
  s.Text("X");          // at 4, then the counter goes to 3
  s.Text("Y");
  EXPECT_EQ(s.Lcd.Row(0, 6), "abcYX ");
  s.Byte(false, 0x02);  // home: address 0, the entry mode kept
  EXPECT_EQ(s.Lcd.AddressCounter(), 0);
  s.Byte(false, 0x18);  // the display one to the left: column 0 shows address 1
  EXPECT_EQ(s.Lcd.Row(0, 3), "bcY");
  s.Byte(false, 0x1C);
  s.Byte(false, 0x40);  // CGRAM: data goes there, not to DDRAM
  s.Byte(false, 0x06);
  s.Text("\x1f\x11");
  EXPECT_EQ(s.Lcd.Cgram(0), 0x1f);
  EXPECT_EQ(s.Lcd.Cgram(1), 0x11);
  EXPECT_EQ(s.Lcd.Row(0, 6), "abcYX ");
  s.Byte(false, 0x08);  // display off: nothing shows, DDRAM is kept
  EXPECT_EQ(s.Lcd.Row(0, 3), "   ");
  EXPECT_EQ(s.Lcd.Ddram(0), 'a');
  s.Byte(false, 0x0C);
  s.Byte(false, 0x01);  // clear
  EXPECT_EQ(s.Lcd.Row(0, 6), "      ");
  EXPECT_THAT(s.Lcd.Faults(), IsEmpty());
}

TEST(Hd44780Model, NamesEachTimingAndProtocolFault) {
  struct Case {
    const char* name;
    void (*send)(TSender&);
    const char* fault;
  };
  const Case cases[] = {
      {"before power-up ends", [](TSender& s) { s.Now = 0, s.Half(false, 0x3, 10'000'000); },
       "before the controller is ready"},
      {"second init step early",
       [](TSender& s) {
         s.Half(false, 0x3, 0);
         s.Half(false, 0x3, 1'000'000);
       },
       "before the controller is ready"},
      {"an instruction while busy",
       [](TSender& s) {
         s.Start();
         s.Byte(false, 0x01);
         s.Now += 100'000;  // clear takes 1.52 ms
         s.Lcd.Latch(true, 0x4, s.Now, s.Now + 500);
       },
       "before the controller is ready"},
      {"E pulse too short",
       [](TSender& s) {
         s.Start();
         s.Lcd.Latch(true, 0x4, s.Now + 5'000'000, s.Now + 5'000'200);
       },
       "less than 450 ns"},
      {"E cycle too short",
       [](TSender& s) {
         s.Start();
         s.Now += 5'000'000;
         s.Lcd.Latch(true, 0x4, s.Now, s.Now + 500);
         s.Lcd.Latch(true, 0x1, s.Now + 600, s.Now + 1100);
       },
       "less than 1000 ns"},
      {"no such address", [](TSender& s) { s.Start(), s.Byte(false, 0x80 | 0x30); },
       "0x30 is on no line"},
      {"data before a function set", [](TSender& s) { s.Half(true, 0x4, 0); },
       "before a function set"},
  };
  for (const Case& c : cases) {
    TSender s;
    c.send(s);
    ASSERT_FALSE(s.Lcd.Faults().empty()) << c.name;
    EXPECT_THAT(s.Lcd.Faults().front(), ::testing::HasSubstr(c.fault)) << c.name;
  }
}

TEST(Hd44780Driver, StartsTheControllerWithinItsTimings) {
  THostLcdBoard board;
  hd44780_start();
  EXPECT_THAT(board.Lcd.Faults(), IsEmpty());
  EXPECT_TRUE(board.Lcd.FourBitInterface());
  EXPECT_TRUE(board.Lcd.TwoLines());
  EXPECT_TRUE(board.Lcd.DisplayOn());
  EXPECT_EQ(board.Lcd.Row(0, 20), std::string(20, ' '));
}

// Again after a reset of the microcontroller alone, half-way through a byte.
TEST(Hd44780Driver, StartsAgainAfterAResetInTheMiddleOfAByte) {
  THostLcdBoard board;
  hd44780_start();
  hd44780_line(1, "Before");
  board.Lcd.Latch(true, 0x4, board.NowNs + 1000, board.NowNs + 1500);
  board.NowNs += 2000;
  hd44780_start();
  hd44780_line(0, "After");
  EXPECT_EQ(board.Lcd.Row(0, 20), "After" + std::string(15, ' '));
  EXPECT_EQ(board.Lcd.Row(1, 20), std::string(20, ' '));
  EXPECT_THAT(board.Lcd.Faults(), IsEmpty());
}

TEST(Hd44780Driver, WritesEachRowWhereTheModuleShowsIt) {
  ASSERT_EQ(HD44780_COLUMNS, 20);
  THostLcdBoard board;
  hd44780_start();
  const char* const lines[] = {"First row", "Second row", "Third row", "Fourth row"};
  for (unsigned char row = 4; row-- > 0;) hd44780_line(row, lines[row]);
  for (int row = 0; row < 4; ++row) {
    const std::string text = lines[row];
    EXPECT_EQ(board.Lcd.Row(row, 20), text + std::string(20 - text.size(), ' ')) << row;
  }
  EXPECT_THAT(board.Lcd.Faults(), IsEmpty());
}

// A line longer than the module is cut at its last column: on a 4-row module the rest would
// run on into the row below the next.
TEST(Hd44780Driver, CutsALineAtTheLastColumn) {
  THostLcdBoard board;
  hd44780_start();
  hd44780_line(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(board.Lcd.Row(0, 20), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(board.Lcd.Row(2, 20), std::string(20, ' '));
  EXPECT_EQ(board.Lcd.Ddram(0x14), ' ');
}
