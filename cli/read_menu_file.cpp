/*
 * Reads one menu file into a TReadFile and collects there what the commands report about it.
 * ReadFile comes first: it fills the document, the row notes and the map from nodes to lines,
 * which AddRowNotes, AddProblems and ChangeCharset then use to place their messages. Notes and map
 * point at nodes of the document's tree, so they are of use only while those nodes live. Errors
 * grows through AddError alone, in step with the error lines, and the commands take their status
 * from it.
 */
#include "cli/read_menu_file.h"

#include "cli/diagnostics.h"
#include "document/document_problems.h"
#include "document/menu_import.h"
#include "menufile/menu_file_error.h"
#include "model/charset_change.h"
#include "model/item_label.h"
#include "model/menu_id.h"

namespace Cli {

namespace {

// Node as every message names it: its caption as the document's display shows it, and its
// MenuID.
std::string LabelOf(const TReadFile& Result, const Model::TMenuTreeNode& Node) {
  // Made from the document as it is at the time of the call: after ChangeCharset has been applied,
  // the caption is shown through the new character set.
  return Model::ItemLabel(Node, Model::MenuIdOf(Result.Document.Tree, Node),
                          Result.Document.Options.Charset);
}

void AddError(TReadFile& Result, const std::string& File, int Line, const std::string& Message) {
  Result.Diagnostics.push_back(ErrorLine(File, Line, Message));
  ++Result.Errors;
}

}  // namespace

void ReadFile(const std::string& File, TReadFile& Result) {
  try {
    MenuFile::TParsedMenu parsed =
        Document::ReadMenuFile(File, Result.Document.Options.CaptionWidth, true);
    // Set only once the reader has returned, so a file that cannot be opened or holds no menu
    // leaves it false.
    Result.Readable = true;
    Document::TakeParsedMenu(parsed, Result.Document);
    Result.RowLines.reserve(parsed.Rows.size());
    // Keyed by the node's address, so the lookups work only if the tree in the document holds the
    // very nodes the reader made.
    for (const MenuFile::TRowSource& row : parsed.Rows) Result.RowLines[row.Node] = row.Line;
    Result.Notes = std::move(parsed.Notes);
    // A skipped row is an error, yet the rest of the menu stays in the document and is checked as
    // well.
    for (const MenuFile::TSkippedRow& row : parsed.Skipped) {
      AddError(Result, File, row.Line, "row skipped: " + row.Reason);
    }
  } catch (const MenuFile::ENoMenuError& error) {
    // Nothing to check, convert or show: as unreadable as a file that cannot be opened.
    Result.Diagnostics.push_back(ErrorLine(File, 0, error.what()));
  } catch (const MenuFile::EMenuFileError& error) {
    // A line the reader refuses: a problem of the file, told with its line.
    Result.Readable = true;
    // A message ending in "\nLine 12 of the file." sets line to 12, and the diagnostic starts with
    // "File:12:" instead of carrying the note.
    int line = 0;
    const std::string message = WithoutLineNote(error.what(), line);
    AddError(Result, File, line, message);
    Result.Document.Tree.Clear();  // what was read is no menu to check
  } catch (const FileIO::EFileError& error) {
    Result.Diagnostics.push_back(ErrorLine(File, 0, error.what()));
  }
}

void AddRowNotes(const std::string& File, TReadFile& Result, bool RowsWrittenAfresh) {
  for (const MenuFile::TRowNote& note : Result.Notes) {
    const std::string text = LabelOf(Result, *note.Node) + ": " + note.Text + ".";
    if (note.Kind == MenuFile::TRowNote::CaptionWidth && !RowsWrittenAfresh) {
      AddError(Result, File, note.Line, text);
    } else {
      Result.Diagnostics.push_back(WarningLine(File, note.Line, text));
    }
  }
}

void AddProblems(const std::string& File, TReadFile& Result) {
  // The refused line is already counted as an error, so callers need no test of their own before
  // this call.
  if (Result.Document.Tree.Root() == nullptr) return;
  for (const Document::TProblem& problem : Document::ListProblems(Result.Document)) {
    const auto found = Result.RowLines.find(problem.Node);
    // A node without a known row gets 0, which makes the message name the file alone.
    const int line = found == Result.RowLines.end() ? 0 : found->second;
    if (problem.Severity == Document::TSeverity::Error) {
      AddError(Result, File, line, problem.Text);
    } else {
      Result.Diagnostics.push_back(WarningLine(File, line, problem.Text));
    }
  }
}

void ChangeCharset(const std::string& File, TReadFile& Result, Model::TCharset To,
                   Model::TLookAlikeChoice Choice) {
  if (Result.Document.Tree.Root() == nullptr) return;
  // The whole change is planned before a caption is touched, so every obstacle can be told and no
  // document is left half re-encoded.
  const Model::TCharsetChange change =
      Model::PlanCharsetChange(Result.Document.Tree, Result.Document.Options.Charset, To);
  const auto lineOf = [&](const Model::TMenuTreeNode* Node) {
    const auto line = Result.RowLines.find(Node);
    return line == Result.RowLines.end() ? 0 : line->second;
  };
  // Characters that cannot be written at all are errors whatever Choice says.
  for (const Model::TCaptionShortfall& shortfall : change.Shortfalls) {
    AddError(Result, File, lineOf(shortfall.Node),
             Model::ShortfallText(shortfall, change.From, change.To));
  }
  // Each look-alike on a line of its own, named as the window's question names it: an error
  // unless the user allowed look-alikes.
  const bool substitute = Choice == Model::TLookAlikeChoice::Substitute;
  for (const Model::TCaptionLookAlikes& caption : change.LookAlikes) {
    // The captions are still in the old encoding here, so they are named through change.From.
    const std::string name = Model::CaptionName(*caption.Node, caption.MenuId, change.From) + ": ";
    for (const Model::TLookAlike& lookAlike : caption.LookAlikes) {
      const std::string text = name + Model::LookAlikeText(lookAlike) + ", a look-alike";
      if (substitute) {
        Result.Diagnostics.push_back(WarningLine(File, lineOf(caption.Node), text));
      } else {
        AddError(Result, File, lineOf(caption.Node), text + ", needs --substitute");
      }
    }
  }
  // Comes last because the messages above describe the captions as they were.
  if (change.Allowed(Choice)) Model::ApplyCharsetChange(Result.Document, change, Choice);
}

}  // namespace Cli
