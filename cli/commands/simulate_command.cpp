// quintrel-cli simulate FILE: a menu file's display on the simulated device after a few keys.

#include <functional>
#include <memory>
#include <optional>

#include "cli/command.h"
#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/option_values.h"
#include "cli/output_file.h"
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
    if (device.Saved()) heading += " SaveMenuValues";
    if (!Each({std::move(heading), ShownLines(device, Charset)})) return;
  }
}

class TSimulateCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "simulate"; }
  std::vector<TOptionSpec> Options() const override {
    return {{"--rows", true}, {"--keys", true}, {"--expect", true}, {"--record", true}};
  }
  std::vector<std::string> Synopsis() const override {
    return {"FILE [--rows " + RowSpellings() + "] [--keys " + DeviceKeySpellings() + ",...]",
            "[--expect SCREENS | --record SCREENS]"};
  }
  std::string Description() const override {
    return "shows FILE's menu on the simulated device's display (the size FILE names,\n"
           "else 4 rows; --rows overrides the rows) after the keys, in order, and\n"
           "prints one line per display row, in UTF-8 as the display's character\n"
           "set shows it (a code it shows no known character for as \\xNN). What\n"
           "check reports goes to standard error; tables too large for a compiler\n"
           "are not shown. --record writes the display after each key to SCREENS (as\n"
           "convert writes OUT; - for standard output, after the display); --expect\n"
           "compares each with SCREENS and reports the first difference as\n"
           "SCREENS:LINE: error: MESSAGE.\n";
  }

  void Read(const TCommandLine& Line) override {
    for (const TOption& option : Line.Options) {
      if (option.Name == "--rows") {
        displayRows_ = RowsOf(option);
      } else if (option.Name == "--keys") {
        keys_ = DeviceKeysOf(option);
      } else if (option.Name == "--expect") {
        expect_ = NameOf(option, "file name");
      } else {
        record_ = NameOf(option, "file name");
      }
    }
    if (Line.Operands.size() != 1) throw EUsageError("simulate takes one file");
    file_ = Line.Operands.front();
    if (!expect_.empty() && !record_.empty()) {
      throw EUsageError("--expect and --record do not go together");
    }
  }

  // The display, one line per row, on Out; the file's problems and the tables' faults on Err.
  // Exit status as check's: 0 clean, 1 problems (the display is printed all the same when
  // there is a menu to show), 2 a file that cannot be read.
  int Run(std::ostream& Out, std::ostream& Err) const override;

 private:
  std::string file_;
  std::optional<int> displayRows_;         // --rows, over the file's display
  std::vector<MenuSim::TDeviceKey> keys_;  // in order
  std::string expect_;                     // SCREENS to compare with, or empty
  std::string record_;                     // SCREENS to write, or empty
};

int TSimulateCommand::Run(std::ostream& Out, std::ostream& Err) const {
  const bool recordToOutput = IsStandardOutput(record_);
  if (!record_.empty() && !recordToOutput && FileIO::SameFile(record_, file_)) {
    PrintLines({ErrorLine(record_, 0, WritesOverInputReason(file_))}, Err);
    return kCannotRun;
  }
  TReadFile read;
  ReadFile(file_, read);
  const auto printDiagnostics = [&] { PrintLines(read.Diagnostics, Err); };
  if (!read.Readable) {
    printDiagnostics();
    return kCannotRun;
  }
  if (read.Document.Tree.Root() == nullptr) {  // the file holds no menu to show
    printDiagnostics();
    return kProblems;
  }
  AddRowNotes(file_, read, false);
  // The device's faults are among the problems whenever the tables are sound enough to have
  // any that Export's check does not already name.
  AddProblems(file_, read);

  // The device reads the bytes Export would write, nothing of the tree; tables too large for
  // any compiler are not made at all, and there is no display to show.
  const MenuFile::TTableImage image(read.Document);
  if (!Document::TablesFit(image)) {
    printDiagnostics();
    return kProblems;
  }
  const Model::TCharset charset = read.Document.Options.Charset;
  MenuSim::TMenuDevice start(Document::TablesOf(image));
  Document::SizeDevice(start, read.Document.Options, displayRows_.value_or(0));
  // The display after the last key first; the displays on the way, when asked for, are made
  // again one by one as the keys are played once more.
  {
    MenuSim::TMenuDevice device(start);
    for (const MenuSim::TDeviceKey key : keys_) device.Press(key);
    for (const std::string& line : ShownLines(device, charset)) Out << line << '\n';
  }

  int status = read.Errors == 0 ? kClean : kProblems;
  const auto produceScreens = [&](const FileIO::TPieceWriter& Write) {
    std::string text;
    PlayKeys(start, keys_, charset, [&](const TScreen& Screen) {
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
    } else if (!record_.empty()) {
      FileIO::SaveFileAtomically(record_, produceScreens);
    } else if (!expect_.empty()) {
      const std::string expected = FileIO::LoadFile(expect_);
      TScreenComparison comparison(expect_, expected);
      bool same = true;
      PlayKeys(start, keys_, charset,
               [&](const TScreen& Screen) { return same = comparison.Compare(Screen); });
      if (!same || !comparison.Finish()) {
        read.Diagnostics.push_back(comparison.Difference());
        status = kProblems;
      }
    }
  } catch (const FileIO::EFileError& error) {
    const std::string& screensFile = record_.empty() ? expect_ : record_;
    read.Diagnostics.push_back(ErrorLine(screensFile, 0, error.what()));
    status = kCannotRun;
  }
  printDiagnostics();
  if (!Out.flush()) return kCannotRun;
  return status;
}

}  // namespace

std::unique_ptr<TCommand> NewSimulateCommand() { return std::make_unique<TSimulateCommand>(); }

}  // namespace Cli
