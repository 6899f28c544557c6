#include "menufile/menu_reader.h"

#include "menufile/caption_escape.h"
#include "menufile/line_splitter.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_format.h"
#include "model/menu_styles.h"
#include "strtools/strict_int.h"
#include "strtools/text_search.h"
#include "strtools/trim_format.h"

namespace MenuFile {

namespace {

const std::string kRowMarkerText(kRowMarker);
const std::string kRowHeaderStartText(kRowHeaderStart);
const std::string kDefineMarkerText(kDefineMarker);
const std::string kOptionMarkerText(kOptionMarker);
const std::string kOptionHeaderStartText(kOptionHeaderStart);
const std::string kCommentEndText(kCommentEnd);
const std::string kColon(":");
const std::string kComma(",");

std::string LineNote(int Line) { return "\nLine " + std::to_string(Line) + " of the file."; }

class TMenuReader {
 public:
  explicit TMenuReader(int32_t CurrentMaxCaptionLength) {
    result_.Tree = std::make_unique<Model::TMenuTree>();
    result_.Tree->AddRootNode();
    result_.MaxCaptionLength = CurrentMaxCaptionLength;
  }

  TParsedMenu Read(std::string_view Text) {
    TLineSplitter lines(Text);
    std::string_view view;
    while (lines.Next(view)) {
      line_.assign(view.data(), view.size());
      try {
        ReadLine(lines.LineNumber());
      } catch (const StrTools::EConvertError& error) {
        throw EMenuFileError(error.what() + LineNote(lines.LineNumber()));
      } catch (const Model::EInvalidIndex& error) {
        throw EMenuFileError(error.what() + LineNote(lines.LineNumber()));
      }
    }
    return std::move(result_);
  }

 private:
  void ReadLine(int Line) {
    if (StrTools::NthPos(kRowMarkerText, line_, 1) >= 1) {
      ReadRow(Line);
    } else if (StrTools::NthPos(kOptionMarkerText, line_, 1) >= 1) {
      ReadOption();
    }
  }

  void ReadRow(int Line) {
    const std::string header = StrTools::BetweenNth(line_, kRowHeaderStartText, kCommentEndText, 1);
    if (header.empty()) {
      result_.Skipped.push_back({Line, "The row's comment holds no style and parent."});
      return;
    }
    const int32_t parent = StrTools::StrToInt(StrTools::BetweenNth(header, kColon, kComma, 2));
    const int32_t style = StrTools::StrToInt(StrTools::BetweenNth(header, kColon, kComma, 1));
    Model::TMenuTree& tree = *result_.Tree;
    if (parent >= tree.Count()) {
      result_.Skipped.push_back({Line, "Its parent " + std::to_string(parent) +
                                           " is not among the " + std::to_string(tree.Count()) +
                                           " items read before it."});
      return;
    }
    Model::TMenuTreeNode* parentNode = tree.NodeAtAbsoluteIndex(parent);
    if (!Model::IsKnownStyle(style)) {
      throw EMenuFileError("Style " + std::to_string(style) +
                           " is not a menu style; styles are 0 to 7." + LineNote(Line));
    }
    const std::string caption = StrTools::TrimSpaces(CaptionBetweenQuotes(line_), 2);
    Model::TMenuTreeNode* node = tree.AddChild(parentNode, caption);
    tree.SetStyle(node, style);
    // The define comment follows the caption, which may itself hold "/*DEF".
    const std::string rest = AfterCaption();
    if (StrTools::NthPos(kDefineMarkerText, rest, 1) >= 1) {
      tree.SetDefine(node,
                     StrTools::TrimSpaces(
                         StrTools::BetweenNth(rest, kDefineMarkerText, kCommentEndText, 1), 0));
    }
  }

  // The line after the caption's closing quote, or the whole line when the caption is not
  // closed.
  std::string AfterCaption() const {
    const size_t close = ClosingQuote(line_);
    return close == std::string::npos ? line_ : line_.substr(close + 1);
  }

  void ReadOption() {
    const std::string header =
        StrTools::BetweenNth(line_, kOptionHeaderStartText, kCommentEndText, 1);
    if (header.empty() || StrTools::BeforeNth(kColon, header, 1) != kCaptionWidthKey) return;
    result_.MaxCaptionLength = StrTools::StrToInt(StrTools::AfterNth(kColon, header, 1));
  }

  TParsedMenu result_;
  std::string line_;  // the current line, its buffer reused from line to line
};

}  // namespace

TParsedMenu ParseMenuText(std::string_view Text, int32_t CurrentMaxCaptionLength) {
  return TMenuReader(CurrentMaxCaptionLength).Read(Text);
}

}  // namespace MenuFile
