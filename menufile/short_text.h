#pragma once
// A short piece of a line put together on the stack, so that a row of the menu file costs a
// few appends to the file's text rather than one per field.

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "menufile/decimal_text.h"

namespace MenuFile {

template <size_t Capacity>
class TShortText {
 public:
  TShortText& operator<<(std::string_view Text) {
    Reserve(Text.size());
    if (!Text.empty()) std::memcpy(text_ + size_, Text.data(), Text.size());
    size_ += Text.size();
    return *this;
  }
  // Plain decimal, as PutDecimal writes it.
  TShortText& operator<<(long long Value) {
    Reserve(kLongestDecimal);
    return Put([Value](char* At) { return PutDecimal(At, Value); });
  }
  // The two-digit field of the row comments, as PutTwoDigitField writes it.
  TShortText& TwoDigits(long long Value) {
    Reserve(kLongestDecimal + 1);
    return Put([Value](char* At) { return PutTwoDigitField(At, Value); });
  }

  // Count blanks.
  TShortText& Blanks(size_t Count) {
    Reserve(Count);
    std::memset(text_ + size_, ' ', Count);
    size_ += Count;
    return *this;
  }
  // Lets Write put characters at the end, where the caller has made sure there is room;
  // Write returns the position after the last one.
  template <typename TWrite>
  TShortText& Put(TWrite Write) {
    size_ = static_cast<size_t>(Write(text_ + size_) - text_);
    return *this;
  }

  std::string_view View() const { return {text_, size_}; }

 private:
  // Makes sure that Count more characters fit.
  void Reserve(size_t Count) const {
    if (Count > Capacity - size_) throw std::length_error("A short text is too long");
  }

  char text_[Capacity];
  size_t size_ = 0;
};

}  // namespace MenuFile
