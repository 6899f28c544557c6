#pragma once
// Builds an Arduino sketch folder as the Arduino IDE does, against Debian's arduino-core-avr
// (the real Arduino core) with avr-gcc, for an Arduino Uno.

#include <filesystem>
#include <string>

#include "tests/firmware/firmware_build.h"

namespace FirmwareTest {

// What lacks: avr-gcc, or the Arduino core (arduino-core-avr); empty for none.
std::string MissingArduinoCore();

// Compiles every source of the core and the sketch (Sketch/NAME.ino as C++ with Arduino.h
// included before it, each .c and .cpp of the folder) with the IDE's flags, the sketch's own
// with every warning as an error, and links them with link-time optimisation; returns the
// ELF file's path. Throws EFirmwareStepFailed when a step fails.
std::string BuildArduinoSketch(const std::filesystem::path& Sketch, const TTempFolder& Scratch);

}  // namespace FirmwareTest
