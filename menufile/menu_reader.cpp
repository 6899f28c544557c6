#include "menufile/menu_reader.h"

#include <cstring>
#include <optional>

#include "menufile/caption_escape.h"
#include "menufile/export_check.h"
#include "menufile/line_splitter.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_format.h"
#include "menufile/pre_order_index.h"
#include "menufile/row_kind.h"
#include "menufile/table_image.h"
#include "menufile/value_lines.h"
#include "menufile/value_reader.h"
#include "model/menu_styles.h"
#include "model/read_bounds.h"
#include "model/tree_depth.h"
#include "strtools/strict_int.h"
#include "strtools/text_view.h"

namespace MenuFile {

namespace {

using namespace StrTools::View;

std::string LineNote(int Line) { return "\nLine " + std::to_string(Line) + " of the file."; }

// What every kind constant's name begins with.
constexpr std::string_view kKindPrefix = "MENU_";

int32_t ToInteger(std::string_view Text) { return StrTools::StrToInt(std::string(Text)); }

// True when Text stands in Line at At.
bool HoldsAt(std::string_view Line, size_t At, std::string_view Text) {
  return At <= Line.size() && Line.size() - At >= Text.size() &&
         std::memcmp(Line.data() + At, Text.data(), Text.size()) == 0;
}

// The decimal digits at Line[At], At moved past them; false for none, or for more than nine,
// which might not fit.
bool ReadDigits(std::string_view Line, size_t& At, int32_t& Value) {
  constexpr size_t kMostDigits = 9;
  const size_t first = At;
  uint32_t value = 0;
  while (At < Line.size() && static_cast<unsigned char>(Line[At] - '0') < 10) {
    value = value * 10 + static_cast<uint32_t>(Line[At++] - '0');
  }
  Value = static_cast<int32_t>(value);
  return At > first && At - first <= kMostDigits;
}

// A row as the writer writes it, "/*MENU  ST:<style>, PD:<parent>," and on to a "*/", read
// in one pass. It gives the values the search for the header and its fields gives; any
// other line, and any other spelling, is left to that search (false). QuoteFrom receives
// how far the line is known to hold no double quote.
bool ReadWrittenHeader(std::string_view Line, int32_t& Style, int32_t& Parent, size_t& QuoteFrom) {
  static constexpr std::string_view kHead = "/*MENU  ST:";
  static_assert(kHead.substr(0, kRowHeaderStart.size()) == kRowHeaderStart &&
                    kHead.substr(kRowHeaderStart.size()) == kRowStyleField,
                "the header as the writer begins it");
  if (!HoldsAt(Line, 0, kHead)) return false;
  size_t at = kHead.size();
  if (!ReadDigits(Line, at, Style) || !HoldsAt(Line, at, kRowParentField)) return false;
  at += kRowParentField.size();
  if (!ReadDigits(Line, at, Parent) || at == Line.size() || Line[at] != ',') return false;
  // The fields lie in the header only when a "*/" closes it after them. When the first "*"
  // after them comes before any double quote and starts the "*/", the caption's quote is
  // looked for after it only.
  QuoteFrom = at;
  const size_t stop = FindAnyOf(Line, at, kCommentEnd[0], '"');
  if (stop != npos && HoldsAt(Line, stop, kCommentEnd)) {
    QuoteFrom = stop + kCommentEnd.size();
    if (HoldsAt(Line, QuoteFrom, " \"")) ++QuoteFrom;  // the writer's blank before the caption
    return true;
  }
  return Line.find(kCommentEnd, at) != std::string_view::npos;
}

// Reads the lines in file order into a tree of its own. The row's parts are taken apart
// afresh on every line: an empty or unclosed span is the empty text, never what the row
// before held.
class TMenuReader {
 public:
  TMenuReader(int32_t CurrentCaptionWidth, bool RecordRows) : recordRows_(RecordRows) {
    result_.Tree = std::make_unique<Model::TMenuTree>();
    rowNodes_.push_back(result_.Tree->AddRootNode());
    rowLevels_.push_back(0);
    result_.CaptionWidth = CurrentCaptionWidth;
  }

  TParsedMenu Read(std::string_view Text) {
    TLineSplitter lines(Text);
    std::string_view line;
    while (lines.Next(line)) {
      try {
        ReadLine(line, lines.LineNumber());
      } catch (const StrTools::EConvertError& error) {
        throw EMenuFileError(error.what() + LineNote(lines.LineNumber()));
      } catch (const Model::EInvalidIndex& error) {
        throw EMenuFileError(error.what() + LineNote(lines.LineNumber()));
      }
    }
    if (recordRows_) AddNotes();
    ApplyValues();
    return std::move(result_);
  }

 private:
  void ReadLine(std::string_view Line, int LineNumber) {
    int32_t style = 0, parent = 0;
    size_t quoteFrom = 0;
    if (ReadWrittenHeader(Line, style, parent, quoteFrom)) {
      result_.HoldsMenu = true;
      AddRow(Line, LineNumber, parent, style, quoteFrom);
      return;
    }
    // Both markers open a comment: a line without one, such as a name's #define, is looked
    // through once.
    const bool comment = Contains(Line, kCommentStart);
    if (comment && Contains(Line, kRowMarker)) {
      result_.HoldsMenu = true;
      ReadRow(Line, LineNumber);
    } else if (comment && Contains(Line, kValueMarker)) {
      result_.HoldsMenu = true;
      ReadValue(Line, LineNumber);
    } else if (comment && Contains(Line, kOptionMarker)) {
      result_.HoldsMenu = true;
      ReadOption(Line, LineNumber);
    } else if (!result_.HoldsMenu && Contains(Line, kMenuTableMarker)) {
      result_.HoldsMenu = true;
    }
  }

  // A value record names its item by MenuID, which only the whole tree numbers: it is kept
  // until the rows are all read.
  void ReadValue(std::string_view Line, int LineNumber) {
    try {
      values_.push_back({ReadValueRecord(Line), LineNumber});
    } catch (const Model::ETextTooLong& error) {
      throw EMenuFileError(error.what() + LineNote(LineNumber));
    } catch (const EMenuFileError& error) {
      throw EMenuFileError(error.what() + LineNote(LineNumber));
    }
  }

  void ApplyValues() {
    if (values_.empty()) return;
    Model::TMenuTree& tree = *result_.Tree;
    const TTableImage image(tree, result_.CaptionWidth);
    // The image names rows by const nodes; the tree's own, by absolute index, are these.
    std::vector<Model::TMenuTreeNode*> nodes;
    nodes.reserve(static_cast<size_t>(tree.Count()));
    std::vector<Model::TMenuTreeNode*> pending{tree.Root()};
    while (!pending.empty()) {
      Model::TMenuTreeNode* node = pending.back();
      pending.pop_back();
      nodes.push_back(node);
      for (int c = node->ChildCount(); c-- > 0;) pending.push_back(node->Child(c));
    }
    for (const auto& [read, line] : values_) {
      if (read.MenuID < 1 || static_cast<size_t>(read.MenuID) > image.Rows().size()) {
        result_.Skipped.push_back({line, "Its value names MenuID " + std::to_string(read.MenuID) +
                                             ", but the menu has " +
                                             std::to_string(image.Rows().size()) + " rows."});
        continue;
      }
      Model::TMenuTreeNode* node = nodes[static_cast<size_t>(
          image.Rows()[static_cast<size_t>(read.MenuID - 1)].AbsoluteIndex)];
      if (read.Value.Kind != Model::TValueKind::None) tree.SetValue(node, read.Value);
      if (read.Kept) tree.SetKept(node, true);
    }
  }

  void ReadRow(std::string_view Line, int LineNumber) {
    const std::string_view header = BetweenNth(Line, kRowHeaderStart, kCommentEnd, 1);
    if (header.empty()) {
      result_.Skipped.push_back({LineNumber, "The row's comment holds no style and parent."});
      return;
    }
    // " ST:<style>, PD:<parent>, ID:<row>": the parent is converted first.
    const int32_t parent = ToInteger(BetweenNth(header, ":", ",", 2));
    const int32_t style = ToInteger(BetweenNth(header, ":", ",", 1));
    AddRow(Line, LineNumber, parent, style, 0);
  }

  // QuoteFrom: the line holds no double quote before it.
  void AddRow(std::string_view Line, int LineNumber, int32_t Parent, int32_t Style,
              size_t QuoteFrom) {
    Model::TMenuTree& tree = *result_.Tree;
    if (Parent >= tree.Count()) {
      result_.Skipped.push_back(
          {LineNumber, "Its parent " + std::to_string(Parent) + " is not among the " +
                           std::to_string(tree.Count()) + " items read before it."});
      return;
    }
    // Rows may name their parents in any order; the index finds each in O(log n), and the
    // parent of the row before, or one of its ancestors, at once.
    const int parentRow = index_.FindParent(Parent);
    if (!Model::IsKnownStyle(Style)) {
      throw EMenuFileError("Style " + std::to_string(Style) +
                           " is not a menu style; styles are 0 to 7." + LineNote(LineNumber));
    }
    const int level = rowLevels_[static_cast<size_t>(parentRow)] + 1;
    if (level > Model::kDeepestLevel) {
      throw EMenuFileError(Model::ETooDeep().what() + LineNote(LineNumber));
    }
    if (static_cast<size_t>(tree.Count()) > Model::kMostReadItems) {
      throw EMenuFileError(Model::ETooManyItems().what() + LineNote(LineNumber));
    }
    size_t captionEnd = 0;
    std::string caption = TrimmedCaptionBetweenQuotes(Line, &captionEnd, QuoteFrom);
    CheckText("caption", caption, LineNumber);
    Model::TMenuTreeNode* node =
        tree.AddChild(rowNodes_[static_cast<size_t>(parentRow)], std::move(caption));
    index_.AddLastChild(parentRow);
    rowNodes_.push_back(node);
    rowLevels_.push_back(level);
    tree.SetStyle(node, Style);
    if (recordRows_) RecordRow(Line, LineNumber, *node, captionEnd);
    // The define comment follows the caption, which may itself hold "/*DEF": the text between
    // the first "/*DEF" after it and the next "*/".
    const size_t defineAt = FindNoCase(Line, kDefineMarker, captionEnd);
    if (defineAt == npos) return;
    const size_t from = defineAt + kDefineMarker.size();
    const size_t end = FindNoCase(Line, kCommentEnd, from);
    if (end != npos && end > from) {
      std::string define(TrimBlanks(Line.substr(from, end - from)));
      CheckText("define", define, LineNumber);
      tree.SetDefine(node, std::move(define));
    }
  }

  static void CheckText(const char* Name, const std::string& Text, int LineNumber) {
    try {
      Model::CheckReadText(Name, Text);
    } catch (const Model::ETextTooLong& error) {
      throw EMenuFileError(error.what() + LineNote(LineNumber));
    }
  }

  void ReadOption(std::string_view Line, int LineNumber) {
    const std::string_view header = BetweenNth(Line, kOptionHeaderStart, kCommentEnd, 1);
    if (header.empty()) return;
    const std::string_view key = BeforeFirst(":", header);
    if (key == kCaptionWidthKey) {
      result_.CaptionWidth = ToInteger(AfterFirst(":", header));
    } else if (key == kDialectKey) {
      const std::string_view name = AfterFirst(":", header);
      const std::optional<Model::TMenuDialect> dialect = Model::DialectFromName(name);
      if (!dialect)
        throw EMenuFileError(Model::EUnknownDialect(name).what() + LineNote(LineNumber));
      result_.Dialect = *dialect;
    } else if (key == kCharsetKey) {
      const std::string_view name = AfterFirst(":", header);
      const std::optional<Model::TCharset> charset = Model::CharsetFromName(name);
      if (!charset) {
        throw EMenuFileError(Model::EUnknownCharset(name).what() + LineNote(LineNumber));
      }
      result_.Charset = *charset;
    } else if (key == kTargetKey) {
      const std::string_view name = AfterFirst(":", header);
      const std::optional<Model::TTarget> target = Model::TargetFromName(name);
      if (!target) throw EMenuFileError(Model::EUnknownTarget(name).what() + LineNote(LineNumber));
      result_.Target = *target;
    } else if (key == kKeysKey) {
      const std::string_view name = AfterFirst(":", header);
      const std::optional<Model::TKeys> keys = Model::KeysFromName(name);
      if (!keys) throw EMenuFileError(Model::EUnknownKeys(name).what() + LineNote(LineNumber));
      result_.Keys = *keys;
    } else if (key == kDisplayKey) {
      try {
        result_.Display = Model::ParseDisplaySize(AfterFirst(":", header));
      } catch (const Model::EDisplaySizeError& error) {
        throw EMenuFileError(error.what() + LineNote(LineNumber));
      }
    }
  }

  // The row's line and what its bytes say that the tree does not keep. The caption literal is
  // taken apart again, untrimmed: only a check asks for this.
  void RecordRow(std::string_view Line, int LineNumber, const Model::TMenuTreeNode& Node,
                 size_t CaptionEnd) {
    const size_t bytes = CaptionEnd == 0 ? 0 : CaptionBetweenQuotes(Line).size();
    // The kind constant follows the caption: in the standard-C dialect its bytes' character
    // constants come between, and none of them spells the prefix.
    std::string kind;
    const size_t at = CaptionEnd == 0 ? npos : Line.find(kKindPrefix, CaptionEnd);
    if (at != npos) {
      size_t end = at + kKindPrefix.size();
      while (end < Line.size() && ((Line[end] >= 'A' && Line[end] <= 'Z') || Line[end] == '_')) {
        ++end;
      }
      kind = std::string(Line.substr(at, end - at));
    }
    result_.Rows.push_back({&Node, LineNumber, bytes, std::move(kind)});
  }

  // Once the tree is whole (a row's kind depends on its children) and the width is known.
  void AddNotes() {
    const int32_t width = result_.CaptionWidth;
    const size_t widthBytes = width > 0 ? static_cast<size_t>(width) : 0;
    for (const TRowSource& row : result_.Rows) {
      const TRowKind expected = RowKindOf(*row.Node);
      if (!row.Kind.empty() && row.Kind != expected.KindName) {
        result_.Notes.push_back({TRowNote::KindDisagrees, row.Node, row.Line,
                                 "the row's kind " + row.Kind + " is not the " +
                                     std::string(expected.KindName) + " its style " +
                                     Model::StyleName(row.Node->Style()) +
                                     " writes; Import keeps the style, so Export writes " +
                                     std::string(expected.KindName)});
      }
      // A width that is itself refused says all there is to say about the rows' lengths.
      if (width >= 0 && width <= kWidestCaption && row.CaptionBytes != widthBytes) {
        result_.Notes.push_back(
            {TRowNote::CaptionWidth, row.Node, row.Line,
             "the caption literal holds " + std::to_string(row.CaptionBytes) +
                 " bytes, but CAPTION_LENGTH is " + std::to_string(width) +
                 ": firmware steps through the Menu table by CAPTION_LENGTH + 1 bytes and "
                 "misreads every row from here on; Export writes it " +
                 (row.CaptionBytes > widthBytes ? "cut" : "padded") + " to the width"});
      }
    }
  }

  TParsedMenu result_;
  bool recordRows_;
  // The nodes read so far by the order they were added, which is how the index names them.
  TPreOrderIndex index_;
  std::vector<Model::TMenuTreeNode*> rowNodes_;
  // The level of each of them, the root's 0, by the same numbers.
  std::vector<int> rowLevels_;
  // The value records with their lines, applied once the rows are read.
  struct TValueLine {
    TReadValue Read;
    int Line;
  };
  std::vector<TValueLine> values_;
};

}  // namespace

TParsedMenu ParseMenuText(std::string_view Text, int32_t CurrentCaptionWidth, bool RecordRows) {
  return TMenuReader(CurrentCaptionWidth, RecordRows).Read(Text);
}

}  // namespace MenuFile
