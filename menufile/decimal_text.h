#pragma once
// The numbers of the menu file as text.

#include <charconv>
#include <cstddef>
#include <string>

namespace MenuFile {

// The most characters a number takes in plain decimal, a minus sign included.
constexpr size_t kLongestDecimal = 20;

// Puts Value in plain decimal (no leading zeros, a minus sign only for a negative value) at
// At, which has room for kLongestDecimal characters; returns the position after it.
inline char* PutDecimal(char* At, long long Value) {
  return std::to_chars(At, At + kLongestDecimal, Value).ptr;
}

// The two-digit field of the row comments: at least two digits, zero-filled; a negative
// value, which has no digits of its own, writes "00". The same text as StrTools'
// IncNumSuffix("00", Value). At has room for kLongestDecimal + 1 characters.
inline char* PutTwoDigitField(char* At, long long Value) {
  if (Value < 0) {
    *At++ = '0';
    *At++ = '0';
    return At;
  }
  if (Value < 10) *At++ = '0';
  return PutDecimal(At, Value);
}

inline void AppendDecimal(std::string& Out, long long Value) {
  char digits[kLongestDecimal];
  Out.append(digits, PutDecimal(digits, Value));
}

inline void AppendTwoDigitField(std::string& Out, long long Value) {
  char digits[kLongestDecimal + 1];
  Out.append(digits, PutTwoDigitField(digits, Value));
}

}  // namespace MenuFile
