#pragma once
// The four keys of the simulated device, and switching it off and on, with their names on the
// command line.

#include <array>
#include <optional>
#include <string_view>

namespace MenuSim {

// Restart is no key of the device: it is switched off and on, which loses its RAM and loads
// the image it kept.
enum class TDeviceKey { Up, Down, Enter, Back, Restart };

// "up", "down", "enter", "back" or "restart", in any letter case; nothing for any other text.
std::optional<TDeviceKey> DeviceKeyFromName(std::string_view Name);
std::string_view DeviceKeyName(TDeviceKey Key);
// The keys in the order their names are listed: up, down, enter, back, restart.
std::array<TDeviceKey, 5> DeviceKeys();

}  // namespace MenuSim
