// quintrel-cli check FILE...: each menu file's problems, as the editor lists them. With
// --since OLD, also what a device that ran OLD's firmware makes of the values it kept once it
// runs each FILE's: read from the same bytes, or ignored for a new layout number.

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "cli/command.h"
#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/read_menu_file.h"
#include "menufile/table_image.h"
#include "menufile/value_table.h"
#include "model/item_label.h"
#include "model/item_value.h"
#include "model/shown_text.h"

namespace Cli {

namespace {

// A kept item as the image holds it, with what a message needs to name it.
struct TKeptItem {
  std::string Name;  // MenuFile::KeptItemName: what finds it again in another file
  MenuFile::TValueRecord::TKind Kind;
  int32_t Minimum, Maximum, Decimals;
  int ImageByte;  // where its bytes start in the image, the layout number at 0
  std::string Label;
  int Line;
  std::vector<std::string> Choices;  // a choice's captions as the display shows them
};

// A file's kept layout: its items in the image's order and its layout number; no items and
// number 0 when the file keeps nothing.
struct TKeptLayout {
  std::vector<TKeptItem> Items;
  unsigned Number = 0;
};

TKeptLayout KeptLayoutOf(const TReadFile& Read) {
  TKeptLayout layout;
  const MenuFile::TTableImage image(Read.Document);
  const MenuFile::TValueTable table(image);
  if (table.ImageBytes() == 0) return layout;
  layout.Number = table.LayoutNumber();
  for (const MenuFile::TValueRecord& record : table.Records()) {
    if (!record.Kept) continue;
    const Model::TMenuTreeNode& node = *record.Row->Node;
    const auto line = Read.RowLines.find(&node);
    TKeptItem item{MenuFile::KeptItemName(record),
                   record.Kind,
                   record.Minimum,
                   record.Maximum,
                   record.Decimals,
                   record.RamOffset - static_cast<int>(MenuFile::kValueEditBytes),
                   Model::ItemLabel(node, record.MenuID, Read.Document.Options.Charset),
                   line == Read.RowLines.end() ? 0 : line->second,
                   {}};
    if (record.Kind == MenuFile::TValueRecord::Choice) {
      for (const std::string& choice : record.Texts) {
        item.Choices.push_back(Model::QuotedCaption(choice, Read.Document.Options.Charset));
      }
    }
    layout.Items.push_back(std::move(item));
  }
  return layout;
}

bool SameShape(const TKeptItem& A, const TKeptItem& B) {
  return A.Kind == B.Kind && A.Minimum == B.Minimum && A.Maximum == B.Maximum &&
         A.Decimals == B.Decimals;
}

bool SameLayout(const TKeptLayout& A, const TKeptLayout& B) {
  if (A.Items.size() != B.Items.size()) return false;
  for (size_t i = 0; i < A.Items.size(); ++i) {
    if (A.Items[i].Name != B.Items[i].Name || !SameShape(A.Items[i], B.Items[i])) return false;
  }
  return true;
}

// What the item's bytes mean: "a number from -20.0 to 50.0", "a choice among 3 captions".
std::string ShapeText(const TKeptItem& Item) {
  switch (Item.Kind) {
    case MenuFile::TValueRecord::Number:
      return "a number from " + Model::NumberText(Item.Minimum, Item.Decimals) + " to " +
             Model::NumberText(Item.Maximum, Item.Decimals);
    case MenuFile::TValueRecord::Choice:
      return "a choice among " + std::to_string(Item.Maximum + 1) + " captions";
    case MenuFile::TValueRecord::Mark:
      break;
  }
  return "a check or radio mark";
}

std::string BytesText(const TKeptItem& Item) {
  const int size = Item.Kind == MenuFile::TValueRecord::Number ? 2 : 1;
  return size == 1 ? "byte " + std::to_string(Item.ImageByte)
                   : "bytes " + std::to_string(Item.ImageByte) + "-" +
                         std::to_string(Item.ImageByte + size - 1);
}

std::string LayoutNumberText(unsigned Number) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", Number & 0xFFFFu);
  return text;
}

std::string ChoicesText(const std::vector<std::string>& Choices) {
  std::string text;
  for (const std::string& choice : Choices) {
    text += (text.empty() ? "\"" : ", \"") + choice + "\"";
  }
  return text;
}

// How a device that kept values under Old's layout takes them under New's.
class TKeptLayoutComparison {
 public:
  TKeptLayoutComparison(const std::string& OldFile, const TKeptLayout& Old,
                        const std::string& NewFile, const TKeptLayout& New)
      : oldFile_(OldFile), old_(Old), newFile_(NewFile), new_(New) {}

  // The lines that tell it, and whether the device would read a value from bytes that held
  // something else (errors, counted in Errors).
  std::vector<std::string> Lines(int& Errors) const {
    std::vector<std::string> lines;
    if (old_.Items.empty() && new_.Items.empty()) {
      lines.push_back(Note(newFile_, "neither " + oldFile_ + " nor this file keeps a value"));
      return lines;
    }
    if (old_.Items.empty()) {
      lines.push_back(Note(newFile_, "the kept layout is new, layout number " +
                                         LayoutNumberText(new_.Number) + ", " + oldFile_ +
                                         " keeps nothing: a device updated from it starts "
                                         "each kept value at its default"));
      return lines;
    }
    const bool sameNumber = !new_.Items.empty() && old_.Number == new_.Number;
    if (SameLayout(old_, new_)) {
      lines.push_back(Note(newFile_, "the kept layout is " + oldFile_ + "'s, layout number " +
                                         LayoutNumberText(new_.Number) +
                                         ": a device updated from it reads the values it kept"));
      AddChoicesReadByPlace(lines);
      return lines;
    }
    // The layout changed: a device ignores the old image unless the number stayed.
    const auto tell = [&](const std::string& File, int Line, const std::string& Message) {
      if (sameNumber) {
        lines.push_back(ErrorLine(File, Line, Message));
        ++Errors;
      } else {
        lines.push_back(WarningLine(File, Line, Message));
      }
    };
    if (new_.Items.empty()) {
      tell(newFile_, 0,
           "this file keeps nothing, " + oldFile_ + " kept " + std::to_string(old_.Items.size()) +
               " items under layout number " + LayoutNumberText(old_.Number) +
               ": a device updated from it no longer reads them");
      return lines;
    }
    if (sameNumber) {
      tell(newFile_, 0,
           "the kept layout changed but its number " + LayoutNumberText(new_.Number) + " is " +
               oldFile_ +
               "'s: a device updated from it would read these kept values "
               "from bytes that held others");
    } else {
      tell(newFile_, 0,
           "the kept layout changed, its number from " + LayoutNumberText(old_.Number) + " in " +
               oldFile_ + " to " + LayoutNumberText(new_.Number) +
               ": a device updated from it ignores the values it kept and starts each at its "
               "default");
    }
    AddItemChanges(tell);
    return lines;
  }

 private:
  static std::string Note(const std::string& File, const std::string& Message) {
    return File + ": note: " + Message;
  }

  // Each old item's index by its name, the same name's occurrences in order.
  template <typename TTell>
  void AddItemChanges(const TTell& Tell) const {
    std::map<std::string, std::vector<size_t>> oldByName;
    for (size_t i = old_.Items.size(); i-- > 0;) oldByName[old_.Items[i].Name].push_back(i);
    std::vector<bool> oldMatched(old_.Items.size(), false);
    for (const TKeptItem& item : new_.Items) {
      std::vector<size_t>& candidates = oldByName[item.Name];
      if (candidates.empty()) {
        Tell(
            newFile_, item.Line,
            item.Label + ": kept in " + BytesText(item) + " of the image, not kept in " + oldFile_);
        continue;
      }
      const TKeptItem& was = old_.Items[candidates.back()];
      oldMatched[candidates.back()] = true;
      candidates.pop_back();
      if (!SameShape(was, item)) {
        Tell(newFile_, item.Line,
             item.Label + ": kept as " + ShapeText(item) + ", " + ShapeText(was) + " in " +
                 oldFile_);
      }
      if (was.ImageByte != item.ImageByte) {
        Tell(newFile_, item.Line,
             item.Label + ": kept in " + BytesText(item) + " of the image, " + BytesText(was) +
                 " in " + oldFile_);
      }
    }
    for (size_t i = 0; i < old_.Items.size(); ++i) {
      if (oldMatched[i]) continue;
      const TKeptItem& was = old_.Items[i];
      Tell(oldFile_, was.Line,
           was.Label + ": kept in " + BytesText(was) + " of the image, not kept in " + newFile_);
    }
  }

  // A choice is kept as its caption's place: captions in another order, under the same
  // layout, show a kept choice as another caption.
  void AddChoicesReadByPlace(std::vector<std::string>& Lines) const {
    for (size_t i = 0; i < new_.Items.size(); ++i) {
      const TKeptItem& item = new_.Items[i];
      const TKeptItem& was = old_.Items[i];
      if (item.Kind != MenuFile::TValueRecord::Choice || item.Choices == was.Choices) continue;
      Lines.push_back(WarningLine(
          newFile_, item.Line,
          item.Label + ": a kept choice is read by its place: " + ChoicesText(was.Choices) +
              " in " + oldFile_ + " are now " + ChoicesText(item.Choices)));
    }
  }

  const std::string& oldFile_;
  const TKeptLayout& old_;
  const std::string& newFile_;
  const TKeptLayout& new_;
};

class TCheckCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "check"; }
  std::vector<TOptionSpec> Options() const override { return {{"--since", true}}; }
  std::vector<std::string> Synopsis() const override { return {"FILE...", "--since OLD FILE..."}; }
  std::string Description() const override {
    return "reads each menu file as the editor's Import does and lists its problems\n"
           "as the editor does: what Export refuses (caption bytes the file's display\n"
           "cannot show included), the faults the simulated device finds in the\n"
           "tables, rows Import skips, and rows whose caption is not CAPTION_LENGTH\n"
           "bytes, as FILE:LINE: error: MESSAGE; captions Export cuts and kind bytes\n"
           "that disagree with the row's style (Import keeps the style) as\n"
           "FILE:LINE: warning: MESSAGE. LINE is the item's row; without one, the\n"
           "message names the menu as a whole (FILE: error: MESSAGE).\n"
           "--since OLD also compares each file's kept values with OLD's, for a device\n"
           "updated from OLD's firmware: FILE: note: when the layout number and layout\n"
           "are OLD's (the device reads the values it kept), with a warning for a kept\n"
           "choice whose captions changed places; a warning when the layout number\n"
           "changed (the device starts each kept value at its default), with each kept\n"
           "item that moved, changed kind, range or decimals, or is kept in one file\n"
           "only; the same as errors, status 1, when the layout changed but its number\n"
           "did not (the device would read values from bytes that held others). An\n"
           "OLD that cannot be read ends the check with status 2.\n";
  }

  void Read(const TCommandLine& Line) override {
    for (const TOption& option : Line.Options) {
      if (option.Name == "--since") since_ = option.Value;
    }
    files_ = Line.Operands;
    if (files_.empty()) throw EUsageError("check needs at least one file");
  }

  // The problems of every file on Out, unreadable files on Err.
  int Run(std::ostream& Out, std::ostream& Err) const override {
    std::optional<TKeptLayout> since;
    if (since_) {
      TReadFile old;
      ReadFile(*since_, old);
      if (!old.Readable || old.Document.Tree.Root() == nullptr) {
        PrintLines(old.Diagnostics, Err);
        return kCannotRun;
      }
      since = KeptLayoutOf(old);
    }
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
      if (since && read.Document.Tree.Root() != nullptr) {
        const TKeptLayout layout = KeptLayoutOf(read);
        const std::vector<std::string> lines =
            TKeptLayoutComparison(*since_, *since, file, layout).Lines(read.Errors);
        read.Diagnostics.insert(read.Diagnostics.end(), lines.begin(), lines.end());
      }
      PrintLines(read.Diagnostics, Out);
      // Warnings are told, but only what the firmware cannot use fails the check.
      if (read.Errors > 0 && status == kClean) status = kProblems;
    }
    return status;
  }

 private:
  std::optional<std::string> since_;
  std::vector<std::string> files_;
};

}  // namespace

std::unique_ptr<TCommand> NewCheckCommand() { return std::make_unique<TCheckCommand>(); }

}  // namespace Cli
