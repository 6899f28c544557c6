// quintrel-cli convert IN -o OUT: a menu file written again in another dialect, caption width,
// character set or display size.

#include <memory>
#include <optional>

#include "cli/command.h"
#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/option_values.h"
#include "cli/output_file.h"
#include "cli/read_menu_file.h"
#include "fileio/atomic_save.h"
#include "fileio/file_error.h"
#include "fileio/same_file.h"
#include "menufile/menu_writer.h"

namespace Cli {

namespace {

// Read turns the command line into the fields and Run, which is const, works from them alone. An
// empty optional means the option was not given, and Run then leaves that setting as the input
// file has it.
class TConvertCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "convert"; }
  std::vector<TOptionSpec> Options() const override {
    // The second member tells whether a value follows the option: --substitute stands alone, and
    // Read takes no value from it.
    return {{"--dialect", true},     {"--width", true},   {"--charset", true},
            {"--substitute", false}, {"--display", true}, {"-o", true}};
  }
  std::vector<std::string> Synopsis() const override {
    return {"[--dialect " + DialectSpellings() + "] [--width N] IN -o OUT",
            "[--charset " + CharsetSpellings() + "] [--display COLSxROWS]", "[--substitute]"};
  }
  std::string Description() const override {
    return "reads IN and writes it in the chosen dialect (by default the one IN has) and\n"
           "caption width, replacing OUT only with the complete file (the file a link\n"
           "leads to; a device or a pipe is written as it stands, never replaced);\n"
           "-o - or /dev/stdout writes to standard output. --charset writes the\n"
           "captions with the codes of another display character set, keeping their\n"
           "text exactly; a character the set shows only as a look-alike (ß as β, °\n"
           "as A00's ﾟ, a no-break space as a space) is an error unless --substitute\n"
           "allows it, which names each look-alike written on standard error.\n"
           "--display sets the size of the display the menu is made for (16x2,\n"
           "20x4 ...). A menu with an error that check reports, or a caption the new\n"
           "character set cannot write, is not written, and its problems are printed\n"
           "as check prints them; the warnings (such as each caption the width cuts)\n"
           "go to standard error.\n";
  }

  // Stops with EUsageError before any file is opened. An option given twice keeps its last value,
  // since each one simply overwrites its field.
  void Read(const TCommandLine& Line) override {
    bool outputGiven = false;
    for (const TOption& option : Line.Options) {
      if (option.Name == "--dialect") {
        dialect_ = DialectOf(option);
      } else if (option.Name == "--width") {
        captionWidth_ = IntegerOf(option);
      } else if (option.Name == "--charset") {
        charset_ = CharsetOf(option);
      } else if (option.Name == "--substitute") {
        substitute_ = true;
      } else if (option.Name == "--display") {
        display_ = DisplayOf(option);
      } else {
        // Only -o reaches this branch, as the one name in Options() not tested above. An option
        // added there needs its own test before this one, or its value would become the output
        // name.
        output_ = option.Value;
        outputGiven = true;
      }
    }
    if (Line.Operands.size() != 1) throw EUsageError("convert takes one input file");
    input_ = Line.Operands.front();
    if (!outputGiven) throw EUsageError("convert needs -o OUT (- for standard output)");
    // Tested after the loop, so --substitute may stand before or after --charset.
    if (substitute_ && !charset_) throw EUsageError("--substitute goes with --charset");
  }

  // The converted file to OUT (Out when IsStandardOutput), problems on Out, or on Err when
  // Out carries the file.
  int Run(std::ostream& Out, std::ostream& Err) const override;

 private:
  std::string input_;
  std::string output_;  // "-" for standard output
  // Dialect, width, character set and display each stay unset unless their option was given.
  std::optional<Model::TMenuDialect> dialect_;
  std::optional<int32_t> captionWidth_;
  std::optional<Model::TCharset> charset_;
  bool substitute_ = false;  // look-alikes allowed, with charset_
  std::optional<Model::TDisplaySize> display_;
};

int TConvertCommand::Run(std::ostream& Out, std::ostream& Err) const {
  const bool toStandardOutput = IsStandardOutput(output_);
  // When the converted menu itself goes to standard output, problems move to Err so that they
  // never mix with it.
  std::ostream& problemsTo = toStandardOutput ? Err : Out;
  // Comes before the input is read, so a refused run has neither loaded nor written anything.
  if (!toStandardOutput && FileIO::SameFile(output_, input_)) {
    PrintLines({ErrorLine(output_, 0, WritesOverInputReason(input_))}, Err);
    return kCannotRun;
  }
  TReadFile read;
  ReadFile(input_, read);
  if (!read.Readable) {
    PrintLines(read.Diagnostics, Err);
    return kCannotRun;
  }
  // The new settings go into the document before AddProblems runs, so the problems found are those
  // of the menu about to be written: with --width 10, captions are judged against 10, not against
  // the width the input had.
  if (dialect_) read.Document.SetDialect(*dialect_);
  if (captionWidth_) read.Document.Options.CaptionWidth = *captionWidth_;
  if (display_) read.Document.Options.Display = *display_;
  if (charset_) {
    ChangeCharset(
        input_, read, *charset_,
        substitute_ ? Model::TLookAlikeChoice::Substitute : Model::TLookAlikeChoice::Refuse);
  }
  // The rows are written afresh: what the input's rows said wrongly is told, not kept.
  AddRowNotes(input_, read, true);
  AddProblems(input_, read);
  // Returns before the text is built, so an existing OUT stays as it was; with -o - nothing but
  // the diagnostics is printed, and those on Err.
  if (read.Errors > 0) {
    PrintLines(read.Diagnostics, problemsTo);
    return kProblems;
  }
  // Warnings (captions the width cuts) go to standard error, whatever carries the file.
  PrintLines(read.Diagnostics, Err);
  const std::string text = MenuFile::BuildMenuText(read.Document);
  if (toStandardOutput) {
    Out << text;
    // Buffered output may fail only once it is flushed, as on a full disk, so the status depends
    // on the stream's state after the flush and not on the insertion alone.
    return Out.flush() ? kClean : kCannotRun;
  }
  try {
    FileIO::SaveFileAtomically(output_, text);
  } catch (const FileIO::EFileError& error) {
    // The menu was fine and only the writing failed, so the message names OUT and the status is
    // kCannotRun, not kProblems.
    PrintLines({ErrorLine(output_, 0, error.what())}, Err);
    return kCannotRun;
  }
  return kClean;
}

}  // namespace

// The class sits in an unnamed namespace, so other source files can make the command only through
// this function.
std::unique_ptr<TCommand> NewConvertCommand() { return std::make_unique<TConvertCommand>(); }

}  // namespace Cli
