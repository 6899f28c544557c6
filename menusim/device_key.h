#pragma once
// The four keys of the simulated device and their names on the command line.

#include <array>
#include <optional>
#include <string_view>

namespace MenuSim {

enum class TDeviceKey { Up, Down, Enter, Back };

// "up", "down", "enter" or "back", in any letter case; nothing for any other text.
std::optional<TDeviceKey> DeviceKeyFromName(std::string_view Name);
std::string_view DeviceKeyName(TDeviceKey Key);
// The keys in the order their names are listed: up, down, enter, back.
std::array<TDeviceKey, 4> DeviceKeys();

}  // namespace MenuSim
