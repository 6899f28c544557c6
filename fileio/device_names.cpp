#include "fileio/device_names.h"

#include <algorithm>
#include <cctype>

namespace FileIO {

namespace {

std::string Upper(std::string Text) {
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

bool IsNumberedPort(const std::string& Stem) {
  if (Stem.rfind("COM", 0) != 0 && Stem.rfind("LPT", 0) != 0) return false;
  const std::string number = Stem.substr(3);
  if (number.size() == 1) return number[0] >= '0' && number[0] <= '9';
  // The superscripts one, two and three in UTF-8.
  return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

}  // namespace

bool IsWindowsDeviceName(const std::string& Name) {
  // Windows looks at the name up to its first dot, without the blanks that end it.
  std::string stem = Upper(Name.substr(0, Name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  return std::find(std::begin(kDevices), std::end(kDevices), stem) != std::end(kDevices) ||
         IsNumberedPort(stem);
}

std::string DeviceNameReason(const std::string& Name) {
  return "\"" + Name + "\" is the name of a device on Windows, not of a file.";
}

}  // namespace FileIO
