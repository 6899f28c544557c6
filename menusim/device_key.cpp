#include "menusim/device_key.h"

#include <array>
#include <utility>

namespace MenuSim {

namespace {

constexpr std::array<std::pair<std::string_view, TDeviceKey>, 4> kKeyNames = {{
    {"up", TDeviceKey::Up},
    {"down", TDeviceKey::Down},
    {"enter", TDeviceKey::Enter},
    {"back", TDeviceKey::Back},
}};

}  // namespace

std::optional<TDeviceKey> DeviceKeyFromName(std::string_view Name) {
  for (const auto& [name, key] : kKeyNames) {
    if (name == Name) return key;
  }
  return std::nullopt;
}

std::string_view DeviceKeyName(TDeviceKey Key) {
  for (const auto& [name, key] : kKeyNames) {
    if (key == Key) return name;
  }
  return {};
}

}  // namespace MenuSim
