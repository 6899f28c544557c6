#include "cli/cli_arguments.h"

#include <algorithm>

#include "menusim/menu_device.h"
#include "strtools/strict_int.h"

namespace Cli {

namespace {

TArguments ParseConvert(const std::vector<std::string>& Args) {
  TArguments arguments;
  arguments.Command = TCommand::Convert;
  bool outputGiven = false;
  for (size_t i = 1; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    const bool takesValue = arg == "--dialect" || arg == "--width" || arg == "--charset" ||
                            arg == "--display" || arg == "-o";
    if (takesValue && i + 1 == Args.size()) throw EUsageError(arg + " needs a value");
    if (arg == "--dialect") {
      const std::string& name = Args[++i];
      const std::optional<Model::TMenuDialect> dialect = Model::DialectFromName(name);
      if (!dialect) throw EUsageError(Model::EUnknownDialect(name).what());
      arguments.Dialect = dialect;
    } else if (arg == "--width") {
      try {
        arguments.CaptionWidth = StrTools::StrToInt(Args[++i]);
      } catch (const StrTools::EConvertError& error) {
        throw EUsageError(std::string("--width: ") + error.what());
      }
    } else if (arg == "--charset") {
      const std::string& name = Args[++i];
      const std::optional<Model::TCharset> charset = Model::CharsetFromName(name);
      if (!charset)
        throw EUsageError("--charset: " + std::string(Model::EUnknownCharset(name).what()));
      arguments.Charset = charset;
    } else if (arg == "--display") {
      try {
        arguments.Display = Model::ParseDisplaySize(Args[++i]);
      } catch (const Model::EDisplaySizeError& error) {
        throw EUsageError(std::string("--display: ") + error.what());
      }
    } else if (arg == "-o") {
      if (outputGiven) throw EUsageError("-o is given twice");
      arguments.Output = Args[++i];
      outputGiven = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw EUsageError("unknown option " + arg + " for convert");
    } else {
      arguments.Files.push_back(arg);
    }
  }
  if (arguments.Files.size() != 1) throw EUsageError("convert takes one input file");
  if (!outputGiven) throw EUsageError("convert needs -o OUT (- for standard output)");
  return arguments;
}

// "2, 4 or 8": the display sizes the device comes in.
std::string DisplaySizeList() {
  const auto& sizes = MenuSim::TMenuDevice::kDisplaySizes;
  std::string list;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (i > 0) list += i + 1 == sizes.size() ? " or " : ", ";
    list += std::to_string(sizes[i]);
  }
  return list;
}

std::vector<MenuSim::TDeviceKey> ParseKeys(const std::string& List) {
  std::vector<MenuSim::TDeviceKey> keys;
  size_t start = 0;
  while (start <= List.size() && !List.empty()) {
    size_t end = List.find(',', start);
    if (end == std::string::npos) end = List.size();
    const std::string name = List.substr(start, end - start);
    const std::optional<MenuSim::TDeviceKey> key = MenuSim::DeviceKeyFromName(name);
    if (!key) {
      throw EUsageError("--keys: '" + name +
                        "' is not a key; the keys are up, down, enter and back");
    }
    keys.push_back(*key);
    start = end + 1;
  }
  return keys;
}

TArguments ParseSimulate(const std::vector<std::string>& Args) {
  TArguments arguments;
  arguments.Command = TCommand::Simulate;
  for (size_t i = 1; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    const bool takesValue =
        arg == "--rows" || arg == "--keys" || arg == "--expect" || arg == "--record";
    if (takesValue && i + 1 == Args.size()) throw EUsageError(arg + " needs a value");
    if (arg == "--rows") {
      int32_t rows = 0;
      const std::string& value = Args[++i];
      const auto& sizes = MenuSim::TMenuDevice::kDisplaySizes;
      if (!StrTools::TryStrToInt(value, rows) ||
          std::find(sizes.begin(), sizes.end(), rows) == sizes.end()) {
        throw EUsageError("--rows: '" + value + "' is not " + DisplaySizeList());
      }
      arguments.DisplayRows = rows;
    } else if (arg == "--keys") {
      const std::vector<MenuSim::TDeviceKey> keys = ParseKeys(Args[++i]);
      arguments.Keys.insert(arguments.Keys.end(), keys.begin(), keys.end());
    } else if (arg == "--expect" || arg == "--record") {
      std::string& screens = arg == "--expect" ? arguments.Expect : arguments.Record;
      if (!screens.empty()) throw EUsageError(arg + " is given twice");
      screens = Args[++i];
      if (screens.empty()) throw EUsageError(arg + " needs a file name");
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw EUsageError("unknown option " + arg + " for simulate");
    } else {
      arguments.Files.push_back(arg);
    }
  }
  if (arguments.Files.size() != 1) throw EUsageError("simulate takes one file");
  if (!arguments.Expect.empty() && !arguments.Record.empty()) {
    throw EUsageError("--expect and --record do not go together");
  }
  return arguments;
}

}  // namespace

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
    arguments.Command = TCommand::Check;
    arguments.Files.assign(Args.begin() + 1, Args.end());
    if (arguments.Files.empty()) throw EUsageError("check needs at least one file");
  } else if (command == "convert") {
    arguments = ParseConvert(Args);
  } else if (command == "simulate") {
    arguments = ParseSimulate(Args);
  } else {
    throw EUsageError("unknown command '" + command + "'");
  }
  return arguments;
}

std::string UsageText() {
  return "Usage:\n"
         "  quintrel-cli check FILE...\n"
         "  quintrel-cli convert [--dialect flash|c] [--width N] IN -o OUT\n"
         "                       [--charset latin1|a00|a02|st7066-0b] [--display COLSxROWS]\n"
         "  quintrel-cli simulate FILE [--rows 2|4|8] [--keys KEY,...]\n"
         "                        [--expect SCREENS | --record SCREENS]\n"
         "  quintrel-cli --help\n"
         "  quintrel-cli --version\n"
         "\n"
         "check    reads each menu file as the editor's Import does and runs Export's check on\n"
         "         it, caption bytes the file's display cannot show included. Every problem and\n"
         "         every row Import would skip is printed on standard output as\n"
         "         FILE:LINE: error: MESSAGE (FILE: error: MESSAGE without a line).\n"
         "convert  reads IN and writes it in the chosen dialect (by default the one IN has) and\n"
         "         caption width, replacing OUT only with the complete file; -o - writes to\n"
         "         standard output. --charset writes the captions with the codes of another\n"
         "         display character set, keeping their text; --display sets the size of the\n"
         "         display the menu is made for (16x2, 20x4 ...). A menu that check would\n"
         "         fault, or a caption the new character set cannot write, is not written,\n"
         "         and the problems are printed as check prints them.\n"
         "simulate shows FILE's menu on the simulated device's display (the size FILE names,\n"
         "         else 4 rows; --rows overrides the rows) after the keys, each up, down,\n"
         "         enter or back, and prints one line per display row, in UTF-8 as the\n"
         "         display's character set shows it. What check reports, and any fault in\n"
         "         the tables, goes to standard error. --record writes the display after\n"
         "         each key to SCREENS; --expect compares each with SCREENS and reports\n"
         "         the first difference as SCREENS:LINE: error: MESSAGE.\n"
         "\n"
         "Exit status: 0 clean, 1 a file has problems, 2 a usage error or a file that cannot\n"
         "be read (the message goes to standard error).\n";
}

}  // namespace Cli
