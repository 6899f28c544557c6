#pragma once
// The lines of a text: a break is CR, LF or CR LF, and a NUL byte ends the text.

#include <string_view>

#include "strtools/text_view.h"

namespace MenuFile {

// Hands out the lines one by one as views into the text, without copying. A break at the
// very end does not start another line, so "a\r\n" is one line and "" none.
class TLineSplitter {
 public:
  explicit TLineSplitter(std::string_view Text) : text_(Text) {}

  // The next line, and its 1-based number in LineNumber(); false after the last line.
  bool Next(std::string_view& Line) {
    if (pos_ >= text_.size()) return false;
    // One pass over the line finds whichever comes first: a break, or a NUL, which ends the
    // text there. All three are control characters, looked for as one range; the others,
    // such as a tab, are passed over.
    size_t end = pos_;
    while ((end = StrTools::View::FindByteAtMost(text_, end, '\r')) != std::string_view::npos &&
           text_[end] != '\r' && text_[end] != '\n' && text_[end] != '\0') {
      ++end;
    }
    if (end == std::string_view::npos) {
      end = text_.size();
    } else if (text_[end] == '\0') {
      text_ = text_.substr(0, end);
      if (pos_ == end) return false;
    }
    Line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;  // CR LF is one break
    }
    ++lineNumber_;
    return true;
  }

  int LineNumber() const { return lineNumber_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
};

}  // namespace MenuFile
