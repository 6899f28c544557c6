#pragma once
// A model of the HD44780 character display controller as its datasheet describes it, for
// tests of firmware that drives one in 4-bit mode: it takes the transfers the controller
// latches (RS and D4-D7 at each falling edge of E, with the times of E's edges), keeps the
// interface's state (8-bit after power-up, then 4-bit with the byte's halves), runs the
// instructions (clear, home, entry mode, display on/off, cursor or display shift, function
// set, CGRAM and DDRAM address) and data writes, and exposes DDRAM and what each display row
// shows. D0-D3 are not wired in 4-bit mode: an 8-bit transfer reads them as 0.
//
// The controller cannot be asked whether a firmware waited long enough, so the model says it:
// a transfer while the previous instruction still executes, one before power-up ends, an E
// pulse or cycle too short, an address no line has, and data written before the interface was
// set up are faults, listed with their times.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace FirmwareTest {

class THd44780Model {
 public:
  // One transfer: RS and D4-D7 (Data, bit 0 = D4) as latched when E fell at FallNs, E having
  // risen at RiseNs; times in nanoseconds since power-up.
  void Latch(bool Rs, uint8_t Data, uint64_t RiseNs, uint64_t FallNs);

  bool FourBitInterface() const { return !EightBit; }
  bool TwoLines() const { return Lines2; }
  bool DisplayOn() const { return On; }
  uint8_t AddressCounter() const { return Address; }
  // The byte at a DDRAM address: 0x00-0x27 and 0x40-0x67 in two-line mode, 0x00-0x4F in one.
  uint8_t Ddram(uint8_t Address) const;
  uint8_t Cgram(uint8_t Address) const { return CgramBytes[Address & 0x3F]; }
  // The bytes display row Row of a module of Columns columns shows, the display shift
  // applied: rows 0 and 1 are lines 1 and 2, rows 2 and 3 their continuations after Columns
  // characters (as 4-row modules are wired). A display that is off shows blanks (0x20).
  std::string Row(int RowIndex, int Columns) const;

  // The faults seen so far, each "at 12.345 ms: ...".
  const std::vector<std::string>& Faults() const { return FaultList; }

 private:
  void Run(bool Rs, uint8_t Byte, uint64_t Ns);
  void Instruction(uint8_t Byte, uint64_t Ns);
  void Write(uint8_t Byte);
  void Step(bool Up);
  void Fault(uint64_t Ns, const std::string& What);

  // After the internal reset at power-up: 8-bit interface, one line, display off, the
  // address counting up, DDRAM cleared.
  bool EightBit = true;
  bool Lines2 = false;
  bool On = false;
  bool Increment = true;
  bool ShiftOnWrite = false;
  bool ToCgram = false;
  bool HalfPending = false;  // 4-bit: the high half of a byte came, the low one is awaited
  uint8_t HighHalf = 0;
  uint8_t Address = 0;
  int Shift = 0;  // the display shift, in addresses
  // Function sets with an 8-bit interface before the first 4-bit one: the initialisation by
  // instruction, whose steps wait 4.1 ms, then 100 us.
  int EightBitFunctionSets = 0;
  bool SetUp = false;                 // a function set chose the interface since power-up
  uint64_t BusyUntilNs = 15'000'000;  // power-up: 15 ms after Vcc reaches 4.5 V
  uint64_t LastRiseNs = 0;
  bool AnyTransfer = false;
  std::array<uint8_t, 0x80> DdramBytes;
  std::array<uint8_t, 0x40> CgramBytes{};
  std::vector<std::string> FaultList;

 public:
  THd44780Model() { DdramBytes.fill(0x20); }
};

}  // namespace FirmwareTest
