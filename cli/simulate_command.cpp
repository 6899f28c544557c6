#include "cli/simulate_command.h"

#include <functional>

#include "cli/diagnostics.h"
#include "cli/menu_file_commands.h"
#include "cli/read_menu_file.h"
#include "cli/screens_file.h"
#include "document/document_tables.h"
#include "fileio/atomic_save.h"
#include "fileio/file_error.h"
#include "fileio/file_load.h"
#include "fileio/same_file.h"
#include "menufile/table_image.h"
#include "menusim/menu_device.h"
#include "model/shown_text.h"

namespace Cli {

namespace {

// The display as a reader sees it: each line as the firmware sends it, in UTF-8 through the
// file's character set. Under Latin-1 the engine draws a control code as its '?' glyph, as it
// does by default; a character ROM's codes go to the display as they are (QMENU_ROM_CAPTIONS,
// with which a header naming a ROM is built), and a code the ROM shows no known character
// for is written as \xNN. So a firmware test compares its device's output, decoded the same
// way, with what simulate records.
std::vector<std::string> ShownLines(const MenuSim::TMenuDevice& Device, Model::TCharset Charset) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Device.Rows()));
  for (int row = 0; row < Device.Rows(); ++row) {
    const std::string sent =
        Charset == Model::TCharset::Latin1 ? Device.Line(row) : Device.ByteLine(row);
    lines.push_back(Model::ShownText(sent, Charset));
  }
  return lines;
}

// Plays Keys on a copy of Start and hands each display to Each, the one before the first key
// first, one at a time: a display is made only when the one before it is done with, so the
// memory taken is one display's whatever the number of keys. Stops when Each returns false.
void PlayKeys(const MenuSim::TMenuDevice& Start, const std::vector<MenuSim::TDeviceKey>& Keys,
              Model::TCharset Charset, const std::function<bool(const TScreen&)>& Each) {
  MenuSim::TMenuDevice device(Start);
  if (!Each({kStartHeading, ShownLines(device, Charset)})) return;
  for (const MenuSim::TDeviceKey key : Keys) {
    device.Press(key);
    std::string heading(MenuSim::DeviceKeyName(key));
    if (device.Executed() > 0) heading += " ExecuteMenu(" + std::to_string(device.Executed()) + ")";
    if (!Each({std::move(heading), ShownLines(device, Charset)})) return;
  }
}

}  // namespace

int RunSimulate(const TArguments& Arguments, std::ostream& Out, std::ostream& Err) {
  const std::string& file = Arguments.Files.front();
  const std::string& record = Arguments.Record;
  const bool recordToOutput = IsStandardOutput(record);
  if (!record.empty() && !recordToOutput && FileIO::SameFile(record, file)) {
    PrintLines({ErrorLine(record, 0, WritesOverInputReason(file))}, Err);
    return kCannotRun;
  }
  TReadFile read;
  ReadFile(file, read);
  const auto printDiagnostics = [&] { PrintLines(read.Diagnostics, Err); };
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
  if (!Document::TablesFit(image)) {
    printDiagnostics();
    return kProblems;
  }
  const Model::TCharset charset = read.Document.Options.Charset;
  MenuSim::TMenuDevice start(Document::TablesOf(image));
  Document::SizeDevice(start, read.Document.Options, Arguments.DisplayRows.value_or(0));
  // The display after the last key first; the displays on the way, when asked for, are made
  // again one by one as the keys are played once more.
  {
    MenuSim::TMenuDevice device(start);
    for (const MenuSim::TDeviceKey key : Arguments.Keys) device.Press(key);
    for (const std::string& line : ShownLines(device, charset)) Out << line << '\n';
  }

  int status = read.Errors == 0 ? kClean : kProblems;
  const auto produceScreens = [&](const FileIO::TPieceWriter& Write) {
    std::string text;
    PlayKeys(start, Arguments.Keys, charset, [&](const TScreen& Screen) {
      text.clear();
      AppendScreenText(text, Screen);
      Write(text);
      return true;
    });
  };
  try {
    if (recordToOutput) {
      produceScreens([&Out](std::string_view Piece) {
        Out.write(Piece.data(), static_cast<std::streamsize>(Piece.size()));
      });
    } else if (!record.empty()) {
      FileIO::SaveFileAtomically(record, produceScreens);
    } else if (!Arguments.Expect.empty()) {
      const std::string expected = FileIO::LoadFile(Arguments.Expect);
      TScreenComparison comparison(Arguments.Expect, expected);
      bool same = true;
      PlayKeys(start, Arguments.Keys, charset,
               [&](const TScreen& Screen) { return same = comparison.Compare(Screen); });
      if (!same || !comparison.Finish()) {
        read.Diagnostics.push_back(comparison.Difference());
        status = kProblems;
      }
    }
  } catch (const FileIO::EFileError& error) {
    const std::string& screensFile = record.empty() ? Arguments.Expect : record;
    read.Diagnostics.push_back(ErrorLine(screensFile, 0, error.what()));
    status = kCannotRun;
  }
  printDiagnostics();
  if (!Out.flush()) return kCannotRun;
  return status;
}

}  // namespace Cli
