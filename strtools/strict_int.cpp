#include "strtools/strict_int.h"

#include "strtools/hex_digits.h"

namespace StrTools {

namespace {

// A longer text is quoted by its start only, so that the message stays readable even when
// the offending text is a line of many megabytes from a damaged file.
constexpr size_t kLongestQuote = 64;

std::string Quoted(const std::string& Text) {
  return Text.size() <= kLongestQuote ? Text : Text.substr(0, kLongestQuote) + "...";
}

}  // namespace

EConvertError::EConvertError(const std::string& text)
    : std::runtime_error("'" + Quoted(text) + "' is not a valid integer value") {}

bool TryStrToInt(const std::string& S, int32_t& Value) {
  size_t i = 0;
  const size_t n = S.size();
  while (i < n && S[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';

  unsigned base = 10;
  if (i < n && S[i] == '$') {
    base = 16;
    ++i;
  } else if (i < n && (S[i] == 'x' || S[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == n) return false;  // no digits at all

  // The magnitude may reach 2^31 only for a negative number.
  const uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
  uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const int digit =
        base == 16 ? HexDigitValue(S[i]) : (S[i] >= '0' && S[i] <= '9' ? S[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    if (magnitude > limit) return false;
  }
  Value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

int32_t StrToInt(const std::string& S) {
  int32_t value = 0;
  if (!TryStrToInt(S, value)) throw EConvertError(S);
  return value;
}

}  // namespace StrTools
