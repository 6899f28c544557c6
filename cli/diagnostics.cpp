/*
 * Builds the diagnostic lines the commands report, splits a closing line note off a message, and
 * prints finished lines. Control characters are escaped only on printing, so the strings passed
 * around hold the raw text.
 */
#include "cli/diagnostics.h"

#include "strtools/escaped_text.h"

namespace Cli {

namespace {

std::string Diagnostic(const std::string& File, int Line, const char* Kind,
                       const std::string& Message) {
  // A Line of 0 or less leaves the number out: "menu.h: error: ...".
  return File + (Line > 0 ? ":" + std::to_string(Line) : std::string()) + ": " + Kind + ": " +
         Message;
}

}  // namespace

std::string ErrorLine(const std::string& File, int Line, const std::string& Message) {
  return Diagnostic(File, Line, "error", Message);
}

std::string WarningLine(const std::string& File, int Line, const std::string& Message) {
  return Diagnostic(File, Line, "warning", Message);
}

std::string WithoutLineNote(const std::string& Message, int& Line) {
  Line = 0;
  static const std::string kStart = "\nLine ", kEnd = " of the file.";
  const size_t start = Message.rfind(kStart);
  if (start == std::string::npos || Message.size() < kEnd.size() ||
      Message.compare(Message.size() - kEnd.size(), kEnd.size(), kEnd) != 0) {
    return Message;
  }
  // If both patterns share one space, as in "\nLine of the file.", the length wraps round and
  // substr takes the rest, which the digit test rejects.
  const std::string digits =
      Message.substr(start + kStart.size(), Message.size() - kEnd.size() - start - kStart.size());
  // Nine digits fit a 32-bit int, so std::stoi cannot overflow.
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return Message;
  }
  Line = std::stoi(digits);
  return Message.substr(0, start);
}

void PrintLines(const std::vector<std::string>& Lines, std::ostream& To) {
  for (const std::string& line : Lines) To << StrTools::EscapeControlCharacters(line) << '\n';
}

}  // namespace Cli
