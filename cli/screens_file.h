#pragma once
// The displays of `quintrel-cli simulate` after each key, as a file that firmware CI keeps
// and compares: for each display a heading line (start, or the key's name, followed by the
// ExecuteMenu call the key made), then each display line between two bars, so that the
// blanks at its end survive editors. Lines end with LF; a CR before it is read as nothing.
//
//   start
//   |>File    >|
//   | Sound   .|
//   down
//   | File    >|
//   |>Sound   .|
//   enter ExecuteMenu(2)
//   ...

#include <string>
#include <vector>

namespace Cli {

struct TScreen {
  std::string Heading;             // "start", "down", "enter ExecuteMenu(5)"
  std::vector<std::string> Lines;  // the display lines, without bars
};

// The heading of the display before any key.
constexpr const char* kStartHeading = "start";

// The file's text for Screens.
std::string ScreensText(const std::vector<TScreen>& Screens);

// Where Text, the file File holds, first differs from Screens, as a compiler's diagnostic
// "File:Line: error: ..."; empty when the file holds exactly Screens.
std::string FirstScreenDifference(const std::string& File, const std::string& Text,
                                  const std::vector<TScreen>& Screens);

}  // namespace Cli
