/*
 * Maps key names to keys and back by searching one table, whose order DeviceKeys() also returns.
 */
#include "menusim/device_key.h"

#include <array>
#include <utility>

#include "strtools/ascii_case.h"

namespace MenuSim {

namespace {

constexpr std::array<std::pair<std::string_view, TDeviceKey>, 5> kKeyNames = {{
    {"up", TDeviceKey::Up},
    {"down", TDeviceKey::Down},
    {"enter", TDeviceKey::Enter},
    {"back", TDeviceKey::Back},
    {"restart", TDeviceKey::Restart},
}};

}  // namespace

std::optional<TDeviceKey> DeviceKeyFromName(std::string_view Name) {
  for (const auto& [name, key] : kKeyNames) {
    if (StrTools::EqualIgnoringCase(name, Name)) return key;
  }
  return std::nullopt;
}

std::array<TDeviceKey, 5> DeviceKeys() {
  std::array<TDeviceKey, 5> keys{};
  // The table's size bounds the loop: a sixth pair needs a larger result array too, or this writes
  // past its end.
  for (size_t i = 0; i < kKeyNames.size(); ++i) keys[i] = kKeyNames[i].second;
  return keys;
}

std::string_view DeviceKeyName(TDeviceKey Key) {
  for (const auto& [name, key] : kKeyNames) {
    if (key == Key) return name;
  }
  // Reached for a value the table lacks; a name found views a string literal, so it stays valid.
  return {};
}

}  // namespace MenuSim
