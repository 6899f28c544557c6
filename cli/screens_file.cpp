/*
 * Writes simulated displays as text and compares them, line by line, with a file kept earlier.
 * Compare passes a display's heading and then its rows to CompareLine, which takes the file's next
 * line from NextLine, so the place in the file carries over from one display to the next. Call
 * Finish once after the last display, and only if each Compare returned true: it can replace the
 * difference already found.
 */
#include "cli/screens_file.h"

#include "cli/diagnostics.h"

namespace Cli {

namespace {

constexpr char kBar = '|';

std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

}  // namespace

void AppendScreenText(std::string& Out, const TScreen& Screen) {
  Out += Screen.Heading;
  Out += '\n';
  for (const std::string& line : Screen.Lines) {
    Out += kBar;
    Out += line;
    Out += kBar;
    Out += '\n';
  }
}

TScreenComparison::TScreenComparison(std::string File, std::string_view Text)
    : file_(std::move(File)), text_(Text) {}

bool TScreenComparison::NextLine(std::string_view& Line) {
  if (at_ >= text_.size()) return false;
  size_t end = text_.find('\n', at_);
  if (end == std::string_view::npos) end = text_.size();
  Line = text_.substr(at_, end - at_);
  if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
  // Without a final LF this lands one past the size, which the >= above takes as the end. After a
  // final LF it equals the size, so no empty extra line appears.
  at_ = end + 1;
  ++lineNumber_;
  return true;
}

bool TScreenComparison::CompareLine(const std::string& Expected, const std::string& Place) {
  std::string_view line;
  if (!NextLine(line)) {
    difference_ =
        ErrorLine(file_, lineNumber_ + 1,
                  "the file ends where the device shows " + Quoted(Expected) + ", " + Place);
    return false;
  }
  if (line != Expected) {
    difference_ = ErrorLine(file_, lineNumber_,
                            "the device shows " + Quoted(Expected) + ", " + Place +
                                ", but the file expects " + Quoted(line));
    return false;
  }
  return true;
}

bool TScreenComparison::Compare(const TScreen& Screen) {
  // Display 0 is the one before any key, so s is also the number of the key, counted from 1, that
  // made this display.
  const size_t s = screens_++;
  const std::string key = std::to_string(s);
  if (!CompareLine(Screen.Heading,
                   s == 0 ? std::string("the first heading") : "the heading after key " + key)) {
    return false;
  }
  const std::string display = s == 0 ? std::string("the display at start")
                                     : "the display after key " + key + " (" + Screen.Heading + ")";
  for (size_t r = 0; r < Screen.Lines.size(); ++r) {
    // The bars must match those AppendScreenText writes, or a recorded file would differ from its
    // own displays.
    if (!CompareLine(kBar + Screen.Lines[r] + kBar, display + ", row " + std::to_string(r + 1))) {
      return false;
    }
  }
  return true;
}

bool TScreenComparison::Finish() {
  std::string_view line;
  if (!NextLine(line)) return true;
  difference_ = ErrorLine(file_, lineNumber_,
                          "the file goes on after the last display the keys give: " + Quoted(line));
  return false;
}

}  // namespace Cli
