#pragma once
// Writing the menu file's texts and numbers through a raw cursor into room the caller has
// made.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace PreviousWriter {

// The most characters a decimal int32_t takes, sign included.
constexpr size_t kMaxDecimalLength = 11;

inline char* Put(char* At, std::string_view Text) {
  if (Text.empty()) return At;  // an empty view may hold no pointer at all
  std::memcpy(At, Text.data(), Text.size());
  return At + Text.size();
}

inline char* PutBlanks(char* At, size_t Count) {
  std::memset(At, ' ', Count);
  return At + Count;
}

// "00" "01" ... "99": two digits at a time halve the divisions.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline size_t DecimalLength(uint32_t Value) {
  size_t length = 1;
  for (;;) {
    if (Value < 10) return length;
    if (Value < 100) return length + 1;
    if (Value < 1000) return length + 2;
    if (Value < 10000) return length + 3;
    Value /= 10000;
    length += 4;
  }
}

// Plain decimal: no leading zeros, a minus sign only for a negative value. The digits are
// written in place from the last one back, two at a time.
inline char* PutDecimal(char* At, int32_t Value) {
  uint32_t magnitude = static_cast<uint32_t>(Value);
  if (Value < 0) {
    *At++ = '-';
    magnitude = 0u - magnitude;
  }
  char* const end = At + DecimalLength(magnitude);
  char* digit = end;
  while (magnitude >= 100) {
    digit -= 2;
    digit[0] = kDigitPairs[2 * (magnitude % 100)];
    digit[1] = kDigitPairs[2 * (magnitude % 100) + 1];
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    digit[-2] = kDigitPairs[2 * magnitude];
    digit[-1] = kDigitPairs[2 * magnitude + 1];
  } else {
    digit[-1] = static_cast<char>('0' + magnitude);
  }
  return end;
}

// The two-digit field of the row comments: at least two digits, zero-filled; a negative
// value, which has no digits of its own, writes "00". The same text as StrTools'
// IncNumSuffix("00", Value).
inline char* PutTwoDigitField(char* At, int32_t Value) {
  if (Value < 0) return Put(At, "00");
  if (Value < 10) *At++ = '0';
  return PutDecimal(At, Value);
}

}  // namespace PreviousWriter
