#include "tests/firmware/device_run.h"

#include <sstream>

#include "tests/firmware/literal_rewrite.h"

namespace FirmwareTest {

namespace {

const std::string kDeviceDir = QUINTREL_DEVICE_FIRMWARE_DIR;
const std::string kEngineSource = QUINTREL_ENGINE_SOURCE;

// The key player's keys.h: one letter a key.
std::string KeysHeader(const std::vector<MenuSim::TDeviceKey>& Keys) {
  std::string letters;
  for (const MenuSim::TDeviceKey key : Keys) letters += MenuSim::DeviceKeyName(key).front();
  return "static const char kKeys[] = \"" + letters + "\";\n";
}

// The flash dialect's captions are string literals that only a compiler with a flash keyword
// lays out byte by byte: gcc gets them as character constants.
std::string HeaderForGcc(const std::string& Header, Model::TMenuDialect Dialect) {
  if (Dialect == Model::TMenuDialect::StandardC) return Header;
  try {
    return RewriteMenuLiterals(Header);
  } catch (const ERewriteError& e) {
    throw EFirmwareStepFailed(std::string("Literal rewrite failed: ") + e.what());
  }
}

// The qualifier of the tables: the flash dialect's keyword, or the standard dialect's macro.
std::string Qualifier(Model::TMenuDialect Dialect, const std::string& Value) {
  return (Dialect == Model::TMenuDialect::StandardC ? "-DMENU_FLASH=" : "-Dflash=") + Value;
}

// simavr prints each line the USART sends, in green: the colour codes around it, control
// characters (the line's LF among them) as '.'.
std::string UsartText(const std::string& Log) {
  static const std::string kGreen = "\x1b[32m", kPlain = "\x1b[0m";
  std::istringstream lines(Log);
  std::string text, line;
  while (std::getline(lines, line)) {
    if (line.rfind(kPlain, 0) == 0) line.erase(0, kPlain.size());
    if (line.rfind(kGreen, 0) != 0 || line.size() == kGreen.size()) continue;
    text += line.substr(kGreen.size(), line.size() - kGreen.size() - 1) + '\n';
  }
  return text;
}

// The engine is compiled on its own with every warning that the project's code passes; the
// player and the header with those a firmware would use.
void CompileEngine(std::vector<std::string> Command, const std::string& Object,
                   const TTempFolder& Scratch) {
  Command.insert(Command.end(), {"-Wall", "-Wextra", "-Wshadow", "-Wconversion", "-Werror", "-c",
                                 kEngineSource, "-o", Object});
  RunStep(Command, Scratch);
}

std::string PlayOnAvr(const TDeviceBuild& Build, const std::vector<std::string>& Defines,
                      const TTempFolder& Scratch) {
  const bool flashSpace = Build.Target == TDeviceTarget::AvrFlash;
  const std::string elf = Scratch / "player.elf", engine = Scratch / "qmenu.o";
  std::vector<std::string> compiler = {"avr-gcc", "-mmcu=atmega328p", "-Os", "-std=gnu99"};
  compiler.insert(compiler.end(), Defines.begin(), Defines.end());
  if (flashSpace) compiler.push_back("-DQMENU_ROM=__flash");
  CompileEngine(compiler, engine, Scratch);
  std::vector<std::string> command = compiler;
  command.insert(command.end(),
                 {"-Wall", "-Wextra", "-Werror", "-DF_CPU=16000000UL",
                  Qualifier(Build.Dialect, flashSpace ? "const __flash" : "const PROGMEM"),
                  kDeviceDir + "/player.c", kDeviceDir + "/avr_port.c", engine, "-o", elf});
  RunStep(command, Scratch);
  const TToolResult run =
      RunStep({"timeout", "120", "simavr", "-m", "atmega328p", "-f", "16000000", elf}, Scratch);
  return UsartText(run.Stderr);
}

std::string PlayOnCortexM0(const TDeviceBuild& Build, const std::vector<std::string>& Defines,
                           const TTempFolder& Scratch) {
  const std::string elf = Scratch / "player.elf", engine = Scratch / "qmenu.o";
  const std::string out = Scratch / "semihosting.txt";
  std::vector<std::string> compiler = {"arm-none-eabi-gcc", "-mcpu=cortex-m0", "-mthumb", "-Os",
                                       "-std=c99", "-ffreestanding"};
  compiler.insert(compiler.end(), Defines.begin(), Defines.end());
  std::vector<std::string> engineCompiler = compiler;
  engineCompiler.push_back("-Wpedantic");
  CompileEngine(engineCompiler, engine, Scratch);
  std::vector<std::string> command = compiler;
  command.insert(command.end(),
                 {"-Wall", "-Wextra", "-Werror", "-nostdlib", Qualifier(Build.Dialect, "const"),
                  "-T", kDeviceDir + "/m0.ld", kDeviceDir + "/player.c", kDeviceDir + "/m0_port.c",
                  engine, "-lgcc", "-o", elf});
  RunStep(command, Scratch);
  MenuFileTest::WriteBytes(out, "");
  RunStep({"timeout", "120", "qemu-system-arm", "-M", "microbit", "-nographic", "-monitor",
           "none", "-serial", "none", "-chardev", "file,id=semihosting,path=" + out,
           "-semihosting-config", "enable=on,target=native,chardev=semihosting", "-kernel", elf},
          Scratch);
  return MenuFileTest::ReadBytes(out);
}

}  // namespace

std::vector<TDeviceBuild> DeviceBuilds() {
  std::vector<TDeviceBuild> builds;
  const struct {
    TDeviceTarget target;
    const char* name;
  } targets[] = {{TDeviceTarget::AvrProgmem, "AvrProgmem"},
                 {TDeviceTarget::AvrFlash, "AvrFlash"},
                 {TDeviceTarget::CortexM0, "CortexM0"}};
  for (const auto& target : targets) {
    builds.push_back({target.target, Model::TMenuDialect::Flash, std::string(target.name) + "FlashDialect"});
    builds.push_back({target.target, Model::TMenuDialect::StandardC, std::string(target.name) + "CDialect"});
  }
  return builds;
}

std::string MissingDeviceTools(TDeviceTarget Target) {
  const std::vector<std::string> tools =
      Target == TDeviceTarget::CortexM0 ? std::vector<std::string>{"arm-none-eabi-gcc", "qemu-system-arm"}
                                        : std::vector<std::string>{"avr-gcc", "simavr"};
  std::string missing;
  for (const std::string& tool : tools) {
    if (!ToolOnPath(tool)) missing += (missing.empty() ? "" : ", ") + tool;
  }
  return missing;
}

std::string PlayOnDevice(const std::string& Header, const TDeviceBuild& Build,
                         const std::vector<MenuSim::TDeviceKey>& Keys, int Rows, int Depth,
                         const TTempFolder& Scratch) {
  MenuFileTest::WriteBytes(Scratch / "menu.h", HeaderForGcc(Header, Build.Dialect));
  MenuFileTest::WriteBytes(Scratch / "keys.h", KeysHeader(Keys));
  // The standard dialect draws the whole display into one buffer, the flash dialect line by
  // line: each target runs both ways of the engine.
  // The engine is compiled on its own, without the header: it is told of values here.
  std::vector<std::string> defines = {"-DDISPLAY_ROWS=" + std::to_string(Rows),
                                      "-DQMENU_DEPTH=" + std::to_string(Depth), "-DQMENU_VALUES=1",
                                      "-I" + Scratch.Path(), "-I" + std::string(QUINTREL_SOURCE_DIR)};
  if (Build.Dialect == Model::TMenuDialect::StandardC) defines.push_back("-DDRAW_WHOLE_DISPLAY");
  return Build.Target == TDeviceTarget::CortexM0 ? PlayOnCortexM0(Build, defines, Scratch)
                                                 : PlayOnAvr(Build, defines, Scratch);
}

std::string KeyList(const std::vector<MenuSim::TDeviceKey>& Keys) {
  std::string list;
  for (const MenuSim::TDeviceKey key : Keys) {
    list += (list.empty() ? "" : ",") + std::string(MenuSim::DeviceKeyName(key));
  }
  return list;
}

}  // namespace FirmwareTest
