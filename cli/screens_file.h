#pragma once
// The displays of `quintrel-cli simulate` after each key, as a file that firmware CI keeps
// and compares: for each display a heading line (start, or the key's name, followed by the
// ExecuteMenu call the key made), then each display line between two bars, so that the
// blanks at its end survive editors. Lines end with LF; a CR before it is read as nothing.
// A display line is UTF-8 text as the display's character set shows it (Model::ShownText).
//
//   start
//   |>File    >|
//   | Sound   .|
//   down
//   | File    >|
//   |>Sound   .|
//   enter ExecuteMenu(2)
//   ...
//
// The displays are written and compared one at a time, as the keys make them: however many
// keys there are, no more than one display is kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Cli {

struct TScreen {
  std::string Heading;             // "start", "down", "enter ExecuteMenu(5)"
  std::vector<std::string> Lines;  // the display lines, without bars
};

// The heading of the display before any key.
constexpr const char* kStartHeading = "start";

// Appends the file's text for Screen.
void AppendScreenText(std::string& Out, const TScreen& Screen);

// Compares the displays, one after the other, with Text, the file File holds.
class TScreenComparison {
 public:
  // Text must outlive the comparison.
  TScreenComparison(std::string File, std::string_view Text);

  // Compares the next display; false at the first difference, which Difference() then names.
  bool Compare(const TScreen& Screen);
  // After the last display: false when the file goes on, which Difference() then names.
  bool Finish();
  // Where the file first differs, as a compiler's diagnostic "File:Line: error: ...".
  const std::string& Difference() const { return difference_; }

 private:
  // The file's next line, without its line end; false at the end of the file.
  bool NextLine(std::string_view& Line);
  bool CompareLine(const std::string& Expected, const std::string& Place);

  std::string file_;
  std::string_view text_;
  size_t at_ = 0;       // where the next line starts
  int lineNumber_ = 0;  // of the line read last
  size_t screens_ = 0;  // compared so far
  std::string difference_;
};

}  // namespace Cli
