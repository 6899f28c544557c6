#pragma once
// The lines of a text: a break is CR, LF or CR LF, and a NUL byte ends the text.

#include <cstring>
#include <string_view>

namespace MenuFile {

// Hands out the lines one by one as views into the text, without copying. A break at the
// very end does not start another line, so "a\r\n" is one line and "" none.
class TLineSplitter {
 public:
  explicit TLineSplitter(std::string_view Text) : text_(Text) {
    const size_t nul = Find('\0');
    text_ = text_.substr(0, nul);
    nextCr_ = Find('\r');
    nextLf_ = Find('\n');
  }

  // The next line, and its 1-based number in LineNumber(); false after the last line.
  bool Next(std::string_view& Line) {
    if (pos_ >= text_.size()) return false;
    // The nearest CR and the nearest LF are each found once and reused until passed, so
    // every byte is looked at by a fast search, twice at most.
    if (nextCr_ < pos_) nextCr_ = Find('\r');
    if (nextLf_ < pos_) nextLf_ = Find('\n');
    const size_t end = nextCr_ < nextLf_ ? nextCr_ : nextLf_;
    Line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (end == nextCr_ && nextLf_ == pos_) ++pos_;  // CR LF is one break
    ++lineNumber_;
    return true;
  }

  int LineNumber() const { return lineNumber_; }

 private:
  // Position of the next C at or after pos_, or the text's length.
  size_t Find(char C) const {
    if (pos_ >= text_.size()) return text_.size();
    const void* at = std::memchr(text_.data() + pos_, C, text_.size() - pos_);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text_.data()) : text_.size();
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t nextCr_ = 0;
  size_t nextLf_ = 0;
  int lineNumber_ = 0;
};

}  // namespace MenuFile
