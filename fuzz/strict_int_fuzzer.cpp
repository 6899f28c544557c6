// Differential fuzzer for the integer texts: the strict conversion, the lenient scan and the
// numeric-suffix increment, each compared with a reference written here from their rules.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "strtools/strict_int.h"
#include "strtools/trim_format.h"

namespace {

bool IsDecimal(char C) { return C >= '0' && C <= '9'; }
bool IsHex(char C) { return IsDecimal(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

// Blanks, a sign, then decimal digits or hex digits after "$", "x" or "0x"; the magnitude is
// checked by its significant digit count first, so no arithmetic can overflow.
std::optional<int32_t> RefStrictInt(const std::string& S) {
  size_t i = S.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (S[i] == '+' || S[i] == '-') negative = S[i++] == '-';
  bool hex = false;
  if (S.compare(i, 1, "$") == 0 || S.compare(i, 1, "x") == 0 || S.compare(i, 1, "X") == 0) {
    hex = true;
    i += 1;
  } else if (S.compare(i, 2, "0x") == 0 || S.compare(i, 2, "0X") == 0) {
    hex = true;
    i += 2;
  }
  const std::string digits = S.substr(std::min(i, S.size()));
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!(hex ? IsHex(c) : IsDecimal(c))) return std::nullopt;
  }
  const std::string significant =
      digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  if (significant.size() > (hex ? 8u : 10u)) return std::nullopt;
  const uint64_t magnitude =
      significant.empty() ? 0 : std::stoull(significant, nullptr, hex ? 16 : 10);
  if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                       : static_cast<int64_t>(magnitude));
}

// Digits accumulate modulo 2^32; '+' and '-' pass, a '-' seen while the value is 0 makes the
// result negative; any other byte stops the scan.
int32_t RefLooseInt(const std::string& S) {
  uint64_t value = 0;
  bool negative = false;
  for (const char c : S) {
    if (IsDecimal(c)) {
      value = (value * 10 + static_cast<uint64_t>(c - '0')) & 0xFFFFFFFFu;
    } else if (c == '-') {
      negative = negative || value == 0;
    } else if (c != '+') {
      break;
    }
  }
  const uint64_t result = negative ? (0x100000000ull - value) & 0xFFFFFFFFu : value;
  return static_cast<int32_t>(static_cast<uint32_t>(result));
}

// The trailing digit run plus Delta (wrapping in 32 bits), written without a sign (a negative
// sum writes nothing), zero-filled so that the result is at least as long as S.
std::string RefIncNumSuffix(const std::string& S, int32_t Delta) {
  size_t split = S.size();
  while (split > 0 && IsDecimal(S[split - 1])) --split;
  const uint32_t sum =
      static_cast<uint32_t>(RefLooseInt(S.substr(split))) + static_cast<uint32_t>(Delta);
  const auto n = static_cast<int32_t>(sum);
  std::string digits = n < 0 ? std::string() : std::to_string(n);
  if (split + digits.size() < S.size()) digits.insert(0, S.size() - split - digits.size(), '0');
  return S.substr(0, split) + digits;
}

// Either raw bytes or a text over the characters that integer texts are made of, so that
// valid numbers, range edges and near misses come up often.
std::string NumberText(FuzzedDataProvider& Data) {
  const bool raw = Data.ConsumeBool();
  std::string text = Data.ConsumeRandomLengthString(100);
  if (!raw) {
    static const char alphabet[] = " +-$xX0123456789abcdefABCDEF0077Fg.\t";
    for (char& c : text) c = alphabet[static_cast<unsigned char>(c) % (sizeof alphabet - 1)];
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size) {
  FuzzedDataProvider data(Bytes, Size);
  const int32_t delta = data.ConsumeIntegral<int32_t>();
  const std::string text = NumberText(data);

  using FuzzCheck::Escaped;
  using FuzzCheck::ExpectEqual;
  const std::optional<int32_t> expected = RefStrictInt(text);
  int32_t value = 0;
  const bool accepted = StrTools::TryStrToInt(text, value);
  ExpectEqual<int>(accepted, expected.has_value(), "TryStrToInt accepts " + Escaped(text));
  if (accepted) {
    ExpectEqual<int>(value, *expected, "TryStrToInt(" + Escaped(text) + ")");
    ExpectEqual<int>(StrTools::StrToInt(text), *expected, "StrToInt(" + Escaped(text) + ")");
  } else {
    try {
      StrTools::StrToInt(text);
      FuzzCheck::Fail("StrToInt accepted " + Escaped(text));
    } catch (const StrTools::EConvertError& e) {
      // what() is a C string: a NUL in the text ends the message there.
      const std::string quoted = text.size() > 64 ? text.substr(0, 64) + "..." : text;
      const std::string message = "'" + quoted + "' is not a valid integer value";
      ExpectEqual<std::string>(e.what(), message.c_str(), "StrToInt message for " + Escaped(text));
    }
  }

  ExpectEqual<int>(StrTools::LooseStrToInt(text), RefLooseInt(text),
                   "LooseStrToInt(" + Escaped(text) + ")");
  ExpectEqual<std::string>(StrTools::IncNumSuffix(text, delta), RefIncNumSuffix(text, delta),
                           "IncNumSuffix(" + Escaped(text) + ", " + std::to_string(delta) + ")");
  return 0;
}
