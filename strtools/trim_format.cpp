/*
 * Formats and scans decimal numbers, and combines both to count up the number at the end of a
 * name.
 */
#include "strtools/trim_format.h"

namespace StrTools {

std::string IntToZeroStr(int32_t Value, int MinWidth) {
  std::string digits = Value < 0 ? std::string() : std::to_string(Value);
  if (MinWidth > 0 && digits.size() < static_cast<size_t>(MinWidth)) {
    digits.insert(0, static_cast<size_t>(MinWidth) - digits.size(), '0');
  }
  return digits;
}

int32_t LooseStrToInt(const std::string& S) {
  // Unsigned arithmetic gives the 32-bit wrap-around without signed overflow.
  uint32_t value = 0;
  bool negative = false;
  for (const char c : S) {
    if (c >= '0' && c <= '9') {
      value = value * 10u + static_cast<uint32_t>(c - '0');
    } else if (c == '-') {
      // The sign counts only while the value is zero: "0-5" gives -5, but "5-3" gives 53.
      if (value == 0) negative = true;
    } else if (c != '+') {
      break;
    }
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::string IncNumSuffix(const std::string& S, int32_t Delta) {
  size_t split = S.size();
  while (split > 0 && S[split - 1] >= '0' && S[split - 1] <= '9') --split;
  const std::string prefix = S.substr(0, split);
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(LooseStrToInt(S.substr(split))) +
                                         static_cast<uint32_t>(Delta));
  std::string t = IntToZeroStr(n, 0);
  // Zeros lost in the conversion are put back: "Item007" plus 1 gives "8" and two zeros, so
  // "Item008". "Item99" plus 1 simply grows to "Item100". A negative sum has no digits, so zeros
  // fill its whole place.
  if (prefix.size() + t.size() < S.size()) t.insert(0, S.size() - prefix.size() - t.size(), '0');
  return prefix + t;
}

}  // namespace StrTools
