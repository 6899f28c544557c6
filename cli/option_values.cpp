/*
 * Turns the text of an option's value into a typed value, or throws an EUsageError that begins
 * with the option's name. Values chosen by name go through ChoiceOf, which asks a FromName
 * function and, when that finds nothing, offers the list Spellings joins from a table of choices.
 * Sizes and whole numbers go to their own parsers, whose error text is kept behind the option's
 * name.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "menusim/menu_device.h"
#include "strtools/ascii_case.h"
#include "strtools/strict_int.h"

namespace Cli {

namespace {

// The spellings of Choices, each as NameOf names it in small letters, separated by '|'.
template <typename TChoice, size_t Count, typename TNameOf>
std::string Spellings(const std::array<TChoice, Count>& Choices, TNameOf NameOf) {
  std::string list;
  for (const TChoice& choice : Choices) {
    // The bar goes in front of each spelling but the first, so "flash" and "c" give "flash|c" with
    // no bar at either end.
    if (!list.empty()) list += '|';
    list += StrTools::ToLowerAscii(NameOf(choice));
  }
  return list;
}

// Option's value names none of the choices Spellings lists.
EUsageError NotOneOf(const TOption& Option, const char* What, const std::string& Spellings) {
  return EUsageError(Option.Name + ": '" + Option.Value + "' is not " + What + "; use " +
                     Spellings);
}

// The choice Option's value names through FromName, or the usage error that offers Spellings.
template <typename TFromName>
auto ChoiceOf(const TOption& Option, TFromName FromName, const char* What,
              const std::string& Spellings) {
  // FromName's result must test false when the name is unknown. The plain auto return type copies
  // the choice out, so no reference to this local is left with the caller.
  const auto choice = FromName(Option.Value);
  if (!choice) throw NotOneOf(Option, What, Spellings);
  return *choice;
}

}  // namespace

std::string DialectSpellings() { return Spellings(Model::kDialects, Model::DialectName); }

std::string CharsetSpellings() { return Spellings(Model::kCharsets, Model::CharsetShortName); }

std::string TargetSpellings() { return Spellings(Model::kTargets, Model::TargetShortName); }

std::string KeysInputSpellings() { return Spellings(Model::kKeysInputs, Model::KeysShortName); }

std::string DeviceKeySpellings() {
  return Spellings(MenuSim::DeviceKeys(), MenuSim::DeviceKeyName);
}

std::string RowSpellings() {
  return Spellings(MenuSim::TMenuDevice::kDisplaySizes,
                   [](int Rows) { return std::to_string(Rows); });
}

Model::TMenuDialect DialectOf(const TOption& Option) {
  return ChoiceOf(Option, Model::DialectFromName, "a dialect", DialectSpellings());
}

Model::TCharset CharsetOf(const TOption& Option) {
  return ChoiceOf(Option, Model::CharsetFromName, "a character set", CharsetSpellings());
}

Model::TTarget TargetOf(const TOption& Option) {
  return ChoiceOf(Option, Model::TargetFromName, "a target", TargetSpellings());
}

Model::TKeys KeysInputOf(const TOption& Option) {
  return ChoiceOf(Option, Model::KeysFromName, "an input", KeysInputSpellings());
}

std::vector<MenuSim::TDeviceKey> DeviceKeysOf(const TOption& Option) {
  const std::string& list = Option.Value;
  std::vector<MenuSim::TDeviceKey> keys;
  size_t start = 0;
  // "down,,enter" gives the names "down", "" and "enter", with start going 0, 5, 6 and then 12,
  // past the size of 11. The <= matters for a trailing comma: in "down," start reaches 5, the
  // size, and the empty last name is still looked up instead of being dropped. The test for an
  // empty list keeps an empty value from being read as one empty name.
  while (start <= list.size() && !list.empty()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    // Wrapped as an option of its own so that the error quotes the one name at fault and not the
    // whole list.
    const TOption key{Option.Name, list.substr(start, end - start)};
    keys.push_back(ChoiceOf(key, MenuSim::DeviceKeyFromName, "a key", DeviceKeySpellings()));
    start = end + 1;
  }
  return keys;
}

int RowsOf(const TOption& Option) {
  int32_t rows = 0;
  const auto& sizes = MenuSim::TMenuDevice::kDisplaySizes;
  // Text that is no number and a number the device has no display for give the same error. The
  // lookup runs only after the conversion has succeeded.
  if (!StrTools::TryStrToInt(Option.Value, rows) ||
      std::find(sizes.begin(), sizes.end(), rows) == sizes.end()) {
    throw NotOneOf(Option, "a row count", RowSpellings());
  }
  return rows;
}

Model::TDisplaySize DisplayOf(const TOption& Option) {
  try {
    return Model::ParseDisplaySize(Option.Value);
  } catch (const Model::EDisplaySizeError& error) {
    // Rethrown as a usage error so that main adds its hint about --help, which it prints for
    // EUsageError alone.
    throw EUsageError(Option.Name + ": " + error.what());
  }
}

int32_t IntegerOf(const TOption& Option) {
  try {
    return StrTools::StrToInt(Option.Value);
  } catch (const StrTools::EConvertError& error) {
    throw EUsageError(Option.Name + ": " + error.what());
  }
}

std::string NameOf(const TOption& Option, const char* What) {
  // What follows "needs a", so it must be a noun without an article.
  if (Option.Value.empty()) throw EUsageError(Option.Name + " needs a " + What);
  return Option.Value;
}

}  // namespace Cli
