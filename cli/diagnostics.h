#pragma once
// Messages in the form compilers use, so that editors and CI pick them up.

#include <ostream>
#include <string>
#include <vector>

namespace Cli {

// "File:Line: error: Message", or "File: error: Message" when Line is 0.
std::string ErrorLine(const std::string& File, int Line, const std::string& Message);
// The same with "warning" for "error".
std::string WarningLine(const std::string& File, int Line, const std::string& Message);

// A reader's message ends with "\nLine N of the file." when it names a line: Line receives N
// (0 without the note) and the result is the message without the note.
std::string WithoutLineNote(const std::string& Message, int& Line);

// Writes each of Lines on a line of its own. Messages name files and quote captions: nothing
// of them reaches a terminal as a control character.
void PrintLines(const std::vector<std::string>& Lines, std::ostream& To);

}  // namespace Cli
