#pragma once
// The numbers of the menu file as text.

#include <charconv>
#include <cstdint>
#include <string>

namespace MenuFile {

// Plain decimal: no leading zeros, a minus sign only for a negative value.
inline void AppendDecimal(std::string& Out, long long Value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, Value);
  Out.append(digits, static_cast<size_t>(end.ptr - digits));
}

// The two-digit field of the row comments: at least two digits, zero-filled; a negative
// value, which has no digits of its own, writes "00". The same text as StrTools'
// IncNumSuffix("00", Value).
inline void AppendTwoDigitField(std::string& Out, int32_t Value) {
  if (Value < 0) {
    Out += "00";
    return;
  }
  if (Value < 10) Out += '0';
  AppendDecimal(Out, Value);
}

}  // namespace MenuFile
