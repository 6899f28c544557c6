#pragma once
// Names the user types (dialects, character sets) are compared without regard to the case of
// the letters a to z; other bytes must match exactly.

#include <string_view>

namespace Model {

inline bool EqualIgnoringAsciiCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  const auto upper = [](char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - ('a' - 'A')) : C;
  };
  for (size_t i = 0; i < A.size(); ++i) {
    if (upper(A[i]) != upper(B[i])) return false;
  }
  return true;
}

}  // namespace Model
