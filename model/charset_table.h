#pragma once
// Which character each byte shows under a character set, and which byte writes a character:
// the tables of model/charsets/, read once.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/lcd_charset.h"

namespace Model {

// What a byte is on a display.
enum class TCodeKind : uint8_t {
  Character,    // a character the tables name
  UserDefined,  // one of the eight characters the firmware loads (CGRAM): 00-0F on a ROM
  Unknown,      // a ROM code whose character the tables do not know, or that shows nothing
  Control,      // a Latin-1 control code: below 0x20, 0x7F to 0x9F
};

// A ROM code whose character is not known decodes to this private-use character plus the
// code, so that every byte has a character of its own and comes back from it unchanged.
constexpr char32_t kUnknownCodeBase = 0xE000;

struct TCharsetTable {
  // By byte: the character it shows (UserDefined: U+0000 + code; Unknown: kUnknownCodeBase
  // + code; Latin-1: the byte's own number).
  std::array<char32_t, 256> Characters{};
  std::array<TCodeKind, 256> Kinds{};
  // By byte: the other characters that are best written with it (° and ゜ for A00's DF).
  std::array<std::vector<char32_t>, 256> AlsoTypedAs;

  // The byte that writes Character: the byte showing it, else the byte it is best written
  // with; none when the display lacks it.
  std::optional<unsigned char> CodeOf(char32_t Character) const;

  std::unordered_map<char32_t, unsigned char> Codes;
};

// The table of Charset, read on first use; the tables are immutable afterwards, so several
// threads may share them.
const TCharsetTable& CharsetTable(TCharset Charset);

}  // namespace Model
