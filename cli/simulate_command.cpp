#include "cli/simulate_command.h"

#include "cli/diagnostics.h"
#include "cli/menu_file_commands.h"
#include "cli/read_menu_file.h"
#include "cli/screens_file.h"
#include "fileio/atomic_save.h"
#include "fileio/file_error.h"
#include "fileio/file_load.h"
#include "menufile/table_image.h"
#include "menusim/display_glyphs.h"
#include "menusim/document_tables.h"
#include "menusim/menu_device.h"
#include "model/caption_text.h"

namespace Cli {

namespace {

// The display after each key, the one before the first key first, as the engine sends it:
// the bytes firmware CI compares with what the device itself draws.
std::vector<TScreen> PlayKeys(MenuSim::TMenuDevice& Device,
                              const std::vector<MenuSim::TDeviceKey>& Keys) {
  std::vector<TScreen> screens{{kStartHeading, Device.Lines()}};
  for (const MenuSim::TDeviceKey key : Keys) {
    Device.Press(key);
    std::string heading(MenuSim::DeviceKeyName(key));
    if (Device.Executed() > 0) heading += " ExecuteMenu(" + std::to_string(Device.Executed()) + ")";
    screens.push_back({heading, Device.Lines()});
  }
  return screens;
}

}  // namespace

int RunSimulate(const TArguments& Arguments, std::ostream& Out, std::ostream& Err) {
  const std::string& file = Arguments.Files.front();
  TReadFile read;
  ReadFile(file, read);
  const auto printDiagnostics = [&] {
    for (const std::string& line : read.Diagnostics) Err << line << '\n';
  };
  if (!read.Readable) {
    printDiagnostics();
    return kCannotRun;
  }
  if (read.Document.Tree.Root() == nullptr) {  // the file holds no menu to show
    printDiagnostics();
    return kProblems;
  }
  AddRowNotes(file, read, false);
  // The device's faults are among the problems whenever the tables are sound enough to have
  // any that Export's check does not already name.
  AddProblems(file, read);

  // The device reads the bytes Export would write, nothing of the tree; tables too large for
  // any compiler are not made at all, and there is no display to show.
  const MenuFile::TTableImage image(read.Document);
  if (!MenuSim::TablesFit(image)) {
    printDiagnostics();
    return kProblems;
  }
  MenuSim::TMenuDevice device(MenuSim::TablesOf(image));
  MenuSim::SizeDevice(device, read.Document.Options, Arguments.DisplayRows.value_or(0));
  const std::vector<TScreen> screens = PlayKeys(device, Arguments.Keys);
  // For a reader: each byte in UTF-8 as the file's display shows it; one without a known
  // character as the device's glyph for it.
  for (const std::string& line : device.ByteLines()) {
    Out << Model::DisplayText(line, read.Document.Options.Charset, MenuSim::kUnshownByteGlyph)
        << '\n';
  }

  int status = read.Errors == 0 ? kClean : kProblems;
  try {
    if (IsStandardOutput(Arguments.Record)) {
      Out << ScreensText(screens);
    } else if (!Arguments.Record.empty()) {
      FileIO::SaveFileAtomically(Arguments.Record, ScreensText(screens));
    } else if (!Arguments.Expect.empty()) {
      const std::string difference =
          FirstScreenDifference(Arguments.Expect, FileIO::LoadFile(Arguments.Expect), screens);
      if (!difference.empty()) {
        read.Diagnostics.push_back(difference);
        status = kProblems;
      }
    }
  } catch (const FileIO::EFileError& error) {
    const std::string& screensFile = Arguments.Record.empty() ? Arguments.Expect : Arguments.Record;
    read.Diagnostics.push_back(ErrorLine(screensFile, 0, error.what()));
    status = kCannotRun;
  }
  printDiagnostics();
  if (!Out.flush()) return kCannotRun;
  return status;
}

}  // namespace Cli
