#pragma once
// A short piece of a line put together on the stack, so that a row of the menu file costs a
// few appends to the file's text rather than one per field.

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace MenuFile {

template <size_t Capacity>
class TShortText {
 public:
  TShortText& operator<<(std::string_view Text) {
    if (Text.size() > Capacity - size_) throw std::length_error("A short text is too long");
    if (!Text.empty()) std::memcpy(text_ + size_, Text.data(), Text.size());
    size_ += Text.size();
    return *this;
  }
  // Plain decimal: no leading zeros, a minus sign only for a negative value.
  TShortText& operator<<(long long Value) {
    const std::to_chars_result end = std::to_chars(text_ + size_, text_ + Capacity, Value);
    if (end.ec != std::errc()) throw std::length_error("A short text is too long");
    size_ = static_cast<size_t>(end.ptr - text_);
    return *this;
  }
  // The two-digit field of the row comments: at least two digits, zero-filled; a negative
  // value, which has no digits of its own, writes "00". The same text as StrTools'
  // IncNumSuffix("00", Value).
  TShortText& TwoDigits(long long Value) {
    if (Value < 0) return *this << "00";
    if (Value < 10) *this << "0";
    return *this << Value;
  }

  // Count blanks.
  TShortText& Blanks(size_t Count) {
    if (Count > Capacity - size_) throw std::length_error("A short text is too long");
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
  char text_[Capacity];
  size_t size_ = 0;
};

}  // namespace MenuFile
