#pragma once
// Where the writer puts its lines: straight into the file's bytes, or into a line list.
// The writer builds each line by appending to Out() and closes it with EndLine().

#include <string>
#include <vector>

namespace MenuFile {

// The file's bytes: every line followed by CR LF, nothing else.
class TTextSink {
 public:
  explicit TTextSink(std::string& Text) : text_(Text) {}
  std::string& Out() { return text_; }
  void EndLine() { text_ += "\r\n"; }

 private:
  std::string& text_;
};

// One string per line, without line ends.
class TLineListSink {
 public:
  explicit TLineListSink(std::vector<std::string>& Lines) : lines_(Lines) {}
  std::string& Out() { return line_; }
  void EndLine() {
    lines_.push_back(std::move(line_));
    line_.clear();
  }

 private:
  std::vector<std::string>& lines_;
  std::string line_;
};

}  // namespace MenuFile
