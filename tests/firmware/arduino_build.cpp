/*
 * Drives the AVR tools through RunStep, one command vector per call, first for the core and then
 * for the sketch. The flag functions supply the pieces, which Joined strings together: compiler
 * and options, board flags, then source and output. The core's objects go into an archive, while
 * the sketch's go to the linker directly. MissingArduinoCore is to be asked first, since listing
 * an absent core folder throws a filesystem error instead of a failed step.
 */
#include "tests/firmware/arduino_build.h"

#include <vector>

#include "tests/support/test_support.h"

namespace FirmwareTest {

namespace {

const std::filesystem::path kCore = "/usr/share/arduino/hardware/arduino/avr";

// The IDE's recipes (platform.txt) for the Uno: the board's definitions and the include paths.
std::vector<std::string> BoardFlags() {
  return {"-mmcu=atmega328p",
          "-DF_CPU=16000000L",
          "-DARDUINO=10807",
          "-DARDUINO_AVR_UNO",
          "-DARDUINO_ARCH_AVR",
          "-I" + (kCore / "cores" / "arduino").string(),
          "-I" + (kCore / "variants" / "standard").string()};
}

// The compiler's name comes first, so this list has to be the leftmost in a Joined chain. With
// -fno-fat-lto-objects the objects hold only link-time bytecode, no machine code.
std::vector<std::string> CFlags() {
  return {"avr-gcc",
          "-c",
          "-g",
          "-Os",
          "-std=gnu11",
          "-ffunction-sections",
          "-fdata-sections",
          "-flto",
          "-fno-fat-lto-objects"};
}

std::vector<std::string> CppFlags() {
  return {"avr-g++",
          "-c",
          "-g",
          "-Os",
          "-std=gnu++11",
          "-fpermissive",
          "-fno-exceptions",
          "-ffunction-sections",
          "-fdata-sections",
          "-fno-threadsafe-statics",
          "-Wno-error=narrowing",
          "-flto"};
}

std::vector<std::string> Joined(std::vector<std::string> A, const std::vector<std::string>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

}  // namespace

// The toolchain is tested first: when both lack, only avr-gcc is named.
std::string MissingArduinoCore() {
  if (!AvrToolchainPresent()) return "avr-gcc";
  if (!std::filesystem::exists(kCore / "cores" / "arduino" / "Arduino.h")) {
    return "arduino-core-avr";
  }
  return "";
}

std::string BuildArduinoSketch(const std::filesystem::path& Sketch, const TTempFolder& Scratch) {
  const std::filesystem::path build = Scratch / "arduino-build";
  std::filesystem::create_directories(build / "core");
  std::filesystem::create_directories(build / "sketch");
  // The core as the IDE builds it, without warnings (its level "None"). avr-gcc 5 lacks
  // DECIMAL_DIG in C++, which the core's WString.cpp takes from <float.h>: the compiler's own
  // value stands in for it.
  std::vector<std::string> objects;
  for (const auto& entry : std::filesystem::directory_iterator(kCore / "cores" / "arduino")) {
    const std::filesystem::path source = entry.path();
    const std::string ext = source.extension().string();
    // The object keeps the source's extension, so a wiring.c and a wiring.S give wiring.c.o and
    // wiring.S.o and do not overwrite each other.
    const std::string object = (build / "core" / (source.filename().string() + ".o")).string();
    std::vector<std::string> command;
    if (ext == ".c") {
      command = Joined(CFlags(), {"-w"});
    } else if (ext == ".cpp") {
      command = Joined(CppFlags(), {"-w", "-DDECIMAL_DIG=__DECIMAL_DIG__"});
    } else if (ext == ".S") {
      command = {"avr-gcc", "-c", "-g", "-x", "assembler-with-cpp", "-flto"};
    } else {
      continue;
    }
    RunStep(Joined(Joined(command, BoardFlags()), {source.string(), "-o", object}), Scratch);
    objects.push_back(object);
  }
  const std::string archive = (build / "core.a").string();
  // avr-gcc-ar loads the compiler's plugin, which lets it index the symbols of link-time bytecode.
  RunStep(Joined({"avr-gcc-ar", "rcs", archive}, objects), Scratch);

  // The sketch: its .ino with Arduino.h first, then each source, every warning an error.
  const std::vector<std::string> sketchWarnings = {"-Wall", "-Wextra", "-Werror",
                                                   "-I" + Sketch.string()};
  // The folder's last component names the .ino, so the path must not end in a slash: "blink/"
  // would give an empty name.
  const std::string name = Sketch.filename().string();
  const std::filesystem::path ino = build / "sketch" / (name + ".ino.cpp");
  MenuFileTest::WriteBytes(ino.string(),
                           "#include <Arduino.h>\n#line 1 \"" + name + ".ino\"\n" +
                               MenuFileTest::ReadBytes((Sketch / (name + ".ino")).string()));
  std::vector<std::string> sketchObjects = {(build / "sketch" / (name + ".ino.cpp.o")).string()};
  RunStep(Joined(Joined(Joined(CppFlags(), sketchWarnings), BoardFlags()),
                 {ino.string(), "-o", sketchObjects.back()}),
          Scratch);
  // The .ino itself fails the extension test, so it is not compiled twice; subfolders are not
  // entered.
  for (const auto& entry : std::filesystem::directory_iterator(Sketch)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".c" && ext != ".cpp") continue;
    sketchObjects.push_back(
        (build / "sketch" / (entry.path().filename().string() + ".o")).string());
    RunStep(
        Joined(Joined(Joined(ext == ".c" ? CFlags() : CppFlags(), sketchWarnings), BoardFlags()),
               {entry.path().string(), "-o", sketchObjects.back()}),
        Scratch);
  }
  const std::string elf = (build / (name + ".elf")).string();
  // The archive follows the sketch's objects because the linker takes from it only members that
  // resolve symbols still undefined. Code is generated here, so -Os and the chip are given again.
  RunStep(Joined(Joined({"avr-gcc", "-Os", "-g", "-flto", "-fuse-linker-plugin",
                         "-Wl,--gc-sections", "-mmcu=atmega328p", "-o", elf},
                        sketchObjects),
                 {archive, "-lm"}),
          Scratch);
  return elf;
}

}  // namespace FirmwareTest
