#include "cli/simulate_command.h"

#include "cli/diagnostics.h"
#include "cli/menu_file_commands.h"
#include "cli/read_menu_file.h"
#include "menufile/table_image.h"
#include "menusim/display_glyphs.h"
#include "menusim/document_tables.h"
#include "menusim/menu_device.h"
#include "model/caption_text.h"

namespace Cli {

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
  AddExportProblems(file, read);

  // The device reads the bytes Export would write, nothing of the tree.
  MenuSim::TMenuDevice device(MenuSim::TablesOf(MenuFile::TTableImage(read.Document)));
  MenuSim::SizeDevice(device, read.Document.Options, Arguments.DisplayRows.value_or(0));
  for (const MenuSim::TDeviceKey key : Arguments.Keys) device.Press(key);
  // Each byte as the file's display shows it; one without a known character as the device's
  // glyph for it.
  for (const std::string& line : device.ByteLines()) {
    Out << Model::DisplayText(line, read.Document.Options.Charset, MenuSim::kUnshownByteGlyph)
        << '\n';
  }

  for (const std::string& fault : device.Faults()) {
    read.Diagnostics.push_back(ErrorLine(file, 0, "the device tables: " + fault));
  }
  printDiagnostics();
  if (!Out.flush()) return kCannotRun;
  return read.Diagnostics.empty() ? kClean : kProblems;
}

}  // namespace Cli
