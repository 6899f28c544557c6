#pragma once
// Choices the user names by text (dialects, character sets): the list of the names a message
// offers.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Model {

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
