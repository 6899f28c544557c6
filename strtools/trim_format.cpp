#include "strtools/trim_format.h"

#include <algorithm>

namespace StrTools {

std::string TrimSpaces(const std::string& S, int Mode) {
  if (S.empty() || Mode < 0 || Mode > 2) return S;
  const size_t last = S.size() - 1;
  size_t first = 0;
  if (Mode == 0 || Mode == 1) {
    // Never step past the last character: an all-blank text keeps its last blank here.
    while (first < last && S[first] == ' ') ++first;
  }
  size_t end = S.size();  // one past the last kept character
  if (Mode == 0 || Mode == 2) {
    while (end > first && S[end - 1] == ' ') --end;
  }
  if (end <= first) return std::string();
  return S.substr(first, end - first);
}

std::string StrLeft(const std::string& S, int N) {
  if (N <= 0) return std::string();
  if (S.size() < static_cast<size_t>(N)) return S;
  return S.substr(0, static_cast<size_t>(N));
}

std::string StrRight(const std::string& S, int N) {
  if (N <= 0) return std::string();
  if (S.size() < static_cast<size_t>(N)) return S;
  return S.substr(S.size() - static_cast<size_t>(N));
}

std::string StrMid(const std::string& S, int Start, int Count) {
  // An empty or out-of-range span is the empty text, never a stale value.
  if (S.empty() || Start < 1 || Count < 1) return std::string();
  const size_t start = static_cast<size_t>(Start) - 1;
  if (start >= S.size()) return std::string();
  return S.substr(start, std::min(static_cast<size_t>(Count), S.size() - start));
}

std::string RepeatStr(const std::string& S, int N) {
  if (S.empty() || N < 1) return std::string();
  std::string result;
  result.reserve(S.size() * static_cast<size_t>(N));
  for (int i = 0; i < N; ++i) result += S;
  return result;
}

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
  if (prefix.size() + t.size() < S.size()) t.insert(0, S.size() - prefix.size() - t.size(), '0');
  return prefix + t;
}

}  // namespace StrTools
