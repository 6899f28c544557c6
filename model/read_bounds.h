#pragma once
// What a menu read from bytes may hold: a file imported or a recovery copy restored. Both are
// measured against the same bounds and refused past them with the same messages, before
// anything is made for what lies beyond. The bounds lie far beyond any menu a firmware table
// holds (a caption a display shows is a few hundred bytes at most), so only a damaged or
// hostile file meets them; they keep such a file from taking the window's time and memory.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Model {

// Items besides the root.
constexpr size_t kMostReadItems = 1000000;
// Bytes of one caption or define, as kept in the tree; the same bound as a paste's.
constexpr size_t kLongestReadText = 65536;

// A menu read from bytes holds more than kMostReadItems items. what() is the text the user
// sees.
class ETooManyItems : public std::runtime_error {
 public:
  ETooManyItems();
};

// A caption or define (Name says which) of Bytes bytes, more than kLongestReadText.
class ETextTooLong : public std::runtime_error {
 public:
  ETextTooLong(const char* Name, size_t Bytes);
};

// Throws ETextTooLong when Text is longer than kLongestReadText.
void CheckReadText(const char* Name, const std::string& Text);

}  // namespace Model
