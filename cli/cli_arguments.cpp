/*
 * Turns the program's argument list into one TArguments value, and builds the text that --help
 * prints. ParseArguments picks a parser by the first argument. That parser calls SplitOptions with
 * the options its command takes, turns each option's text into a typed value, and then checks the
 * operands and the options that depend on one another. What the command line gets wrong leaves as
 * an EUsageError, so a caller receives either a complete TArguments or none. The lists of accepted
 * spellings are built in one place and serve both the errors and the help.
 */
#include "cli/cli_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "menusim/menu_device.h"
#include "strtools/ascii_case.h"
#include "strtools/strict_int.h"

namespace Cli {

namespace {

// An option a command takes, and whether a value follows it.
struct TKnownOption {
  // Held with its dashes, as typed, and compared exactly, so option names keep their letter case.
  // It is only a view: the characters must outlive the list, as the string literals passed in this
  // file do.
  std::string_view Name;
  bool TakesValue;
};

// Name is the option without any "=value" part. Value is empty for an option that takes none, but
// also for one written "--width=", so emptiness does not tell the two apart.
struct TOption {
  std::string Name;
  std::string Value;
};

// A command's arguments (Args without the command itself) taken apart by Known: options in
// the order given, then the operands. A value follows its option as the next argument, or
// after "=" in the same one ("--dialect=c"); "--" ends the options, so a file may be named
// "--x.h"; "-" alone is an operand (standard output). An option that is not among Known, one
// given twice, or one without its value: EUsageError.
struct TCommandLine {
  // No name occurs twice, since SplitOptions refuses repeats; the parsers can therefore assign
  // each value without asking whether an earlier one is being overwritten.
  std::vector<TOption> Options;
  std::vector<std::string> Operands;
};

// The spellings of a value the command line takes by name, as --help lists them and an error
// offers them: "flash|c". Each is taken in any letter case.
template <typename TChoice, size_t Count, typename TNameOf>
std::string Spellings(const std::array<TChoice, Count>& Choices, TNameOf NameOf) {
  // The separator goes in front of each name once the list has text, so there is none at either
  // end: one choice gives "a", three give "a|b|c".
  std::string list;
  for (const TChoice& choice : Choices) {
    if (!list.empty()) list += '|';
    list += StrTools::ToLowerAscii(NameOf(choice));
  }
  return list;
}

std::string DialectSpellings() { return Spellings(Model::kDialects, Model::DialectName); }

std::string CharsetSpellings() { return Spellings(Model::kCharsets, Model::CharsetShortName); }

std::string TargetSpellings() { return Spellings(Model::kTargets, Model::TargetShortName); }

std::string KeysInputSpellings() { return Spellings(Model::kKeysInputs, Model::KeysShortName); }

std::string KeySpellings() { return Spellings(MenuSim::DeviceKeys(), MenuSim::DeviceKeyName); }

// The sizes are plain numbers with no name function of their own, so a lambda writes them as
// digits; lowercasing leaves digits as they are.
std::string RowSpellings() {
  return Spellings(MenuSim::TMenuDevice::kDisplaySizes,
                   [](int Rows) { return std::to_string(Rows); });
}

// Option's value names none of the choices Spellings lists.
// --display's COLSxROWS, or the usage error that says what is wrong with it.
Model::TDisplaySize DisplayOf(const TOption& Option) {
  // The exception is translated here so that convert and project report a bad size as a usage
  // error that names the option, and no model exception leaves the parser.
  try {
    return Model::ParseDisplaySize(Option.Value);
  } catch (const Model::EDisplaySizeError& error) {
    throw EUsageError(std::string("--display: ") + error.what());
  }
}

// Returns the error and leaves the throw to the caller, so that the end of the path shows where
// the test is made. An Option of {"--keys", "foo"} with What "a key" reads: --keys: 'foo' is not a
// key; use, followed by the spellings.
EUsageError NotOneOf(const TOption& Option, const char* What, const std::string& Spellings) {
  return EUsageError(Option.Name + ": '" + Option.Value + "' is not " + What + "; use " +
                     Spellings);
}

// Walks the arguments once, left to right. Operands and options may be mixed, and each list keeps
// its own order. Values are stored as text; the command's parser judges what they mean.
TCommandLine SplitOptions(const std::vector<std::string>& Args, const std::string& Command,
                          const std::vector<TKnownOption>& Known) {
  TCommandLine line;
  bool optionsEnded = false;
  // Starts at 1 because Args[0] is the command's name.
  for (size_t i = 1; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    // The size test comes before arg[0] is read, so an empty argument is not indexed; it becomes
    // an operand, as "-" does. Once "--" has been seen, whatever follows is an operand, a second
    // "--" included.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.Operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // rfind with position 0 tests only for a leading "--". Just those arguments are split at "=":
    // "-o=x" stays whole and is looked up under that name. In "--dialect=c" the "=" is at 9, so
    // the name is the first 9 characters and the value starts at 10. Only the first "=" splits:
    // "--record=a=b" has the value "a=b".
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    // Without an "=" the length is npos, and substr then yields the whole argument.
    const std::string name = arg.substr(0, equals);
    const auto known = std::find_if(Known.begin(), Known.end(),
                                    [&](const TKnownOption& K) { return K.Name == name; });
    if (known == Known.end()) throw EUsageError("unknown option " + name + " for " + Command);
    for (const TOption& given : line.Options) {
      if (given.Name == name) throw EUsageError(name + " is given twice");
    }
    TOption option{name, {}};
    // An "=" counts as giving a value even when nothing follows it, so "--substitute=" is refused
    // and "--width=" passes on an empty value.
    if (equals != std::string::npos) {
      if (!known->TakesValue) throw EUsageError(name + " takes no value");
      option.Value = arg.substr(equals + 1);
    } else if (known->TakesValue) {
      if (i + 1 == Args.size()) throw EUsageError(name + " needs a value");
      // Takes the next argument whatever it looks like, which is what lets "-o -" work; "--" in
      // this place is a value too and does not end the options. Advancing i keeps the loop from
      // reading the value again as an operand.
      option.Value = Args[++i];
    }
    line.Options.push_back(std::move(option));
  }
  return line;
}

TArguments ParseCheck(const std::vector<std::string>& Args) {
  TArguments arguments;
  arguments.Command = TCommand::Check;
  // With an empty list of known options, any option is refused as unknown; a file whose name
  // begins with a dash has to come after "--".
  arguments.Files = SplitOptions(Args, "check", {}).Operands;
  if (arguments.Files.empty()) throw EUsageError("check needs at least one file");
  return arguments;
}

TArguments ParseConvert(const std::vector<std::string>& Args) {
  TArguments arguments;
  arguments.Command = TCommand::Convert;
  // These names and the chain of tests below belong together: SplitOptions lets no other name
  // through, so the last else can only be -o. An option added here without its own branch would be
  // stored as the output.
  const TCommandLine line = SplitOptions(Args, "convert",
                                         {{"--dialect", true},
                                          {"--width", true},
                                          {"--charset", true},
                                          {"--substitute", false},
                                          {"--display", true},
                                          {"-o", true}});
  bool outputGiven = false;
  for (const TOption& option : line.Options) {
    if (option.Name == "--dialect") {
      const std::optional<Model::TMenuDialect> dialect = Model::DialectFromName(option.Value);
      if (!dialect) throw NotOneOf(option, "a dialect", DialectSpellings());
      arguments.Dialect = dialect;
    } else if (option.Name == "--width") {
      // StrToInt reports bad text by throwing; the catch turns that into a usage error beginning
      // with the option's name.
      try {
        arguments.CaptionWidth = StrTools::StrToInt(option.Value);
      } catch (const StrTools::EConvertError& error) {
        throw EUsageError(std::string("--width: ") + error.what());
      }
    } else if (option.Name == "--charset") {
      const std::optional<Model::TCharset> charset = Model::CharsetFromName(option.Value);
      if (!charset) throw NotOneOf(option, "a character set", CharsetSpellings());
      arguments.Charset = charset;
    } else if (option.Name == "--substitute") {
      arguments.Substitute = true;
    } else if (option.Name == "--display") {
      arguments.Display = DisplayOf(option);
    } else {
      arguments.Output = option.Value;
      outputGiven = true;
    }
  }
  arguments.Files = line.Operands;
  // The checks on the whole line wait until the loop is over, because options may come in any
  // order: --substitute may stand before the --charset it depends on.
  if (arguments.Files.size() != 1) throw EUsageError("convert takes one input file");
  if (!outputGiven) throw EUsageError("convert needs -o OUT (- for standard output)");
  // Tests whether a character set was given, not which one, since Charset is an optional.
  if (arguments.Substitute && !arguments.Charset) {
    throw EUsageError("--substitute goes with --charset");
  }
  return arguments;
}

// Cuts List at its commas and keeps order and repeats. For "down,down" (9 characters) the first
// comma is at 4, so start becomes 5; no further comma makes end 9, and start 10 ends the loop.
std::vector<MenuSim::TDeviceKey> ParseKeys(const std::string& List) {
  std::vector<MenuSim::TDeviceKey> keys;
  size_t start = 0;
  // Less-or-equal lets a comma at the very end produce one more, empty name, which is looked up
  // like the others instead of being dropped. An empty List is tested for separately and gives no
  // keys.
  while (start <= List.size() && !List.empty()) {
    size_t end = List.find(',', start);
    if (end == std::string::npos) end = List.size();
    const std::string name = List.substr(start, end - start);
    const std::optional<MenuSim::TDeviceKey> key = MenuSim::DeviceKeyFromName(name);
    if (!key) throw NotOneOf({"--keys", name}, "a key", KeySpellings());
    keys.push_back(*key);
    start = end + 1;
  }
  return keys;
}

TArguments ParseSimulate(const std::vector<std::string>& Args) {
  TArguments arguments;
  arguments.Command = TCommand::Simulate;
  const TCommandLine line =
      SplitOptions(Args, "simulate",
                   {{"--rows", true}, {"--keys", true}, {"--expect", true}, {"--record", true}});
  for (const TOption& option : line.Options) {
    if (option.Name == "--rows") {
      int32_t rows = 0;
      const auto& sizes = MenuSim::TMenuDevice::kDisplaySizes;
      // The conversion is tried first, so rows is compared with the sizes only when the text was a
      // number. Text that is no number and a number the device does not offer get the same
      // message.
      if (!StrTools::TryStrToInt(option.Value, rows) ||
          std::find(sizes.begin(), sizes.end(), rows) == sizes.end()) {
        throw NotOneOf(option, "a row count", RowSpellings());
      }
      arguments.DisplayRows = rows;
    } else if (option.Name == "--keys") {
      arguments.Keys = ParseKeys(option.Value);
    } else {
      // Both options store a file name in the same way, so the reference picks the field and the
      // two lines below serve either.
      std::string& screens = option.Name == "--expect" ? arguments.Expect : arguments.Record;
      screens = option.Value;
      // An empty Expect or Record means the option was not given. Refusing an empty name keeps
      // that meaning true, and the test after the loop relies on it.
      if (screens.empty()) throw EUsageError(option.Name + " needs a file name");
    }
  }
  arguments.Files = line.Operands;
  if (arguments.Files.size() != 1) throw EUsageError("simulate takes one file");
  if (!arguments.Expect.empty() && !arguments.Record.empty()) {
    throw EUsageError("--expect and --record do not go together");
  }
  return arguments;
}

TArguments ParseProject(const std::vector<std::string>& Args) {
  TArguments arguments;
  arguments.Command = TCommand::Project;
  const TCommandLine line = SplitOptions(
      Args, "project", {{"--target", true}, {"--keys", true}, {"--display", true}, {"-o", true}});
  for (const TOption& option : line.Options) {
    if (option.Name == "--target") {
      // Stored before it is tested; on failure the throw discards the whole of arguments, so no
      // caller sees the empty optional.
      arguments.Target = Model::TargetFromName(option.Value);
      if (!arguments.Target) throw NotOneOf(option, "a target", TargetSpellings());
    } else if (option.Name == "--keys") {
      arguments.KeysInput = Model::KeysFromName(option.Value);
      if (!arguments.KeysInput) throw NotOneOf(option, "an input", KeysInputSpellings());
    } else if (option.Name == "--display") {
      arguments.Display = DisplayOf(option);
    } else {
      arguments.Output = option.Value;
      // Refused here with its own message, so that an empty Output after the loop can only mean
      // that -o was absent.
      if (arguments.Output.empty()) throw EUsageError("-o needs a folder name");
    }
  }
  arguments.Files = line.Operands;
  if (arguments.Files.size() != 1) throw EUsageError("project takes one input file");
  if (arguments.Output.empty()) throw EUsageError("project needs -o DIR");
  return arguments;
}

}  // namespace

// Command names are matched exactly, letter case included. The help and version options stand
// alone and need no SplitOptions; the other branches pass on Args whole, with the command still at
// index 0, where SplitOptions expects it.
TArguments ParseArguments(const std::vector<std::string>& Args) {
  if (Args.empty()) throw EUsageError("no command given");
  const std::string& command = Args[0];
  TArguments arguments;
  if (command == "--help" || command == "-h") {
    if (Args.size() > 1) throw EUsageError(command + " takes nothing after it");
    arguments.Command = TCommand::Help;
  } else if (command == "--version") {
    if (Args.size() > 1) throw EUsageError(command + " takes nothing after it");
    arguments.Command = TCommand::Version;
  } else if (command == "check") {
    arguments = ParseCheck(Args);
  } else if (command == "convert") {
    arguments = ParseConvert(Args);
  } else if (command == "simulate") {
    arguments = ParseSimulate(Args);
  } else if (command == "project") {
    arguments = ParseProject(Args);
  } else {
    throw EUsageError("unknown command '" + command + "'");
  }
  return arguments;
}

// The spellings come from the same functions the errors use, but option names, layout and
// descriptions are plain text: a change to a parser's option list has to be made here by hand as
// well.
std::string UsageText() {
  // The names each option takes, listed as its errors list them.
  const std::string convert = "  quintrel-cli convert [--dialect " + DialectSpellings() +
                              "] [--width N] IN -o OUT\n"
                              "                       [--charset " +
                              CharsetSpellings() +
                              "] [--display COLSxROWS]\n"
                              "                       [--substitute]\n";
  const std::string simulate = "  quintrel-cli simulate FILE [--rows " + RowSpellings() +
                               "] [--keys " + KeySpellings() + ",...]\n";
  const std::string project = "  quintrel-cli project IN -o DIR [--target " + TargetSpellings() +
                              "]\n"
                              "                       [--keys " +
                              KeysInputSpellings() +
                              "]\n"
                              "                       [--display COLSxROWS]\n";
  // Adjacent literals join at compile time, while each + needs a std::string on one side, which
  // convert, simulate and project supply. Their order matters: simulate ends with a newline, and
  // the literal after it is the second line of that command's synopsis.
  return "Usage:\n"
         "  quintrel-cli check FILE...\n" +
         convert + simulate + "                        [--expect SCREENS | --record SCREENS]\n" +
         project +
         "  quintrel-cli --help\n"
         "  quintrel-cli --version\n"
         "\n"
         "check    reads each menu file as the editor's Import does and lists its problems\n"
         "         as the editor does: what Export refuses (caption bytes the file's display\n"
         "         cannot show included), the faults the simulated device finds in the\n"
         "         tables, rows Import skips, and rows whose caption is not CAPTION_LENGTH\n"
         "         bytes, as FILE:LINE: error: MESSAGE; captions Export cuts and kind bytes\n"
         "         that disagree with the row's style (Import keeps the style) as\n"
         "         FILE:LINE: warning: MESSAGE. LINE is the item's row; without one, the\n"
         "         message names the menu as a whole (FILE: error: MESSAGE).\n"
         "convert  reads IN and writes it in the chosen dialect (by default the one IN has) and\n"
         "         caption width, replacing OUT only with the complete file (the file a link\n"
         "         leads to; a device or a pipe is written as it stands, never replaced);\n"
         "         -o - or /dev/stdout writes to standard output. --charset writes the\n"
         "         captions with the codes of another display character set, keeping their\n"
         "         text exactly; a character the set shows only as a look-alike (ß as β, °\n"
         "         as A00's ﾟ, a no-break space as a space) is an error unless --substitute\n"
         "         allows it, which names each look-alike written on standard error.\n"
         "         --display sets the size of the display the menu is made for (16x2,\n"
         "         20x4 ...). A menu with an error that check reports, or a caption the new\n"
         "         character set cannot write, is not written, and its problems are printed\n"
         "         as check prints them; the warnings (such as each caption the width cuts)\n"
         "         go to standard error.\n"
         "simulate shows FILE's menu on the simulated device's display (the size FILE names,\n"
         "         else 4 rows; --rows overrides the rows) after the keys, in order, and\n"
         "         prints one line per display row, in UTF-8 as the display's character\n"
         "         set shows it (a code it shows no known character for as \\xNN). What\n"
         "         check reports goes to standard error; tables too large for a compiler\n"
         "         are not shown. --record writes the display after each key to SCREENS (as\n"
         "         convert writes OUT; - for standard output, after the display); --expect\n"
         "         compares each with SCREENS and reports the first difference as\n"
         "         SCREENS:LINE: error: MESSAGE.\n"
         "project  writes a firmware project for IN's menu into the folder DIR: the header, the\n"
         "         engine, the HD44780 driver, the input routine and their wiring, for IN's\n"
         "         target, keys and display or those the options name (a 16x2 display when\n"
         "         none is named). arduino writes a sketch folder (DIR/DIR.ino), the others\n"
         "         a Makefile. menu_user.c, for your own code, is written only when missing;\n"
         "         a generated file you edited since is not replaced, and then nothing is\n"
         "         written (exit status 1, naming it). A menu with an error that check\n"
         "         reports is not written.\n"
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
