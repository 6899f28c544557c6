#include "menufile/menu_reader.h"

#include <optional>

#include "menufile/caption_escape.h"
#include "menufile/line_splitter.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_format.h"
#include "menufile/pre_order_index.h"
#include "model/menu_styles.h"
#include "strtools/strict_int.h"
#include "strtools/text_view.h"

namespace MenuFile {

namespace {

using namespace StrTools::View;

std::string LineNote(int Line) { return "\nLine " + std::to_string(Line) + " of the file."; }

int32_t ToInteger(std::string_view Text) { return StrTools::StrToInt(std::string(Text)); }

// Reads the lines in file order into a tree of its own. The row's parts are taken apart
// afresh on every line: an empty or unclosed span is the empty text, never what the row
// before held.
class TMenuReader {
 public:
  explicit TMenuReader(int32_t CurrentCaptionWidth) {
    result_.Tree = std::make_unique<Model::TMenuTree>();
    rowNodes_.push_back(result_.Tree->AddRootNode());
    result_.MaxCaptionLength = CurrentCaptionWidth;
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
    return std::move(result_);
  }

 private:
  void ReadLine(std::string_view Line, int LineNumber) {
    if (Contains(Line, kRowMarker)) {
      result_.HoldsMenu = true;
      ReadRow(Line, LineNumber);
    } else if (Contains(Line, kOptionMarker)) {
      result_.HoldsMenu = true;
      ReadOption(Line, LineNumber);
    } else if (!result_.HoldsMenu && Contains(Line, kMenuTableMarker)) {
      result_.HoldsMenu = true;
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
    Model::TMenuTree& tree = *result_.Tree;
    if (parent >= tree.Count()) {
      result_.Skipped.push_back(
          {LineNumber, "Its parent " + std::to_string(parent) + " is not among the " +
                           std::to_string(tree.Count()) + " items read before it."});
      return;
    }
    // Rows may name their parents in any order; the index finds each in O(log n).
    const int parentRow = index_.RowAt(parent);
    if (!Model::IsKnownStyle(style)) {
      throw EMenuFileError("Style " + std::to_string(style) +
                           " is not a menu style; styles are 0 to 7." + LineNote(LineNumber));
    }
    size_t captionEnd = 0;
    const std::string caption = TrimmedCaptionBetweenQuotes(Line, &captionEnd);
    Model::TMenuTreeNode* node = tree.AddChild(rowNodes_[static_cast<size_t>(parentRow)], caption);
    index_.AddLastChild(parentRow);
    rowNodes_.push_back(node);
    tree.SetStyle(node, style);
    // The define comment follows the caption, which may itself hold "/*DEF".
    const std::string_view define =
        BetweenFirstOrEmpty(Line.substr(captionEnd), kDefineMarker, kCommentEnd);
    if (!define.empty()) tree.SetDefine(node, std::string(TrimBlanks(define)));
  }

  void ReadOption(std::string_view Line, int LineNumber) {
    const std::string_view header = BetweenNth(Line, kOptionHeaderStart, kCommentEnd, 1);
    if (header.empty()) return;
    const std::string_view key = BeforeFirst(":", header);
    if (key == kCaptionWidthKey) {
      result_.MaxCaptionLength = ToInteger(AfterFirst(":", header));
    } else if (key == kDialectKey) {
      const std::string_view name = AfterFirst(":", header);
      const std::optional<Model::TMenuDialect> dialect = Model::DialectFromName(name);
      if (!dialect)
        throw EMenuFileError(Model::EUnknownDialect(name).what() + LineNote(LineNumber));
      result_.Dialect = *dialect;
    }
  }

  TParsedMenu result_;
  // The nodes read so far by the order they were added, which is how the index names them.
  TPreOrderIndex index_;
  std::vector<Model::TMenuTreeNode*> rowNodes_;
};

}  // namespace

TParsedMenu ParseMenuText(std::string_view Text, int32_t CurrentCaptionWidth) {
  return TMenuReader(CurrentCaptionWidth).Read(Text);
}

}  // namespace MenuFile
