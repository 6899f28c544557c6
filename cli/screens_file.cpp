#include "cli/screens_file.h"

#include "cli/diagnostics.h"

namespace Cli {

namespace {

constexpr char kBar = '|';

// One line of the file with what it stands for.
struct TExpectedLine {
  std::string Text;
  std::string Place;  // "the display at start, row 2", "the heading after key 3"
};

std::vector<TExpectedLine> ExpectedLines(const std::vector<TScreen>& Screens) {
  std::vector<TExpectedLine> lines;
  for (size_t s = 0; s < Screens.size(); ++s) {
    const std::string display =
        s == 0 ? std::string("the display at start")
               : "the display after key " + std::to_string(s) + " (" + Screens[s].Heading + ")";
    lines.push_back({Screens[s].Heading, s == 0 ? std::string("the first heading")
                                                : "the heading after key " + std::to_string(s)});
    for (size_t r = 0; r < Screens[s].Lines.size(); ++r) {
      lines.push_back({kBar + Screens[s].Lines[r] + kBar, display + ", row " + std::to_string(r + 1)});
    }
  }
  return lines;
}

std::vector<std::string> FileLines(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == std::string::npos) end = Text.size();
    std::string line = Text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string Quoted(const std::string& Text) { return "\"" + Text + "\""; }

}  // namespace

std::string ScreensText(const std::vector<TScreen>& Screens) {
  std::string text;
  for (const TExpectedLine& line : ExpectedLines(Screens)) text += line.Text + '\n';
  return text;
}

std::string FirstScreenDifference(const std::string& File, const std::string& Text,
                                  const std::vector<TScreen>& Screens) {
  const std::vector<TExpectedLine> expected = ExpectedLines(Screens);
  const std::vector<std::string> lines = FileLines(Text);
  for (size_t i = 0; i < expected.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    if (i == lines.size()) {
      return ErrorLine(File, lineNumber,
                       "the file ends where the device shows " + Quoted(expected[i].Text) + ", " +
                           expected[i].Place);
    }
    if (lines[i] != expected[i].Text) {
      return ErrorLine(File, lineNumber,
                       "the device shows " + Quoted(expected[i].Text) + ", " + expected[i].Place +
                           ", but the file expects " + Quoted(lines[i]));
    }
  }
  if (lines.size() > expected.size()) {
    return ErrorLine(File, static_cast<int>(expected.size()) + 1,
                     "the file goes on after the last display the keys give: " +
                         Quoted(lines[expected.size()]));
  }
  return {};
}

}  // namespace Cli
