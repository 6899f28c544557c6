// The names Windows keeps for devices, which a save there must refuse.

#include "fileio/device_names.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase {
  const char* Name;
  bool Device;
};

TEST(WindowsDeviceNames, AreKnownInAnyCaseWithOrWithoutExtension) {
  // The part before the first dot decides, less the spaces at its end: "PRN.tar.gz" and "aux .c"
  // are devices, ".con" is not. COM and LPT take exactly one digit, so "COM10" is an ordinary
  // name; "\xC2\xB9" is a superscript one in UTF-8 and counts as a digit.
  const TNameCase cases[] = {
      {"CON", true},     {"con", true},         {"Nul.h", true},    {"PRN.tar.gz", true},
      {"aux ", true},    {"aux .c", true},      {"COM1", true},     {"com9.txt", true},
      {"LPT0", true},    {"lpt\xC2\xB9", true}, {"CONOUT$", true},  {"conin$", true},
      {"COM", false},    {"COM10", false},      {"LPTX", false},    {"console.h", false},
      {"null.h", false}, {"menu.h", false},     {"CON_1.h", false}, {"xCON", false},
      {"", false},       {".con", false},       {"NUL_", false},    {"AUXILIARY", false},
  };
  for (const TNameCase& c : cases) {
    EXPECT_EQ(FileIO::IsWindowsDeviceName(c.Name), c.Device) << c.Name;
  }
}

}  // namespace
