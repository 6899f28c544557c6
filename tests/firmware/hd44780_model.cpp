/*
 * Plays the part of the display controller: Latch checks the timing of each transfer, joins 4-bit
 * halves into bytes and passes them to Run, which sends data to Write and the rest to Instruction.
 * Each byte run moves BusyUntilNs, which the next Latch compares with its own time, so transfers
 * must arrive in time order. A fault is only recorded; the transfer still takes effect. Address,
 * ToCgram and Shift link the instructions to where Write stores and what Row shows.
 */
#include "tests/firmware/hd44780_model.h"

#include <cstdio>

namespace FirmwareTest {

namespace {

// Execution times at the datasheet's 270 kHz.
constexpr uint64_t kInstructionNs = 37'000;
constexpr uint64_t kClearOrHomeNs = 1'520'000;
// The initialisation by instruction: after the first 8-bit function set, 4.1 ms; after the
// second, 100 us.
constexpr uint64_t kFirstInitNs = 4'100'000;
constexpr uint64_t kSecondInitNs = 100'000;
constexpr uint64_t kEnablePulseNs = 450;
constexpr uint64_t kEnableCycleNs = 1000;
constexpr int kLineLength = 40;  // addresses of a line in two-line mode

std::string Hex(unsigned Value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", Value);
  return text;
}

}  // namespace

void THd44780Model::Fault(uint64_t Ns, const std::string& What) {
  char when[32];
  std::snprintf(when, sizeof when, "at %.3f ms: ", static_cast<double>(Ns) / 1e6);
  FaultList.push_back(when + What);
}

void THd44780Model::Latch(bool Rs, uint8_t Data, uint64_t RiseNs, uint64_t FallNs) {
  Data &= 0x0F;
  if (FallNs - RiseNs < kEnablePulseNs) {
    Fault(FallNs, "E high for " + std::to_string(FallNs - RiseNs) + " ns, less than 450 ns");
  }
  if (AnyTransfer && RiseNs - LastRiseNs < kEnableCycleNs) {
    Fault(FallNs, "E cycle of " + std::to_string(RiseNs - LastRiseNs) + " ns, less than 1000 ns");
  }
  AnyTransfer = true;
  LastRiseNs = RiseNs;
  // The high half of a byte is checked too, though only a completed byte sets a new busy time.
  // Adding 999 rounds up, so a transfer 1 ns early is reported as 1 us, not 0.
  if (FallNs < BusyUntilNs) {
    Fault(FallNs, std::string("a transfer ") + (Rs ? "(data) " : "(instruction) ") +
                      std::to_string((BusyUntilNs - FallNs + 999) / 1000) +
                      " us before the controller is ready");
  }
  // One transfer is a whole byte here: 0x3 runs as 0x30, and 0x2 as 0x20, which selects the 4-bit
  // interface with one line.
  if (EightBit) {
    Run(Rs, static_cast<uint8_t>(Data << 4), FallNs);
  } else if (!HalfPending) {
    HighHalf = Data;
    HalfPending = true;
  } else {
    // RS as latched with the low half: the datasheet asks it to stay, but a firmware reset
    // half-way through a byte cannot keep it, and the initialisation recovers.
    HalfPending = false;
    Run(Rs, static_cast<uint8_t>(HighHalf << 4 | Data), FallNs);
  }
}

void THd44780Model::Run(bool Rs, uint8_t Byte, uint64_t Ns) {
  const bool functionSet = !Rs && (Byte & 0xE0) == 0x20;
  if (!SetUp && !functionSet) {
    Fault(Ns, std::string(Rs ? "data " : "instruction ") + Hex(Byte) +
                  " before a function set chose the interface");
  }
  if (Rs) {
    Write(Byte);
    BusyUntilNs = Ns + kInstructionNs;
  } else {
    Instruction(Byte, Ns);
  }
}

void THd44780Model::Instruction(uint8_t Byte, uint64_t Ns) {
  uint64_t takes = kInstructionNs;
  // The highest set bit selects the instruction and the bits below it are operands, so the tests
  // must go from bit 7 down. 0xC0 has bit 6 set as well, yet it is DDRAM address 0x40.
  if (Byte & 0x80) {
    const uint8_t address = Byte & 0x7F;
    const bool exists =
        Lines2 ? (address < kLineLength || (address >= 0x40 && address < 0x40 + kLineLength))
               : address < 2 * kLineLength;
    if (!exists) Fault(Ns, "DDRAM address " + Hex(address) + " is on no line");
    Address = address;
    ToCgram = false;
  } else if (Byte & 0x40) {
    Address = Byte & 0x3F;
    ToCgram = true;
  } else if (Byte & 0x20) {
    const bool eightBit = (Byte & 0x10) != 0;
    // The long waits follow the first and second 8-bit sets since the last 4-bit one; a third
    // takes the usual 37 us. Restarting the count at a 4-bit set lets a repeated initialisation be
    // timed like the first.
    if (eightBit) {
      ++EightBitFunctionSets;
      if (EightBitFunctionSets == 1) takes = kFirstInitNs;
      if (EightBitFunctionSets == 2) takes = kSecondInitNs;
    } else {
      EightBitFunctionSets = 0;
    }
    // The switch arrives as a single transfer, so the next one must open a new byte as its high
    // half.
    if (!eightBit && EightBit) HalfPending = false;
    EightBit = eightBit;
    Lines2 = (Byte & 0x08) != 0;
    SetUp = true;
  } else if (Byte & 0x10) {
    if (Byte & 0x08) {
      Shift += (Byte & 0x04) ? -1 : 1;  // the display right: column 0 shows an address earlier
    } else {
      Step((Byte & 0x04) != 0);
    }
  } else if (Byte & 0x08) {
    On = (Byte & 0x04) != 0;
  } else if (Byte & 0x04) {
    Increment = (Byte & 0x02) != 0;
    ShiftOnWrite = (Byte & 0x01) != 0;
  } else if (Byte & 0x02) {
    Address = 0;
    Shift = 0;
    ToCgram = false;
    takes = kClearOrHomeNs;
  } else if (Byte & 0x01) {
    DdramBytes.fill(0x20);
    Address = 0;
    Shift = 0;
    Increment = true;
    ToCgram = false;
    takes = kClearOrHomeNs;
  } else {
    Fault(Ns, "0x00 is no instruction");
  }
  BusyUntilNs = Ns + takes;
}

void THd44780Model::Write(uint8_t Byte) {
  if (ToCgram) {
    CgramBytes[Address & 0x3F] = Byte;
    Address = static_cast<uint8_t>((Address + (Increment ? 1 : -1)) & 0x3F);
    return;
  }
  DdramBytes[Address & 0x7F] = Byte;
  Step(Increment);
  if (ShiftOnWrite) Shift += Increment ? 1 : -1;
}

void THd44780Model::Step(bool Up) {
  if (ToCgram) {
    Address = static_cast<uint8_t>((Address + (Up ? 1 : -1)) & 0x3F);
    return;
  }
  // Adding 80 before taking 1 keeps the remainder from going negative: down from 0 gives 79, and
  // up from 79 gives 0.
  if (!Lines2) {
    Address = static_cast<uint8_t>(Up ? (Address + 1) % (2 * kLineLength)
                                      : (Address + 2 * kLineLength - 1) % (2 * kLineLength));
    return;
  }
  // Line 1 runs on into line 2 and line 2 into line 1.
  if (Up) {
    Address = Address == kLineLength - 1          ? 0x40
              : Address == 0x40 + kLineLength - 1 ? 0x00
                                                  : static_cast<uint8_t>(Address + 1);
  } else {
    Address = Address == 0x00   ? 0x40 + kLineLength - 1
              : Address == 0x40 ? kLineLength - 1
                                : static_cast<uint8_t>(Address - 1);
  }
}

uint8_t THd44780Model::Ddram(uint8_t At) const { return DdramBytes[At & 0x7F]; }

std::string THd44780Model::Row(int RowIndex, int Columns) const {
  std::string shown(static_cast<size_t>(Columns), ' ');
  if (!On) return shown;
  // The % of C++ keeps the sign, so a display shifted right needs the second step: column 0 with
  // Shift -1 gives -1, then 39 in a line of 40.
  const auto wrap = [](int Value, int Length) { return ((Value % Length) + Length) % Length; };
  for (int column = 0; column < Columns; ++column) {
    int address;
    if (Lines2) {
      if (RowIndex > 3) return shown;
      // With 20 columns, rows 2 and 3 start at addresses 0x14 and 0x54. The wrap keeps a shifted
      // row within the 40 addresses of its own line.
      const int start = (RowIndex & 2) ? Columns : 0;
      address = ((RowIndex & 1) ? 0x40 : 0) + wrap(start + column + Shift, kLineLength);
    } else {
      if (RowIndex > 0) return shown;
      address = wrap(column + Shift, 2 * kLineLength);
    }
    shown[static_cast<size_t>(column)] =
        static_cast<char>(DdramBytes[static_cast<size_t>(address)]);
  }
  return shown;
}

}  // namespace FirmwareTest
