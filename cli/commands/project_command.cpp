// quintrel-cli project IN -o DIR: a menu file's firmware project.

#include <filesystem>
#include <memory>
#include <optional>

#include "cli/command.h"
#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/option_values.h"
#include "cli/read_menu_file.h"
#include "fileio/file_error.h"
#include "fileio/full_path.h"
#include "project/project_writer.h"
#include "strtools/escaped_text.h"

namespace Cli {

namespace {

// The folder's own name, also for "." or a path ending in a separator: the last part of its
// full path made lexically normal (links are not followed).
std::string FolderName(const std::string& Folder) {
  // The name is taken as UTF-8 on the way in and given back as UTF-8, so it does not depend on the
  // platform's narrow encoding.
  std::filesystem::path path = std::filesystem::u8path(FileIO::FullPath(Folder)).lexically_normal();
  // A normal form that ends in a separator has an empty last part: "/work/menu/." becomes
  // "/work/menu/", its parent path is "/work/menu" and the result is "menu". A root folder has no
  // name to give, and the result is empty.
  if (!path.has_filename()) path = path.parent_path();
  return path.filename().u8string();
}

// Read stores the options, and Run lays them over the ones the input file carries, then has the
// project's files made and written. An unset optional leaves the file's own choice in force.
class TProjectCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "project"; }
  std::vector<TOptionSpec> Options() const override {
    return {{"--target", true}, {"--keys", true}, {"--display", true}, {"-o", true}};
  }
  std::vector<std::string> Synopsis() const override {
    return {"IN -o DIR [--target " + TargetSpellings() + "]",
            "[--keys " + KeysInputSpellings() + "]", "[--display COLSxROWS]"};
  }
  std::string Description() const override {
    return "writes a firmware project for IN's menu into the folder DIR: the header, the\n"
           "engine, the HD44780 driver, the input routine and their wiring, for IN's\n"
           "target, keys and display or those the options name (a 16x2 display when\n"
           "none is named). arduino writes a sketch folder (DIR/DIR.ino), the others\n"
           "a Makefile. menu_user.c, for your own code, is written only when missing;\n"
           "a generated file you edited since is not replaced, and then nothing is\n"
           "written (exit status 1, naming it). A menu with an error that check\n"
           "reports is not written.\n";
  }

  void Read(const TCommandLine& Line) override {
    for (const TOption& option : Line.Options) {
      if (option.Name == "--target") {
        target_ = TargetOf(option);
      } else if (option.Name == "--keys") {
        keysInput_ = KeysInputOf(option);
      } else if (option.Name == "--display") {
        display_ = DisplayOf(option);
      } else {
        // The last branch stands for -o alone; any other option added to Options() must be tested
        // before it.
        folder_ = NameOf(option, "folder name");
      }
    }
    if (Line.Operands.size() != 1) throw EUsageError("project takes one input file");
    file_ = Line.Operands.front();
    // An empty folder_ is what tells that -o was missing, so no separate flag is kept.
    if (folder_.empty()) throw EUsageError("project needs -o DIR");
  }

  // Writes the firmware project for IN (its options, with --target, --keys and --display over
  // them) into DIR; names what it wrote on Out, problems on Err.
  int Run(std::ostream& Out, std::ostream& Err) const override;

 private:
  std::string file_;
  std::string folder_;  // DIR
  std::optional<Model::TTarget> target_;
  std::optional<Model::TKeys> keysInput_;
  std::optional<Model::TDisplaySize> display_;
};

int TProjectCommand::Run(std::ostream& Out, std::ostream& Err) const {
  TReadFile read;
  ReadFile(file_, read);
  // Captures by reference, so each call prints the diagnostics as they stand at that moment, those
  // added after this line included.
  const auto printDiagnostics = [&] { PrintLines(read.Diagnostics, Err); };
  if (!read.Readable) {
    printDiagnostics();
    return kCannotRun;
  }
  // A file can be readable and still hold no menu. The row notes and checks run only when there is
  // a tree, and the test below turns a missing one into kProblems with whatever the reading
  // reported.
  if (read.Document.Tree.Root() != nullptr) {
    AddRowNotes(file_, read, true);
    AddProblems(file_, read);
  }
  if (read.Document.Tree.Root() == nullptr || read.Errors > 0) {
    printDiagnostics();
    return kProblems;
  }
  // A copy takes the overrides, so read.Document keeps the options the file came with.
  Model::TMenuOptions options = read.Document.Options;
  // The target goes first because WithTarget returns a whole new set of options; --keys and
  // --display, set after it, win over whatever it chose.
  if (target_) options = Model::WithTarget(options, *target_);
  if (keysInput_) options.Keys = *keysInput_;
  if (display_) options.Display = *display_;
  try {
    // Every file's content is ready in memory before WriteProject is given the folder's path; this
    // step gets only the folder's name.
    const std::vector<Project::TProjectFile> files =
        Project::ProjectFiles(read.Document.Tree, options, FolderName(folder_));
    const Project::TWriteReport report = Project::WriteProject(folder_, files);
    // Warnings are printed only once the project is written. When one of the calls above throws,
    // the handler prints the exception's message alone.
    printDiagnostics();  // the warnings
    for (const std::string& name : report.Written) Out << "wrote " << name << '\n';
    for (const std::string& name : report.Kept) Out << "kept " << name << " (yours)\n";
    return kClean;
  } catch (const Project::EProjectError& error) {
    // A project that cannot be made and files edited by hand both end with kProblems; only a
    // failing file operation ends with kCannotRun.
    PrintLines({ErrorLine(folder_, 0, error.what())}, Err);
    return kProblems;
  } catch (const Project::EEditedFiles& error) {
    PrintLines({ErrorLine(folder_, 0, error.what())}, Err);
    return kProblems;
  } catch (const FileIO::EFileError& error) {
    // This message is printed without the folder in front and does not pass through PrintLines, so
    // its control characters are escaped here.
    Err << StrTools::EscapeControlCharacters(error.what()) << '\n';
    return kCannotRun;
  }
}

}  // namespace

std::unique_ptr<TCommand> NewProjectCommand() { return std::make_unique<TProjectCommand>(); }

}  // namespace Cli
