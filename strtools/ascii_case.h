#pragma once
// Letter case of single-byte text: only a to z and A to Z have a case. Every other byte, 0x80 to
// 0xFF included, is its own capital, so nothing depends on the machine's locale.

#include <string>
#include <string_view>

namespace StrTools {

constexpr char ToUpperAscii(char C) {
  return C >= 'a' && C <= 'z' ? static_cast<char>(C - ('a' - 'A')) : C;
}

// Text with a to z turned into capitals.
inline std::string ToUpperAscii(std::string_view Text) {
  std::string upper(Text);
  for (char& c : upper) c = ToUpperAscii(c);
  return upper;
}

constexpr char ToLowerAscii(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C + ('a' - 'A')) : C;
}

// Text with A to Z turned into small letters.
inline std::string ToLowerAscii(std::string_view Text) {
  std::string lower(Text);
  for (char& c : lower) c = ToLowerAscii(c);
  return lower;
}

// True when A and B differ at most in the case of their letters.
constexpr bool EqualIgnoringCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    if (ToUpperAscii(A[i]) != ToUpperAscii(B[i])) return false;
  }
  return true;
}

}  // namespace StrTools
