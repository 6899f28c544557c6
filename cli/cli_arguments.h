#pragma once
// The command line of quintrel-cli, taken apart.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "menusim/device_key.h"
#include "model/display_size.h"
#include "model/firmware_target.h"
#include "model/lcd_charset.h"
#include "model/menu_dialect.h"
#include "model/menu_keys.h"

namespace Cli {

// The command line is not one the program takes; the message says why.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TCommand { Help, Version, Check, Convert, Simulate, Project };

struct TArguments {
  TCommand Command = TCommand::Help;
  std::vector<std::string> Files;  // check: the files; convert, simulate: one
  std::string Output;              // convert: OUT, "-" for standard output; project: DIR
  std::optional<Model::TMenuDialect> Dialect;  // convert: --dialect
  std::optional<int32_t> CaptionWidth;         // convert: --width
  std::optional<Model::TCharset> Charset;      // convert: --charset
  bool Substitute = false;                     // convert: --substitute, with --charset
  std::optional<Model::TDisplaySize> Display;  // convert, project: --display
  std::optional<Model::TTarget> Target;        // project: --target
  std::optional<Model::TKeys> KeysInput;       // project: --keys
  std::optional<int> DisplayRows;              // simulate: --rows, over the file's display
  std::vector<MenuSim::TDeviceKey> Keys;       // simulate: --keys, in order
  std::string Expect;                          // simulate: --expect SCREENS, or empty
  std::string Record;                          // simulate: --record SCREENS, or empty
};

// Reads Args (without the program's name). Failure: EUsageError.
TArguments ParseArguments(const std::vector<std::string>& Args);

// What --help prints.
std::string UsageText();

}  // namespace Cli
