// An ATmega328P board with an HD44780 display and the menu's keys, in simavr: runs a firmware
// built from the engine, the display driver and one input routine, presses keys through that
// input as a hand would (pin levels with contact bounce, encoder phases, the keypad shield's
// ladder voltages on ADC0), and prints the display's rows after start-up and after each key.
//
//   hd44780_board FIRMWARE.elf INPUT KEYS COLUMNS ROWS
//     INPUT  four-buttons, three-buttons, encoder or analog-ladder
//     KEYS   u, d, e and b for up, down, enter and back, one letter a key ("" for none)
//
// Standard output: for each display a line "display", then one line a row: the bytes its
// DDRAM addresses hold, in hexadecimal. Exit status 0; 1 when the HD44780 model saw a fault
// (listed on standard error); 2 for a usage error or a firmware that stopped.
//
// The pins are those of engine/board/avr: RS PB0, E PB1, D4-D7 PD4-PD7; the keys on PC0-PC3
// (four buttons: up, down, enter, back; three: up, down, enter; the encoder: A, B, push),
// the ladder on ADC0. Time is the simulated clock's alone: the sleep handler does not wait.

#include <simavr/avr_adc.h>
#include <simavr/avr_ioport.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>
#include <simavr/sim_io.h>
#include <simavr/sim_irq.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tests/firmware/hd44780_model.h"

namespace {

constexpr uint32_t kClockHz = 16'000'000;
constexpr uint64_t kCyclesPerMs = kClockHz / 1000;

enum class TInput { FourButtons, ThreeButtons, Encoder, AnalogLadder };

class EStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TBoard {
 public:
  TBoard(const char* Firmware, TInput Kind) : Input(Kind) {
    if (elf_read_firmware(Firmware, &Elf) != 0) throw EStopped("cannot read the firmware");
    Avr = avr_make_mcu_by_name("atmega328p");
    if (Avr == nullptr) {
      FreeElf();
      throw EStopped("simavr has no atmega328p");
    }
    avr_init(Avr);
    Elf.frequency = kClockHz;
    avr_load_firmware(Avr, &Elf);
    Avr->frequency = kClockHz;
    Avr->avcc = Avr->vcc = Avr->aref = 5000;
    Avr->sleep = [](avr_t*, avr_cycle_count_t) {};
    avr_irq_register_notify(avr_io_getirq(Avr, AVR_IOCTL_IOPORT_GETIRQ('B'), 1), OnEnable, this);
    SetKeyPins(0xFF, 0xFF);
    Ladder(5000);
  }
  ~TBoard() {
    avr_terminate(Avr);
    std::free(Avr);
    FreeElf();
  }
  TBoard(const TBoard&) = delete;
  TBoard& operator=(const TBoard&) = delete;

  void RunMs(double Ms) { RunCycles(static_cast<uint64_t>(Ms * kCyclesPerMs)); }

  void Press(char Key) {
    switch (Input) {
      case TInput::FourButtons:
        Button(KeyBit(Key, "udeb"), 60);
        break;
      case TInput::ThreeButtons:
        if (Key == 'b') {
          Button(2, 1100);  // a long enter
        } else {
          Button(KeyBit(Key, "ude"), 60);
        }
        break;
      case TInput::Encoder:
        if (Key == 'e' || Key == 'b') {
          Button(2, Key == 'b' ? 1100 : 60);
        } else {
          Turn(Key == 'd');
        }
        break;
      case TInput::AnalogLadder:
        LadderButton(Key);
        break;
    }
    RunMs(80);  // the firmware draws the display
  }

  std::string Rows(int Columns, int Count) const {
    std::string text;
    for (int row = 0; row < Count; ++row) {
      for (const char byte : Lcd.Row(row, Columns)) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
        text += hex;
      }
      text += '\n';
    }
    return text;
  }

  const FirmwareTest::THd44780Model& Model() const { return Lcd; }

 private:
  // What elf_read_firmware allocated; simavr leaves it to the caller.
  void FreeElf() {
    std::free(Elf.flash);
    std::free(Elf.eeprom);
    std::free(Elf.fuse);
    std::free(Elf.lockbits);
    for (uint32_t i = 0; i < Elf.symbolcount; ++i) std::free(Elf.symbol[i]);
    std::free(Elf.symbol);
  }

  static int KeyBit(char Key, const std::string& Keys) {
    const size_t at = Keys.find(Key);
    if (at == std::string::npos) throw EStopped(std::string("no key ") + Key + " on this input");
    return static_cast<int>(at);
  }

  void RunCycles(uint64_t Cycles) {
    const avr_cycle_count_t end = Avr->cycle + Cycles;
    while (Avr->cycle < end) {
      const int state = avr_run(Avr);
      if (state == cpu_Done || state == cpu_Crashed) throw EStopped("the firmware stopped");
    }
  }

  uint64_t NowNs() const { return Avr->cycle * 1'000'000'000ULL / kClockHz; }

  // E's level as the pin reports it; RS and D4-D7 from the ports' registers, which hold the
  // levels the firmware last wrote (the write that moves E changes no other pin).
  static void OnEnable(avr_irq_t*, uint32_t Value, void* Param) {
    auto* board = static_cast<TBoard*>(Param);
    const bool high = Value != 0;
    if (high == board->EnableHigh) return;
    board->EnableHigh = high;
    if (high) {
      board->RiseNs = board->NowNs();
      return;
    }
    avr_ioport_state_t b{}, d{};
    avr_ioctl(board->Avr, AVR_IOCTL_IOPORT_GETSTATE('B'), &b);
    avr_ioctl(board->Avr, AVR_IOCTL_IOPORT_GETSTATE('D'), &d);
    board->Lcd.Latch((b.port & 1) != 0, static_cast<uint8_t>((d.port >> 4) & 0x0F), board->RiseNs,
                     board->NowNs());
  }

  // The levels of port C's key pins: an external level, which the firmware's own writes to
  // the port do not undo, and the pin's input.
  void SetKeyPins(uint8_t Mask, uint8_t Levels) {
    KeyLevels = static_cast<uint8_t>((KeyLevels & ~Mask) | (Levels & Mask));
    avr_ioport_external_t external{};
    external.name = 'C';
    external.mask = 0x0F;
    external.value = KeyLevels & 0x0F;
    avr_ioctl(Avr, AVR_IOCTL_IOPORT_SET_EXTERNAL('C'), &external);
    for (int bit = 0; bit < 4; ++bit) {
      if (Mask & (1 << bit)) {
        avr_raise_irq(avr_io_getirq(Avr, AVR_IOCTL_IOPORT_GETIRQ('C'), bit),
                      (KeyLevels >> bit) & 1);
      }
    }
  }

  // A contact closing or opening: Times bounces of 1.3 ms each way, longer than a poll of the
  // keys, then the level.
  void Bounce(uint8_t Mask, bool Low, int Times = 4) {
    for (int i = 0; i < Times; ++i) {
      SetKeyPins(Mask, Low ? 0x00 : 0xFF);
      RunMs(1.3);
      SetKeyPins(Mask, Low ? 0xFF : 0x00);
      RunMs(1.3);
    }
    SetKeyPins(Mask, Low ? 0x00 : 0xFF);
  }

  void Button(int Bit, double HoldMs) {
    const uint8_t mask = static_cast<uint8_t>(1 << Bit);
    Bounce(mask, true);
    RunMs(HoldMs);
    Bounce(mask, false);
  }

  // One detent: A and B (PC0, PC1) through the Gray code from both high back to both high;
  // clockwise B goes low first. Each phase lasts beyond a poll, its edge bouncing.
  void Turn(bool Clockwise) {
    const uint8_t first = Clockwise ? 0x02 : 0x01, second = Clockwise ? 0x01 : 0x02;
    Bounce(first, true, 2);
    RunMs(8);
    Bounce(second, true, 2);
    RunMs(8);
    Bounce(first, false, 2);
    RunMs(8);
    Bounce(second, false, 2);
    RunMs(8);
  }

  void Ladder(uint32_t Millivolts) {
    avr_raise_irq(avr_io_getirq(Avr, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_ADC0), Millivolts);
  }

  // The shield's buttons pull ADC0 to their voltages; enter alternates between right and
  // select, which both mean enter.
  void LadderButton(char Key) {
    uint32_t millivolts = 0;
    switch (Key) {
      case 'u':
        millivolts = 700;
        break;
      case 'd':
        millivolts = 1600;
        break;
      case 'b':
        millivolts = 2500;
        break;
      default:
        millivolts = (EnterCount++ % 2) ? 0 : 3600;
        break;
    }
    for (int i = 0; i < 4; ++i) {
      Ladder(millivolts);
      RunMs(1.3);
      Ladder(5000);
      RunMs(1.3);
    }
    Ladder(millivolts);
    RunMs(60);
    Ladder(5000);
  }

  TInput Input;
  elf_firmware_t Elf{};
  avr_t* Avr = nullptr;
  FirmwareTest::THd44780Model Lcd;
  bool EnableHigh = false;
  uint64_t RiseNs = 0;
  uint8_t KeyLevels = 0xFF;
  unsigned EnterCount = 0;
};

TInput ParseInput(const std::string& Name) {
  if (Name == "four-buttons") return TInput::FourButtons;
  if (Name == "three-buttons") return TInput::ThreeButtons;
  if (Name == "encoder") return TInput::Encoder;
  if (Name == "analog-ladder") return TInput::AnalogLadder;
  throw EStopped("unknown input " + Name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: hd44780_board FIRMWARE.elf INPUT KEYS COLUMNS ROWS\n");
    return 2;
  }
  try {
    const std::string keys = argv[3];
    const int columns = std::atoi(argv[4]), rows = std::atoi(argv[5]);
    TBoard board(argv[1], ParseInput(argv[2]));
    board.RunMs(200);  // power-up, the driver's start, the first display
    std::string out = "display\n" + board.Rows(columns, rows);
    for (const char key : keys) {
      board.Press(key);
      out += "display\n" + board.Rows(columns, rows);
    }
    std::fputs(out.c_str(), stdout);
    for (const std::string& fault : board.Model().Faults())
      std::fprintf(stderr, "%s\n", fault.c_str());
    return board.Model().Faults().empty() ? 0 : 1;
  } catch (const EStopped& e) {
    std::fprintf(stderr, "hd44780_board: %s\n", e.what());
    return 2;
  }
}
