// quintrel-cli check FILE...: each menu file's problems, as the editor lists them.

#include <memory>

#include "cli/command.h"
#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/read_menu_file.h"

namespace Cli {

namespace {

class TCheckCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "check"; }
  std::vector<TOptionSpec> Options() const override { return {}; }
  std::vector<std::string> Synopsis() const override { return {"FILE..."}; }
  std::string Description() const override {
    return "reads each menu file as the editor's Import does and lists its problems\n"
           "as the editor does: what Export refuses (caption bytes the file's display\n"
           "cannot show included), the faults the simulated device finds in the\n"
           "tables, rows Import skips, and rows whose caption is not CAPTION_LENGTH\n"
           "bytes, as FILE:LINE: error: MESSAGE; captions Export cuts and kind bytes\n"
           "that disagree with the row's style (Import keeps the style) as\n"
           "FILE:LINE: warning: MESSAGE. LINE is the item's row; without one, the\n"
           "message names the menu as a whole (FILE: error: MESSAGE).\n";
  }

  void Read(const TCommandLine& Line) override {
    files_ = Line.Operands;
    if (files_.empty()) throw EUsageError("check needs at least one file");
  }

  // The problems of every file on Out, unreadable files on Err.
  int Run(std::ostream& Out, std::ostream& Err) const override {
    int status = kClean;
    for (const std::string& file : files_) {
      TReadFile read;
      ReadFile(file, read);
      if (!read.Readable) {
        PrintLines(read.Diagnostics, Err);
        status = kCannotRun;
        continue;
      }
      AddRowNotes(file, read, false);
      AddProblems(file, read);
      PrintLines(read.Diagnostics, Out);
      // Warnings are told, but only what the firmware cannot use fails the check.
      if (read.Errors > 0 && status == kClean) status = kProblems;
    }
    return status;
  }

 private:
  std::vector<std::string> files_;
};

}  // namespace

std::unique_ptr<TCommand> NewCheckCommand() { return std::make_unique<TCheckCommand>(); }

}  // namespace Cli
