#include "menufile/menu_writer.h"

#include <string_view>
#include <vector>

#include "menufile/caption_escape.h"
#include "menufile/decimal_text.h"
#include "menufile/engine_settings.h"
#include "menufile/menu_format.h"
#include "menufile/short_text.h"
#include "menufile/standard_c_caption.h"
#include "menufile/value_lines.h"

namespace MenuFile {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A row's header around its numbers, and what follows the caption.
constexpr std::string_view kRowHead = "/*MENU  ST:";
constexpr std::string_view kRowHeadEnd = "*/ ";
constexpr std::string_view kKindSeparator = ", ";
constexpr std::string_view kDefineStart = "/*DEF ";
static_assert(kRowHead.substr(0, kRowHeaderStart.size()) == kRowHeaderStart &&
                  kRowHead.substr(kRowHeaderStart.size()) == kRowStyleField &&
                  kRowHeadEnd.substr(0, kCommentEnd.size()) == kCommentEnd &&
                  kDefineStart.substr(0, kDefineMarker.size()) == kDefineMarker,
              "the writer's row pieces are the reader's markers");

// Writes the whole file, line by line, from the table image.
class TMenuWriter {
  static constexpr int kLargestSignedChar = 127;
  // Room for a row's header or its kind: its fixed texts and three numbers at most.
  static constexpr size_t kRowPieceRoom = 96;

 public:
  TMenuWriter(const TTableImage& Image, Model::TMenuDialect Dialect, std::string& Out)
      : image_(Image), standardC_(Dialect == Model::TMenuDialect::StandardC), out_(Out) {}

  void Write() {
    Line(kBannerRule);
    Line(kBannerTitle);
    Line(kBannerNote);
    Line(kBannerRule);
    Line("");
    Line("#ifndef _MENU_INCLUDE");
    Line("");
    for (const TKindConstant& kind : kKindConstants) {
      out_.append("#define ").append(kind.Name).append(kKindNameWidth - kind.Name.size(), ' ');
      AppendDecimal(out_, kind.Value);
      EndLine();
    }
    Line("");
    WriteOptions();
    out_ += "#define CAPTION_LENGTH ";
    AppendDecimal(out_, image_.CaptionWidth());
    EndLine();
    Line(" ");
    for (const TTableName& name : image_.Names()) {
      out_.append("#define ").append(name.Name).append("    ");
      AppendDecimal(out_, name.Value);
      EndLine();
    }
    Line(" ");
    out_ += "#define MENU_COUNT ";
    AppendDecimal(out_, static_cast<long long>(image_.Rows().size()));
    EndLine();
    Line("");
    WriteEngineSettings();
    if (standardC_) {
      for (const std::string_view line : kQualifierDefault) Line(line);
      Line("");
      for (const std::string_view line : kStandardDeclarations) Line(line);
      Line("");
      Line(kDefineTablesStart);
    }
    Line(standardC_ ? kStandardMenuOpening : kFlashMenuOpening);
    WriteMenuRows();
    Line(kEndKindName);
    Line("};");
    if (standardC_) Line(kDefineTablesEnd);
    Line("");
    out_ += "#define SUBMENUDEFINE_COUNT ";
    AppendDecimal(out_, static_cast<long long>(image_.Pairs().size()));
    EndLine();
    Line("");
    if (standardC_) Line(kDefineTablesStart);
    Line(standardC_ ? kStandardSubMenuOpening : kFlashSubMenuOpening);
    WriteSubMenuRows();
    Line("0");
    Line("};");
    if (standardC_) Line(kDefineTablesEnd);
    Line("");
    // Only a menu with values or kept marks has the value table, so every other file stays as
    // it always was.
    if (const TValueTable values(image_); !values.Empty()) {
      AppendValueLines(out_, values,
                       standardC_ ? Model::TMenuDialect::StandardC : Model::TMenuDialect::Flash,
                       kLineEnd);
    }
    Line("#define _MENU_INCLUDE");
    Line("void ExecuteMenu(unsigned char MenuID);");
    Line("#endif");
  }

 private:
  void Line(std::string_view Text) { out_.append(Text).append(kLineEnd); }
  void EndLine() { out_ += kLineEnd; }

  void OptionLine(std::string_view Key, std::string_view Value) {
    out_.append(kOptionHeaderStart).append(Key).append(":").append(Value).append(kCommentEnd);
    EndLine();
  }

  // The caption width always; the dialect, the character set and the display size only when
  // they are not the defaults, so that a file using none of them stays as it has always been.
  void WriteOptions() {
    std::string width;
    AppendDecimal(width, image_.CaptionWidth());
    OptionLine(kCaptionWidthKey, width);
    if (standardC_) OptionLine(kDialectKey, Model::DialectName(Model::TMenuDialect::StandardC));
    if (image_.Charset() != Model::TCharset::Latin1) {
      OptionLine(kCharsetKey, Model::CharsetFileName(image_.Charset()));
    }
    if (image_.Display().IsSet()) OptionLine(kDisplayKey, Model::DisplaySizeName(image_.Display()));
    if (image_.Target() != Model::TTarget::FlashKeyword) {
      OptionLine(kTargetKey, Model::TargetShortName(image_.Target()));
    }
    if (image_.Keys() != Model::TKeys::FourButtons) {
      OptionLine(kKeysKey, Model::KeysShortName(image_.Keys()));
    }
  }

  // What the engine must know to read these tables on the target, so that a firmware sets
  // nothing by hand: where the tables are kept and how the engine reads them, and whether the
  // captions are in a character ROM's codes. Each guarded, so that a firmware's own setting
  // stands. Nothing for the flash-keyword compilers, whose files stay as they always were.
  void WriteEngineSettings() {
    const std::vector<std::string_view> lines = EngineSettings(image_.Target(), image_.Charset());
    for (const std::string_view line : lines) Line(line);
    if (!lines.empty()) Line("");
  }

  // The rows of each pair's group followed by one empty line; a root without children still
  // has its (empty) group.
  void WriteMenuRows() {
    if (image_.Pairs().empty()) Line("");
    for (const TSubMenuPair& pair : image_.Pairs()) {
      for (int r = pair.FirstRow; r < pair.FirstRow + pair.ChildCount; ++r) {
        WriteMenuRow(image_.Rows()[static_cast<size_t>(r - 1)], r);
      }
      Line("");
    }
  }

  void WriteMenuRow(const TTableRow& Row, int MenuID) {
    TShortText<kRowPieceRoom> head;
    head << kRowHead << Row.RowStyle << kRowParentField;
    head.TwoDigits(Row.ParentIndex) << kRowIdField;
    head.TwoDigits(MenuID) << kRowHeadEnd;
    const TShortText<kRowPieceRoom> kind = KindText(Row);
    const std::string& define = Row.Node->Define();
    if (!standardC_) {
      // A row of the usual size is put together on the stack and added to the text at once.
      TShortText<kFlashRowRoom> row;
      const size_t most = head.View().size() + 2 + kMostEscapedBytes * Row.Caption.size() +
                          Row.Padding + kind.View().size() + kDefineStart.size() + define.size() +
                          kCommentEnd.size() + kLineEnd.size();
      if (most <= kFlashRowRoom) {
        // Escaped for C, so the literal still gives exactly the width's bytes.
        row << head.View() << "\"";
        row.Put([&Row](char* At) { return PutEscapedCaption(At, Row.Caption); });
        row.Blanks(Row.Padding);
        row << kind.View();
        if (!define.empty()) row << kDefineStart << define << kCommentEnd;
        row << kLineEnd;
        out_ += row.View();
        return;
      }
    }
    out_ += head.View();
    if (standardC_) {
      AppendCaptionComment(out_, Row.Caption, Row.Padding);
      out_ += ' ';
      if (image_.CaptionBytes() > 0) AppendCaptionBytes(out_, Row.Caption, Row.Padding);
    } else {
      out_ += '"';
      AppendEscapedCaption(out_, Row.Caption);
      out_.append(Row.Padding, ' ');
    }
    out_ += kind.View();
    if (!define.empty()) out_.append(kDefineStart).append(define).append(kCommentEnd);
    out_ += kLineEnd;
  }

  // What follows a row's caption bytes, up to the define: the kind and its comma.
  TShortText<kRowPieceRoom> KindText(const TTableRow& Row) const {
    TShortText<kRowPieceRoom> kind;
    if (!standardC_) {
      kind << "\"" << kKindSeparator;
    } else if (image_.CaptionBytes() > 0) {
      kind << kKindSeparator;
    }
    if (!Row.SubItem) {
      kind << Row.KindName;
    } else if (standardC_ && Row.Kind > kLargestSignedChar) {
      // SDCC adds small constants in signed 8-bit arithmetic and warns when their sum passes
      // 127; the cast says that the byte is meant.
      kind << "(unsigned char)(" << Row.KindName << "+" << Row.Pair << ")";
    } else {
      kind << Row.KindName << "+" << Row.Pair;
    }
    kind << ",";
    return kind;
  }

  // A flash row whose caption and define are of the usual size fits here.
  static constexpr size_t kFlashRowRoom = 512;
  // An escaped caption byte takes at most four characters (\ooo).
  static constexpr size_t kMostEscapedBytes = 4;

  // One row per pair: the MenuID of the node whose children it locates, the first child's
  // MenuID and the number of children.
  void WriteSubMenuRows() {
    for (const TSubMenuPair& pair : image_.Pairs()) {
      out_ += kSubMenuRowStart;
      AppendTwoDigitField(out_, pair.MenuID);
      out_ += " */ ";
      AppendDecimal(out_, pair.FirstRow);
      out_ += ", ";
      AppendDecimal(out_, pair.ChildCount);
      out_ += ',';
      EndLine();
    }
  }

  const TTableImage& image_;
  const bool standardC_;
  std::string& out_;
};

}  // namespace

std::string BuildMenuText(const TTableImage& Image, Model::TMenuDialect Dialect) {
  // Room for the rows' fixed texts and caption bytes, so the text seldom has to move while it
  // grows; a smaller or larger figure only costs time.
  std::string text;
  const size_t captionBytes =
      Dialect == Model::TMenuDialect::StandardC ? 6 * Image.CaptionBytes() : Image.CaptionBytes();
  text.reserve(1024 + Image.Rows().size() * (64 + captionBytes));
  TMenuWriter(Image, Dialect, text).Write();
  return text;
}

std::string BuildMenuText(const Model::TMenuDocument& Document) {
  return BuildMenuText(TTableImage(Document), Document.Options.Dialect);
}

}  // namespace MenuFile
