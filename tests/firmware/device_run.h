#pragma once
// Runs the menu engine on real instruction sets: the key player (device/player.c) built with
// the engine and an exported header for an ATmega328P (avr-gcc -Os, run in simavr) or a
// Cortex-M0 (arm-none-eabi-gcc, run in qemu's micro:bit machine), and the displays it prints.

#include <string>
#include <vector>

#include "menusim/device_key.h"
#include "model/menu_dialect.h"
#include "tests/firmware/firmware_build.h"

namespace FirmwareTest {

enum class TDeviceTarget {
  AvrProgmem,  // tables PROGMEM, read with pgm_read_byte
  AvrFlash,    // tables const __flash, read as a named address space
  CortexM0,    // tables const, in flash as any constant
};

struct TDeviceBuild {
  TDeviceTarget Target;
  Model::TMenuDialect Dialect;
  std::string Name;
};

// Every target in both dialects.
std::vector<TDeviceBuild> DeviceBuilds();

// The compiler and the simulator Target needs; empty when both are on PATH, else what lacks.
std::string MissingDeviceTools(TDeviceTarget Target);

// What the key player prints for Header (the text exactly as exported in Build's dialect),
// with Keys pressed on a display of Rows rows and QMENU_DEPTH set to Depth: the displays in
// the form of quintrel-cli simulate's screens file. Throws EFirmwareStepFailed when a build or
// a run fails.
std::string PlayOnDevice(const std::string& Header, const TDeviceBuild& Build,
                         const std::vector<MenuSim::TDeviceKey>& Keys, int Rows, int Depth,
                         const TTempFolder& Scratch);

// Keys as quintrel-cli's --keys takes them: "down,enter,back".
std::string KeyList(const std::vector<MenuSim::TDeviceKey>& Keys);

}  // namespace FirmwareTest
