#include "previous_writer/previous_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "menufile/caption_escape.h"
#include "previous_writer/line_sink.h"
#include "previous_writer/menu_numbering.h"
#include "previous_writer/number_text.h"
#include "previous_writer/row_kind.h"

namespace PreviousWriter {

using MenuFile::PutEscapedCaption;

namespace {

// Define names lose their blanks at both ends (all blanks give the empty name) and have
// the letters a to z turned into capitals.
char* PutDefineName(char* At, std::string_view Define) {
  const size_t first = Define.find_first_not_of(' ');
  if (first == std::string_view::npos) return At;
  const size_t last = Define.find_last_not_of(' ');
  for (const char c : Define.substr(first, last - first + 1)) {
    *At++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
  }
  return At;
}

// Writes the whole file into Sink. The numbering hands over the groups in the order of
// the recursive description, so no pass recurses and a tree of any depth is safe.
template <typename Sink>
class TMenuWriter {
 public:
  TMenuWriter(const Model::TMenuTree& Tree, int32_t CaptionWidth, Sink& Out)
      : tree_(Tree), width_(CaptionWidth), sink_(Out) {}

  void Write() {
    if (!tree_.Root()) throw std::logic_error("The menu tree has no root");
    constexpr std::string_view kBannerRule = "/*************************************/";
    constexpr std::string_view kBannerTitle = "/*     Quintrel v1.0                 */";
    constexpr std::string_view kBannerNote = "/* Row = CAPTION_LENGTH chars + kind */";
    constexpr std::array<std::string_view, 7> kKindDefines = {
        "#define MENU_TEXT      1", "#define MENU_RADIO     2", "#define MENU_CHECK     3",
        "#define MENU_SPACE     4", "#define MENU_RADIOMENU 5", "#define MENU_SUBITEM   6",
        "#define MENU_END       0",
    };

    Line(kBannerRule);
    Line(kBannerTitle);
    Line(kBannerNote);
    Line(kBannerRule);
    Line("");

    const TMenuNumbering numbering = NumberMenuTree(tree_);

    Line("#ifndef _MENU_INCLUDE");
    Line("");
    for (const std::string_view kind : kKindDefines) Line(kind);
    Line("");
    NumberLine("/*OPTION CPL:", width_, "*/");
    NumberLine("#define CAPTION_LENGTH ", width_);
    Line(" ");

    WriteNameDefines(numbering);
    Line(" ");
    NumberLine("#define MENU_COUNT ", tree_.Count() - 1);
    Line("");
    Line("flash unsigned char  Menu[]={");

    WriteMenuRows(numbering);
    Line("MENU_END");
    Line("};");
    Line("");

    // The number of SubMenuDefine rows is known before the rows are written.
    NumberLine("#define SUBMENUDEFINE_COUNT ", numbering.SubMenuCount);
    Line("");
    Line("flash unsigned char SubMenuDefine[]={");

    WriteSubMenuRows(numbering.Groups);
    Line("0");
    Line("};");
    Line("");
    Line("#define _MENU_INCLUDE");
    Line("void ExecuteMenu(unsigned char MenuID);");
    Line("#endif");
  }

 private:
  void Line(std::string_view Text) { sink_.EndLine(Put(sink_.BeginLine(Text.size()), Text)); }

  void NumberLine(std::string_view Before, int32_t Value, std::string_view After = {}) {
    char* at = sink_.BeginLine(Before.size() + kMaxDecimalLength + After.size());
    at = PutDecimal(Put(at, Before), Value);
    sink_.EndLine(Put(at, After));
  }

  // For each node with a define, in row order: "#define MN_" and, for a node with children,
  // "#define SD_".
  void WriteNameDefines(const TMenuNumbering& Numbering) {
    for (const TNamedNode& named : Numbering.NamedNodes) {
      const Model::TMenuTreeNode* node = named.Node;
      const size_t room = 32 + node->Define().size();
      char* at = PutDefineName(Put(sink_.BeginLine(room), "#define MN_"), node->Define());
      sink_.EndLine(PutDecimal(Put(at, "    "), named.MenuID));
      if (node->HasChildren()) {
        at = PutDefineName(Put(sink_.BeginLine(room), "#define SD_"), node->Define());
        sink_.EndLine(
            PutDecimal(Put(at, "    "), Numbering.SubMenuOfRow[static_cast<size_t>(named.MenuID)]));
      }
    }
  }

  // Each group's rows followed by one empty line; the root's group comes first even when
  // it is empty.
  void WriteMenuRows(const TMenuNumbering& Numbering) {
    for (const TMenuGroup& group : Numbering.Groups) {
      const int count = group.Node->ChildCount();
      for (int i = 0; i < count; ++i) {
        PrefetchChild(*group.Node, i + kPrefetchAhead);
        const int32_t menuID = group.FirstRow + i;
        WriteMenuRow(*group.Node->Child(i), group.AbsoluteIndex, menuID,
                     Numbering.SubMenuOfRow[static_cast<size_t>(menuID)]);
      }
      Line("");
    }
  }

  void WriteMenuRow(const Model::TMenuTreeNode& Node, int ParentIndex, int32_t MenuID,
                    int32_t SubMenuIndex) {
    const TRowKind kind = RowKindOf(Node);
    const std::string& caption = Node.Caption();
    const std::string& define = Node.Define();
    const size_t width = width_ > 0 ? static_cast<size_t>(width_) : 0;
    // A caption byte may take four characters once escaped for C.
    char* at = Put(sink_.BeginLine(128 + 4 * width + define.size()), "/*MENU  ST:");
    at = PutDecimal(at, kind.RowStyle);
    at = PutTwoDigitField(Put(at, ", PD:"), ParentIndex);
    at = PutTwoDigitField(Put(at, ", ID:"), MenuID);
    at = Put(at, "*/ \"");
    // Exactly the width: the caption cut, or padded with blanks, then escaped for C so the
    // literal still gives that many bytes; nothing for a width of 0 or below.
    if (caption.size() < width) {
      at = PutBlanks(PutEscapedCaption(at, caption), width - caption.size());
    } else {
      at = PutEscapedCaption(at, std::string_view(caption).substr(0, width));
    }
    at = Put(at, "\"");
    if (kind.SubItem) {
      at = PutDecimal(Put(at, ", MENU_SUBITEM+"), SubMenuIndex);
    } else {
      at = Put(Put(at, ", "), kind.KindName);
    }
    at = Put(at, ",");
    if (!define.empty()) at = Put(Put(Put(at, "/*DEF "), define), "*/");
    sink_.EndLine(at);
  }

  // One row per node with children, in pre-order: its MenuID, its first child's MenuID and
  // its number of children.
  void WriteSubMenuRows(const std::vector<TMenuGroup>& Groups) {
    for (const TMenuGroup& group : Groups) {
      const Model::TMenuTreeNode& node = *group.Node;
      if (!node.HasChildren()) continue;
      char* at = PutTwoDigitField(Put(sink_.BeginLine(64), "/*SUBMENU of ID:"), group.MenuID);
      at = PutDecimal(Put(at, " */ "), group.FirstRow);
      at = PutDecimal(Put(at, ", "), node.ChildCount());
      sink_.EndLine(Put(at, ","));
    }
  }

  const Model::TMenuTree& tree_;
  const int32_t width_;
  Sink& sink_;
};

// A generous guess of the file's size, so the text grows once or not at all. A width past
// any real one counts as less: the guess is reserved at once, written or not.
size_t EstimatedTextSize(const Model::TMenuTree& Tree, int32_t CaptionWidth) {
  constexpr size_t kLargestGuessedWidth = 256;
  const size_t width =
      CaptionWidth > 0 ? std::min(static_cast<size_t>(CaptionWidth), kLargestGuessedWidth) : 0;
  return 1024 + static_cast<size_t>(Tree.Count()) * (width + 64);
}

}  // namespace

std::string BuildMenuText(const Model::TMenuTree& Tree, int32_t CaptionWidth) {
  std::string text;
  text.reserve(EstimatedTextSize(Tree, CaptionWidth));
  {
    TTextSink sink(text);
    TMenuWriter<TTextSink>(Tree, CaptionWidth, sink).Write();
  }
  return text;
}

}  // namespace PreviousWriter
