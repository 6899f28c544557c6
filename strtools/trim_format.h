#pragma once
// Trimming, cutting, repeating and number formatting on single-byte text.
// Positions are 1-based; every routine returns a fresh string.

#include <cstdint>
#include <string>

namespace StrTools {

// Blank (0x20) removal. Mode -1: none, 0: both ends, 1: leading only, 2: trailing only.
// With Mode 1 an all-blank text keeps its last blank.
std::string TrimSpaces(const std::string& S, int Mode);

// First N characters of S (all of S when it is shorter; empty for N <= 0).
std::string StrLeft(const std::string& S, int N);

// Last N characters of S (all of S when it is shorter; empty for N <= 0).
std::string StrRight(const std::string& S, int N);

// Count characters of S from position Start, cut at the end of S. Start < 1 or Count < 1
// gives the empty text, as does a Start past the end.
std::string StrMid(const std::string& S, int Start, int Count);

// S written N times in a row; empty when S is empty or N < 1.
std::string RepeatStr(const std::string& S, int N);

// Decimal digits of Value, zero-filled on the left to MinWidth. A negative Value writes no
// digits at all (only the zero fill).
std::string IntToZeroStr(int32_t Value, int MinWidth);

// Lenient integer scan: digits accumulate, '+' and '-' are passed over (a '-' before any
// non-zero value makes the result negative), anything else stops. Wraps in 32 bits.
int32_t LooseStrToInt(const std::string& S);

// S with Delta added to the number formed by its trailing digits, the width kept.
// IncNumSuffix("00", n) is therefore a two-digit formatter.
std::string IncNumSuffix(const std::string& S, int32_t Delta);

}  // namespace StrTools
