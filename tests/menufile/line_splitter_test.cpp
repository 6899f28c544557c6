/*
 * Checks how TLineSplitter cuts a text into lines. A helper drains the splitter into a vector, and
 * a table of texts and expected lines covers the break forms, empty lines and an embedded NUL.
 */
#include "menufile/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MenuFile::TLineSplitter;

namespace {

std::vector<std::string> Split(const std::string& Text) {
  std::vector<std::string> lines;
  TLineSplitter splitter(Text);
  std::string_view line;
  while (splitter.Next(line)) {
    lines.emplace_back(line);
    // Line numbers start at 1 and name the line just returned, so they keep step with the vector's
    // size.
    EXPECT_EQ(splitter.LineNumber(), static_cast<int>(lines.size()));
  }
  return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineSplitter, BreaksAtCrLfOrEitherAlone) {
  struct Case {
    std::string text;
    Lines lines;
  };
  // A break at the very end opens no further empty line. Texts with a NUL need an explicit length,
  // as a plain literal would be cut there.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\r", {"a"}},
      {"\n\n\nx", {"", "", "", "x"}},
      {std::string("ab\0cd\r\nef", 9), {"ab"}},  // a NUL ends the text
      {std::string("\0abc", 4), {}},
      {"tab\there\r\n", {"tab\there"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.lines) << "text: " << c.text;
}
