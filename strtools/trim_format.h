#pragma once
// Number formatting on single-byte text: the zero-filled decimal and the numeric suffix that
// names new items.

#include <cstdint>
#include <string>

namespace StrTools {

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
