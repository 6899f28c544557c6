#pragma once
// Hexadecimal digits, read and written: "0xE9" is how a byte is shown wherever a program or a
// person reads it.

#include <string>

namespace StrTools {

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Appends "0x" and the byte's two digits in capitals.
inline void AppendHexByte(std::string& Out, unsigned char Byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  Out += "0x";
  Out += kDigits[Byte >> 4];
  Out += kDigits[Byte & 0xF];
}

inline std::string HexByte(unsigned char Byte) {
  std::string text;
  AppendHexByte(text, Byte);
  return text;
}

}  // namespace StrTools
