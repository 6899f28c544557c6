#pragma once
// Where the writer puts its lines: straight into the file's bytes, or into a line list.
// The writer asks for room for a line, writes it through a raw cursor and hands back the
// cursor, so a line costs no appends field by field.

#include <string>
#include <vector>

namespace PreviousWriter {

// The file's bytes: every line followed by CR LF, nothing else.
class TTextSink {
 public:
  explicit TTextSink(std::string& Text) : text_(Text), used_(Text.size()) {}
  // Cuts the text to what was written.
  ~TTextSink() { text_.resize(used_); }
  TTextSink(const TTextSink&) = delete;
  TTextSink& operator=(const TTextSink&) = delete;

  // Room for a line of up to MaxLength characters.
  char* BeginLine(size_t MaxLength) {
    const size_t needed = used_ + MaxLength + 2;
    // The text grows a slice at a time, so the blanking that growing a string does happens
    // just before the lines overwrite it, while that memory is still in the cache. The
    // string's own reallocation, beyond what was reserved, doubles its capacity.
    if (needed > text_.size()) text_.resize(needed + kGrowthSlice);
    return &text_[used_];
  }
  void EndLine(char* End) {
    End[0] = '\r';
    End[1] = '\n';
    used_ = static_cast<size_t>(End + 2 - text_.data());
  }

 private:
  static constexpr size_t kGrowthSlice = 64 * 1024;

  std::string& text_;
  size_t used_;
};

// One string per line, without line ends.
class TLineListSink {
 public:
  explicit TLineListSink(std::vector<std::string>& Lines) : lines_(Lines) {}

  // The line is written into a scratch buffer and copied into a string of its exact size.
  char* BeginLine(size_t MaxLength) {
    if (scratch_.size() < MaxLength) scratch_.resize(MaxLength);
    return scratch_.data();
  }
  void EndLine(char* End) { lines_.emplace_back(scratch_.data(), End); }

 private:
  std::vector<std::string>& lines_;
  std::string scratch_;
};

}  // namespace PreviousWriter
