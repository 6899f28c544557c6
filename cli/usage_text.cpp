/*
 * Builds the help text in two passes over the same command list: first the synopses, then the
 * descriptions, with fixed lines between and after them. The description column is measured over
 * all commands before any description is laid out, so the second block lines up whatever the
 * names' lengths.
 */
#include "cli/usage_text.h"

#include <algorithm>

namespace Cli {

namespace {

constexpr std::string_view kProgram = "  quintrel-cli ";

// "  quintrel-cli NAME " and the first line of the synopsis, each further line under the first.
std::string SynopsisOf(const TCommand& Command) {
  std::string text;
  // As wide as what precedes the first line: for a five-letter name, 15 + 5 + 1 = 21 spaces.
  const std::string indent(kProgram.size() + Command.Name().size() + 1, ' ');
  const std::vector<std::string> lines = Command.Synopsis();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0) {
      text += kProgram;
      text += Command.Name();
      text += ' ';
    } else {
      text += indent;
    }
    text += lines[i] + '\n';
  }
  return text;
}

// The command's name, then what it does, every line of it starting at Column.
std::string DescriptionOf(const TCommand& Command, size_t Column) {
  const std::string description = Command.Description();
  std::string text(Command.Name());
  // Column must exceed the name's length, or resize would cut the name; UsageText passes at least
  // one more.
  text.resize(Column, ' ');
  for (size_t start = 0; start < description.size();) {
    size_t end = description.find('\n', start);
    // The newline stays with its line, and none is added after a last line lacking one, so a
    // description has to end in a newline to keep the next command off its line.
    end = end == std::string::npos ? description.size() : end + 1;
    // The first line already follows the padded name.
    if (start > 0) text.append(Column, ' ');
    text.append(description, start, end - start);
    start = end;
  }
  return text;
}

}  // namespace

std::string UsageText(const TCommands& Commands) {
  std::string text = "Usage:\n";
  for (const std::unique_ptr<TCommand>& command : Commands) text += SynopsisOf(*command);
  text +=
      "  quintrel-cli --help\n"
      "  quintrel-cli --version\n"
      "\n";
  // Each description starts a column after the longest name.
  size_t column = 0;
  for (const std::unique_ptr<TCommand>& command : Commands) {
    column = std::max(column, command->Name().size() + 1);
  }
  for (const std::unique_ptr<TCommand>& command : Commands) {
    text += DescriptionOf(*command, column);
  }
  return text +
         "\n"
         "An output that is one of the command's input files, by any name, is refused.\n"
         "\n"
         "An option's value follows it, or follows = (--dialect=c); -- ends the options. An\n"
         "unknown option, or one given twice, is a usage error. The names a value is chosen\n"
         "by (dialects, character sets, keys) are taken in any letter case: C, Latin1, DOWN.\n"
         "\n"
         "Exit status: 0 no errors (warnings may be printed), 1 a file has errors, 2 a usage\n"
         "error, or a file that cannot be read or written (the message goes to standard error).\n";
}

}  // namespace Cli
