#include "menufile/menu_writer.h"

#include <stdexcept>
#include <string_view>

#include "menufile/caption_escape.h"
#include "menufile/line_sink.h"
#include "menufile/menu_format.h"
#include "menufile/number_text.h"
#include "menufile/row_kind.h"

namespace MenuFile {

namespace {

// Define names lose their blanks at both ends (all blanks give the empty name) and have
// the letters a to z turned into capitals.
void AppendDefineName(std::string& Out, std::string_view Define) {
  const size_t first = Define.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const size_t last = Define.find_last_not_of(' ');
  for (const char c : Define.substr(first, last - first + 1)) {
    Out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
  }
}

// Writes the whole file into Sink. Every pass walks the group list, which holds the
// recursive order of the passes without recursing, so a tree of any depth is safe.
template <typename Sink>
class TMenuWriter {
 public:
  TMenuWriter(Model::TMenuTree& Tree, int32_t CaptionWidth, Sink& Out)
      : tree_(Tree), width_(CaptionWidth), sink_(Out) {}

  void Write() {
    if (!tree_.Root()) throw std::logic_error("The menu tree has no root");
    const std::vector<TMenuGroup> groups = CollectGroups(tree_.Root());

    Line(kBannerRule);
    Line(kBannerTitle);
    Line(kBannerNote);
    Line(kBannerRule);
    Line("");

    NumberMenuIDs(groups);
    NumberSubMenus(groups);

    Line("#ifndef _MENU_INCLUDE");
    Line("");
    for (const std::string_view kind : kKindDefines) Line(kind);
    Line("");
    Out() += "/*OPTION CPL:";
    AppendDecimal(Out(), width_);
    Out() += "*/";
    sink_.EndLine();
    Out() += "#define CAPTION_LENGTH ";
    AppendDecimal(Out(), width_);
    sink_.EndLine();
    Line(" ");

    WriteNameDefines(groups);
    Line(" ");
    Out() += "#define MENU_COUNT ";
    AppendDecimal(Out(), tree_.Count() - 1);
    sink_.EndLine();
    Line("");
    Line("flash unsigned char  Menu[]={");

    WriteMenuRows(groups);
    Line("MENU_END");
    Line("};");
    Line("");

    // The number of SubMenuDefine rows is the number of nodes with children, known before
    // the rows are written.
    int subMenuCount = 0;
    for (const TMenuGroup& group : groups) subMenuCount += group.Node->HasChildren() ? 1 : 0;
    Out() += "#define SUBMENUDEFINE_COUNT ";
    AppendDecimal(Out(), subMenuCount);
    sink_.EndLine();
    Line("");
    Line("flash unsigned char SubMenuDefine[]={");

    WriteSubMenuRows(groups);
    Line("0");
    Line("};");
    Line("");
    Line("#define _MENU_INCLUDE");
    Line("void ExecuteMenu(unsigned char MenuID);");
    Line("#endif");
  }

 private:
  std::string& Out() { return sink_.Out(); }

  void Line(std::string_view Text) {
    Out() += Text;
    sink_.EndLine();
  }

  // For each group's children with a define: "#define MN_" and, for a child with children,
  // "#define SD_".
  void WriteNameDefines(const std::vector<TMenuGroup>& Groups) {
    for (const TMenuGroup& group : Groups) {
      const int count = group.Node->ChildCount();
      for (int i = 0; i < count; ++i) {
        const Model::TMenuTreeNode& child = *group.Node->Child(i);
        if (child.Define().empty()) continue;
        Out() += "#define MN_";
        AppendDefineName(Out(), child.Define());
        Out() += "    ";
        AppendDecimal(Out(), child.MenuID());
        sink_.EndLine();
        if (child.HasChildren()) {
          Out() += "#define SD_";
          AppendDefineName(Out(), child.Define());
          Out() += "    ";
          AppendDecimal(Out(), child.SubMenuIndex());
          sink_.EndLine();
        }
      }
    }
  }

  // Each group's rows followed by one empty line; the root's group comes first even when
  // it is empty.
  void WriteMenuRows(const std::vector<TMenuGroup>& Groups) {
    for (const TMenuGroup& group : Groups) {
      const int count = group.Node->ChildCount();
      for (int i = 0; i < count; ++i) WriteMenuRow(*group.Node->Child(i), group.AbsoluteIndex);
      Line("");
    }
  }

  void WriteMenuRow(const Model::TMenuTreeNode& Node, int ParentIndex) {
    const TRowKind kind = RowKindOf(Node);
    std::string& out = Out();
    out += "/*MENU  ST:";
    AppendDecimal(out, kind.RowStyle);
    out += ", PD:";
    AppendTwoDigitField(out, ParentIndex);
    out += ", ID:";
    AppendTwoDigitField(out, Node.MenuID());
    out += "*/ \"";
    AppendCaption(out, Node.Caption());
    out += '"';
    if (kind.SubItem) {
      out += ", MENU_SUBITEM+";
      AppendDecimal(out, Node.SubMenuIndex());
    } else {
      out += ", ";
      out += kind.KindName;
    }
    out += ',';
    if (!Node.Define().empty()) {
      out += "/*DEF ";
      out += Node.Define();
      out += "*/";
    }
    sink_.EndLine();
  }

  // Exactly width_ characters: cut, or padded with blanks; nothing at all for a width of
  // 0 or below. Cut first, then escaped for C, so the literal still gives width_ bytes.
  void AppendCaption(std::string& Out, const std::string& Caption) const {
    if (width_ <= 0) return;
    const size_t width = static_cast<size_t>(width_);
    AppendEscapedCaption(Out, std::string_view(Caption).substr(0, width));
    if (Caption.size() < width) Out.append(width - Caption.size(), ' ');
  }

  // One row per node with children, in pre-order: its MenuID, its first child's MenuID and
  // its number of children.
  void WriteSubMenuRows(const std::vector<TMenuGroup>& Groups) {
    for (const TMenuGroup& group : Groups) {
      const Model::TMenuTreeNode& node = *group.Node;
      if (!node.HasChildren()) continue;
      std::string& out = Out();
      out += "/*SUBMENU of ID:";
      AppendTwoDigitField(out, node.MenuID());
      out += " */ ";
      AppendDecimal(out, node.FirstChild()->MenuID());
      out += ", ";
      AppendDecimal(out, node.ChildCount());
      out += ',';
      sink_.EndLine();
    }
  }

  Model::TMenuTree& tree_;
  const int32_t width_;
  Sink& sink_;
};

// A generous guess of the file's size, so the text grows once or not at all.
size_t EstimatedTextSize(const Model::TMenuTree& Tree, int32_t CaptionWidth) {
  const size_t width = CaptionWidth > 0 ? static_cast<size_t>(CaptionWidth) : 0;
  return 1024 + static_cast<size_t>(Tree.Count()) * (width + 64);
}

}  // namespace

void NumberMenuIDs(const std::vector<TMenuGroup>& Groups) {
  int32_t counter = 1;
  for (const TMenuGroup& group : Groups) {
    const int count = group.Node->ChildCount();
    for (int i = 0; i < count; ++i) group.Node->Child(i)->SetMenuID(counter++);
  }
}

void NumberSubMenus(const std::vector<TMenuGroup>& Groups) {
  int32_t counter = 0;
  for (const TMenuGroup& group : Groups) {
    if (group.Node->HasChildren()) group.Node->SetSubMenuIndex(counter++);
  }
}

std::vector<std::string> BuildMenuLines(Model::TMenuTree& Tree, int32_t MaxCaptionLength) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Tree.Count()) + 64);
  TLineListSink sink(lines);
  TMenuWriter<TLineListSink>(Tree, MaxCaptionLength, sink).Write();
  return lines;
}

std::string BuildMenuText(Model::TMenuTree& Tree, int32_t MaxCaptionLength) {
  std::string text;
  text.reserve(EstimatedTextSize(Tree, MaxCaptionLength));
  TTextSink sink(text);
  TMenuWriter<TTextSink>(Tree, MaxCaptionLength, sink).Write();
  return text;
}

std::string JoinLinesCrLf(const std::vector<std::string>& Lines) {
  size_t size = 0;
  for (const std::string& line : Lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : Lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace MenuFile
