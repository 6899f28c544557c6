#pragma once
// Choices the user names by text (dialects, character sets): names compared without regard to
// the case of the letters a to z, other bytes exactly, and the list of the names a message
// offers.

#include <array>
#include <cstddef>
#include <string>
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

// "a, b, c or d": the name of each choice, in order.
template <typename TChoice, size_t Count, typename TNameOf>
std::string ChoiceList(const std::array<TChoice, Count>& Choices, TNameOf NameOf) {
  std::string names;
  for (size_t i = 0; i < Count; ++i) {
    if (i > 0) names += i + 1 == Count ? " or " : ", ";
    names += NameOf(Choices[i]);
  }
  return names;
}

}  // namespace Model
