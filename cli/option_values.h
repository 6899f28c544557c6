#pragma once
// The values the options of quintrel-cli take, read the same way by every command. A value
// chosen by name is taken in any letter case; one the option does not take is a usage error
// that offers the spellings it does take, listed as --help lists them after the option:
// "--dialect: 'ansi' is not a dialect; use flash|c".

#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "menusim/device_key.h"
#include "model/display_size.h"
#include "model/firmware_target.h"
#include "model/lcd_charset.h"
#include "model/menu_dialect.h"
#include "model/menu_keys.h"

namespace Cli {

// The spellings of each value taken by name, as --help and the errors list them: "flash|c".
std::string DialectSpellings();
std::string CharsetSpellings();
std::string TargetSpellings();
std::string KeysInputSpellings();
std::string DeviceKeySpellings();
std::string RowSpellings();

Model::TMenuDialect DialectOf(const TOption& Option);
Model::TCharset CharsetOf(const TOption& Option);
Model::TTarget TargetOf(const TOption& Option);
// The input a firmware project reads its keys from.
Model::TKeys KeysInputOf(const TOption& Option);
// Keys of the simulated device, separated by commas: "down,down,enter". An empty value is no
// key; an empty name between commas is not a key.
std::vector<MenuSim::TDeviceKey> DeviceKeysOf(const TOption& Option);
// A number of display rows the simulated device has.
int RowsOf(const TOption& Option);
// COLSxROWS: "16x2".
Model::TDisplaySize DisplayOf(const TOption& Option);
// A whole number, written as every number the program reads (StrTools::StrToInt).
int32_t IntegerOf(const TOption& Option);
// A name that must not be empty; What says what it names: "file name" ("--expect needs a file
// name").
std::string NameOf(const TOption& Option, const char* What);

}  // namespace Cli
