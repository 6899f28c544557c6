/*
 * Checks a menu against the limits of its generated tables and names, and words each finding as a
 * clause that the message functions join into sentences. ValidateForExport is the full pass: it
 * numbers the tree, groups the items whose names clash, then collects reasons for the menu as a
 * whole and for its items. ExportRefusalMessage turns that result into the text shown. The smaller
 * entry points run the same rules for one item, one caption width or one display, so those answers
 * agree with the full pass. Nothing is kept between calls, but a TTableImage must belong to the
 * tree passed with it, because rows are found by pre-order index.
 */
#include "menufile/export_check.h"

#include <algorithm>
#include <functional>

#include "menufile/define_name_index.h"
#include "menufile/menu_format.h"
#include "menufile/value_table.h"
#include "model/caption_text.h"
#include "model/item_label.h"
#include "model/menu_id.h"
#include "model/shown_text.h"
#include "strtools/hex_digits.h"

namespace MenuFile {

namespace {

// The ranges are spelled out so that the answer does not depend on the locale, and a byte from
// 0x80 up fails whether char is signed or not. A digit is accepted even in first place, because
// the name is written after a prefix such as MN_ or SD_.
bool IsNameChar(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

// The parameter is unsigned so that a byte from 0x80 up is not taken for a negative number and
// stays out of the printable range. A hyphen comes out in double quotes, while a tab or 0x7F comes
// out through HexByte.
std::string DescribeByte(unsigned char Byte) {
  if (Byte == ' ') return "a blank";
  if (Byte > 0x20 && Byte < 0x7F) return std::string("\"") + static_cast<char>(Byte) + "\"";
  return "byte " + StrTools::HexByte(Byte);
}

// The last part is joined with "and", the ones before it with commas: one part gives "A", two give
// "A and B", three give "A, B and C". An empty list gives the empty text.
std::string ListOf(const std::vector<std::string>& Parts) {
  std::string text;
  for (size_t i = 0; i < Parts.size(); ++i) {
    if (i > 0) text += i + 1 == Parts.size() ? " and " : ", ";
    text += Parts[i];
  }
  return text;
}

// The reasons that the Define's own text gives; Name is DefineName(Define).
void AddDefineTextReasons(const std::string& Define, const std::string& Name,
                          std::vector<std::string>& Reasons) {
  std::vector<std::string> offending;
  // Bytes already reported, so each offending byte is described once, in order of first
  // appearance: "a-b c-d" lists the hyphen and then the blank, not the hyphen twice.
  std::string seen;
  for (const char c : Name) {
    if (IsNameChar(c) || seen.find(c) != std::string::npos) continue;
    seen += c;
    offending.push_back(DescribeByte(static_cast<unsigned char>(c)));
  }
  if (!offending.empty()) {
    Reasons.push_back("its define name \"" + Name + "\" holds " + ListOf(offending) +
                      ", but a C name holds only letters, digits and underscores");
  }
  if (Define.find("*/") != std::string::npos) {
    Reasons.push_back("its define holds \"*/\", which would end the comment that carries it");
  }
}

// An item with its place in pre-order, the root being 0. In the list that ItemsOf builds, an
// item's position equals its AbsoluteIndex, and FindNameClashes hands such positions back in
// Group.
struct TItem {
  const Model::TMenuTreeNode* Node;
  int AbsoluteIndex;
};

// The MenuID of Row, a row of Image.
int MenuIdOfRow(const TTableImage& Image, const TTableRow& Row) {
  // The ID is the row's place in the vector plus one, so the first row is 1 and 0 stays free to
  // mean "no row". Row must refer to the element inside Image.Rows(); a copy would make the
  // pointer difference meaningless.
  return static_cast<int>(&Row - Image.Rows().data()) + 1;
}

// How many of the other items a clash names; a longer list ends with a count, so that a
// name shared by many items keeps the message linear in their number.
constexpr size_t kNamedOthers = 4;

// "as does A" / "as do A, B and C" / "as do A, B, C, D and 7 more items".
std::string AsOthers(const std::vector<const TNamedItem*>& Others, Model::TCharset Charset) {
  // Others must not be empty, which both callers check first. With 11 others, four labels are made
  // and a fifth part reads "7 more items", so ListOf still puts its "and" before the last part.
  std::vector<std::string> labels;
  for (size_t i = 0; i < Others.size() && i < kNamedOthers; ++i) {
    labels.push_back(Model::ItemLabel(*Others[i]->Node, Others[i]->MenuID, Charset));
  }
  if (Others.size() > kNamedOthers) {
    labels.push_back(std::to_string(Others.size() - kNamedOthers) + " more items");
  }
  return std::string(Others.size() == 1 ? "as does " : "as do ") + ListOf(labels);
}

// The reasons Node's names clash with those of other items; SameName holds every item whose
// Define gives the same name, Node itself among them.
void AddClashReasons(const Model::TMenuTreeNode& Node, const std::string& Name,
                     const std::vector<TNamedItem>& SameName, Model::TCharset Charset,
                     std::vector<std::string>& Reasons) {
  std::vector<const TNamedItem*> menuNameOthers, subMenuNameOthers;
  for (const TNamedItem& other : SameName) {
    // Node is recognised by its address, so the list may hold it or be empty, and either way it
    // never clashes with itself.
    if (other.Node == &Node) continue;
    menuNameOthers.push_back(&other);
    // An SD_ clash needs children on both sides. Two items of one name where only one has children
    // therefore clash over MN_ alone.
    if (Node.HasChildren() && other.Node->HasChildren()) subMenuNameOthers.push_back(&other);
  }
  if (!menuNameOthers.empty()) {
    Reasons.push_back("its define writes the name MN_" + Name + ", " +
                      AsOthers(menuNameOthers, Charset));
  }
  if (!subMenuNameOthers.empty()) {
    Reasons.push_back("its define writes the name SD_" + Name + ", " +
                      AsOthers(subMenuNameOthers, Charset));
  }
}

// The items whose Defines write a name that another item's Define writes too. For item i,
// Group[i] is -1 when its name is its own (or it has no Define); otherwise Clashes[Group[i]]
// lists, in pre-order, every item that writes that name, item i among them.
struct TNameClashes {
  // Both members are addressed by position in the Items list, root included. If items 1 and 3
  // write the same name and item 2 another, Group is {-1, 0, -1, 0} and Clashes[0] holds items 1
  // and 3.
  std::vector<int> Group;
  std::vector<std::vector<TItem>> Clashes;
};

// The names' hashes are sorted rather than kept in a hash table: a large menu is then worked
// through in sequential runs of memory instead of a jump to a far bucket for every item, and
// only items with equal hashes have their names compared.
TNameClashes FindNameClashes(const std::vector<TItem>& Items) {
  TNameClashes result;
  result.Group.assign(Items.size(), -1);
  struct TKey {
    size_t Hash;
    size_t Item;
  };
  std::vector<TKey> keys;
  for (size_t i = 1; i < Items.size(); ++i) {  // the root writes no name
    const std::string& define = Items[i].Node->Define();
    if (!define.empty()) keys.push_back({std::hash<std::string>{}(DefineName(define)), i});
  }
  // Equal hashes end up side by side, which is what the run search below relies on. The item's
  // position breaks ties, so no two keys compare as equal.
  std::sort(keys.begin(), keys.end(), [](const TKey& A, const TKey& B) {
    return A.Hash != B.Hash ? A.Hash < B.Hash : A.Item < B.Item;
  });
  for (size_t run = 0; run < keys.size();) {
    size_t runEnd = run + 1;
    while (runEnd < keys.size() && keys[runEnd].Hash == keys[run].Hash) ++runEnd;
    if (runEnd - run > 1) {
      // By name, then in pre-order; names that only share a hash fall into groups of one.
      std::vector<std::pair<std::string, size_t>> named;
      // The names are made a second time here rather than stored with the keys, so strings are
      // held only for items whose hash is shared. Equal hashes do not prove equal names, hence the
      // comparison by text that follows.
      for (size_t k = run; k < runEnd; ++k) {
        named.emplace_back(DefineName(Items[keys[k].Item].Node->Define()), keys[k].Item);
      }
      std::sort(named.begin(), named.end());
      for (size_t first = 0; first < named.size();) {
        size_t last = first + 1;
        while (last < named.size() && named[last].first == named[first].first) ++last;
        if (last - first > 1) {
          // The reference stays valid because nothing is added to Clashes until this group is
          // filled; the next group takes a new one.
          std::vector<TItem>& clash = result.Clashes.emplace_back();
          for (size_t k = first; k < last; ++k) {
            clash.push_back(Items[named[k].second]);
            result.Group[named[k].second] = static_cast<int>(result.Clashes.size() - 1);
          }
        }
        first = last;
      }
    }
    run = runEnd;
  }
  return result;
}

// Every item below the root, in pre-order, with its ID.
std::vector<TItem> ItemsOf(const Model::TMenuTree& Tree) {
  std::vector<TItem> items;
  items.reserve(static_cast<size_t>(Tree.Count()));
  int index = 0;
  // The root is listed too, at index 0, which keeps positions and indexes equal; FindNameClashes
  // skips it by starting at 1. A tree without a root gives an empty list.
  for (const Model::TMenuTreeNode* node = Tree.Root(); node != nullptr;
       node = node->NextInPreOrder(), ++index) {
    items.push_back({node, index});
  }
  return items;
}

// Puts clashing items in menu order before they are named in a message. It matters most for lists
// from TDefineNameIndex, which come in no particular order, since AsOthers names only the first
// few.
void SortByMenuId(std::vector<TNamedItem>& Items) {
  std::sort(Items.begin(), Items.end(),
            [](const TNamedItem& A, const TNamedItem& B) { return A.MenuID < B.MenuID; });
}

// "<Figure text>, but <Limit> is one byte: at most 255<Unit>".
std::string OverLimit(const std::string& Figure, const std::string& Limit,
                      const std::string& Unit) {
  // For 300 rows the parts "it has 300 rows", "a MenuID" and " rows" give "it has 300 rows, but a
  // MenuID is one byte: at most 255 rows". Unit brings its own leading blank, and is empty where
  // the figure needs no unit.
  return Figure + ", but " + Limit + " is one byte: at most " + std::to_string(kLargestByte) + Unit;
}

}  // namespace

std::vector<std::string> MenuReasons(const TTableImage& Image) {
  std::vector<std::string> reasons;
  const long long rows = static_cast<long long>(Image.Rows().size());
  if (rows > kLargestByte) {
    reasons.push_back(OverLimit("it has " + std::to_string(rows) + " rows", "a MenuID", " rows"));
  }
  // The loop keeps the returned vector alive until it ends, so its strings can be moved out
  // instead of copied.
  for (std::string& reason : CaptionWidthReasons(Image)) reasons.push_back(std::move(reason));
  if (std::string fault = TValueTable(Image).Fault(); !fault.empty()) {
    reasons.push_back(std::move(fault));
  }
  return reasons;
}

std::vector<std::string> StructureReasons(const Model::TMenuTreeNode& Node, const TTableRow* Row) {
  std::vector<std::string> reasons;
  // This comes before the test for Row because it needs the node alone: an item that has no row,
  // such as the root, still gets its child count checked.
  if (Node.ChildCount() > kLargestByte) {
    reasons.push_back(OverLimit("it has " + std::to_string(Node.ChildCount()) + " children",
                                "a child count", ""));
  }
  if (Row == nullptr) return reasons;
  const Model::TItemValue& value = Node.Value();
  if (value.Kind != Model::TValueKind::None) {
    const char* what = value.Kind == Model::TValueKind::Number ? "number" : "choice";
    // A value that cannot be set at all is reported as such, and the wrong style is mentioned only
    // when the value itself is sound. An item thus gets at most one reason about its value.
    if (std::string fault = Model::ValueFault(value); !fault.empty()) {
      reasons.push_back(std::string("its ") + what + " cannot be set on the device: " + fault);
    } else if (Row->SubItem || Row->Kind != KindValue("MENU_TEXT")) {
      reasons.push_back(std::string("it is a ") + what + ", which only a MENU_TEXT item shows, " +
                        "but it is written as " + std::string(Row->KindName));
    }
  }
  // A submenu's kind is a base plus its pair number, so it grows with the pair and can pass one
  // byte even though each style's own kind fits. The message spells out the sum so that the figure
  // can be followed.
  if (Row->SubItem && Row->Kind > kLargestByte) {
    reasons.push_back(OverLimit("its submenu kind " + std::string(kSubItemKindName) + "+" +
                                    std::to_string(Row->Pair) + " is " + std::to_string(Row->Kind),
                                "a kind", ""));
  }
  if (Row->Kind < 0) {
    reasons.push_back("its style " + std::string(Row->KindName) +
                      " belongs to the root, and the header defines no such kind");
  }
  return reasons;
}

namespace {

// DefineReasons for Node, whose Define writes Name.
std::vector<std::string> NamedDefineReasons(const Model::TMenuTreeNode& Node,
                                            const std::string& Name,
                                            const std::vector<TNamedItem>& SameName,
                                            Model::TCharset Charset) {
  // Name is passed in because DefineProblems already needs it for its lookup. Reasons from the
  // text come first, then the clashes.
  std::vector<std::string> reasons;
  if (Node.Parent() == nullptr || Node.Define().empty()) return reasons;
  AddDefineTextReasons(Node.Define(), Name, reasons);
  AddClashReasons(Node, Name, SameName, Charset, reasons);
  return reasons;
}

}  // namespace

std::vector<std::string> DefineReasons(const Model::TMenuTreeNode& Node,
                                       const std::vector<TNamedItem>& SameName,
                                       Model::TCharset Charset) {
  if (Node.Parent() == nullptr || Node.Define().empty()) return {};
  return NamedDefineReasons(Node, DefineName(Node.Define()), SameName, Charset);
}

std::string CaptionCutReason(const Model::TMenuTreeNode& Node, int32_t CaptionWidth,
                             Model::TCharset Charset) {
  // Lengths are in bytes, and a caption that fills the width exactly is not cut. An 11-byte
  // "Temperature" at width 8 is quoted as "Temperat". The test for a width below 1 must come
  // before the cast, which would turn a negative width into a huge one. ValidateForExport does not
  // ask for this reason, so a cut caption does not stop an export.
  const std::string& caption = Node.Caption();
  if (Node.Parent() == nullptr || CaptionWidth < 1 ||
      caption.size() <= static_cast<size_t>(CaptionWidth)) {
    return std::string();
  }
  return "its caption is " + std::to_string(caption.size()) +
         " characters, but the caption width is " + std::to_string(CaptionWidth) +
         ": Export cuts it to \"" +
         Model::QuotedCaption(
             std::string_view(caption).substr(0, static_cast<size_t>(CaptionWidth)), Charset) +
         "\".";
}

std::vector<TExportProblem> ValidateForExport(const TTableImage& Image,
                                              const Model::TMenuTree& Tree) {
  std::vector<TExportProblem> problems;
  const std::vector<TItem> items = ItemsOf(Tree);
  if (items.empty()) return problems;

  // Problems of the menu as a whole carry no node, index -1 and MenuID 0, and go ahead of the
  // items; ProblemText tells them by the null node. With an empty tree the function has already
  // returned, so even a bad caption width is not reported then.
  TExportProblem menu{nullptr, -1, 0, MenuReasons(Image)};
  if (!menu.Reasons.empty()) problems.push_back(std::move(menu));

  const TNameClashes clashes = FindNameClashes(items);
  const auto menuIdOf = [&Image](const TItem& Item) {
    const TTableRow* row = Image.RowOfItem(Item.AbsoluteIndex);
    return row ? MenuIdOfRow(Image, *row) : 0;
  };

  for (size_t i = 0; i < items.size(); ++i) {
    const TItem& item = items[i];
    const Model::TMenuTreeNode& node = *item.Node;
    const TTableRow* row = Image.RowOfItem(item.AbsoluteIndex);
    TExportProblem problem{&node, item.AbsoluteIndex, menuIdOf(item), StructureReasons(node, row)};
    // Without a row the item writes no caption or name into the table, so only the structure
    // reasons apply to it.
    if (row != nullptr) {
      for (std::string& reason : CaptionCharsetReasons(row->Caption, Image.Charset())) {
        problem.Reasons.push_back(std::move(reason));
      }
      // Stays empty for an item whose name is its own, which AddClashReasons takes as no clash.
      // Otherwise it receives the whole group, the item itself included, and AddClashReasons
      // leaves that one out.
      std::vector<TNamedItem> sameName;
      if (clashes.Group[i] >= 0) {
        for (const TItem& other : clashes.Clashes[static_cast<size_t>(clashes.Group[i])]) {
          sameName.push_back({other.Node, menuIdOf(other)});
        }
        SortByMenuId(sameName);
      }
      for (std::string& reason : DefineReasons(node, sameName, Image.Charset())) {
        problem.Reasons.push_back(std::move(reason));
      }
    }
    if (!problem.Reasons.empty()) problems.push_back(std::move(problem));
  }
  return problems;
}

namespace {

// What the caption width makes of a Menu table of Rows rows on Display.
std::vector<std::string> CaptionWidthReasons(int32_t Width, long long Rows,
                                             const Model::TDisplaySize& Display) {
  std::vector<std::string> reasons;
  // Both entry points below end up here, one with the rows of a finished image and one with a
  // plain count. The two table size reasons exclude each other: the first needs a table within the
  // limit, as with no rows yet, and the second one beyond it.
  const size_t captionBytes = TTableImage::CaptionBytesFor(Width);
  if (Width < 0) {
    reasons.push_back("its caption width is " + std::to_string(Width) +
                      ", but firmware steps through the Menu table by CAPTION_LENGTH + 1 bytes, "
                      "so the width must be 1 or more");
  } else if (Width == 0) {
    reasons.push_back(
        "its caption width is 0, so no caption can be shown: the width must be 1 "
        "or more");
  }
  const long long tableBytes = TTableImage::MenuTableSizeFor(Rows, captionBytes);
  if (tableBytes <= kLargestTable && static_cast<long long>(captionBytes) > kWidestCaption) {
    // No row yet, but the first one added could not be compiled, nor shown.
    reasons.push_back("its caption width is " + std::to_string(Width) +
                      ", which leaves no room for one row (the caption bytes, a kind byte, then "
                      "MENU_END) in a table of at most " +
                      std::to_string(kLargestTable) + " bytes");
  }
  if (tableBytes > kLargestTable) {
    reasons.push_back("its Menu table takes " + std::to_string(tableBytes) + " bytes (" +
                      std::to_string(Rows) + " rows of " + std::to_string(captionBytes) +
                      " caption bytes and a kind byte, then MENU_END), but a table holds "
                      "at most " +
                      std::to_string(kLargestTable) + " bytes");
  }
  for (std::string& reason : DisplayReasons(Width, Display)) reasons.push_back(std::move(reason));
  return reasons;
}

}  // namespace

std::vector<std::string> CaptionWidthReasons(const TTableImage& Image) {
  return CaptionWidthReasons(Image.CaptionWidth(), static_cast<long long>(Image.Rows().size()),
                             Image.Display());
}

std::vector<std::string> CaptionWidthProblems(const Model::TMenuTree& Tree, int32_t CaptionWidth,
                                              const Model::TDisplaySize& Display) {
  // Only the count of rows matters: the tree is not numbered for it.
  const long long rows = Tree.Root() ? Tree.Count() - 1 : 0;
  // The root takes no row, hence the count less one; a tree without a root counts as no rows.
  return CaptionWidthReasons(CaptionWidth, rows, Display);
}

std::vector<std::string> DisplayReasons(int32_t CaptionWidth, const Model::TDisplaySize& Display) {
  std::vector<std::string> reasons;
  // A row on the display is the cursor's column, the caption and the mark's column.
  constexpr long long kMarkColumns = 2;
  // A negative width counts as 0 here, as CaptionWidthReasons has its own reason for it. The wider
  // type keeps the sum with the marks from overflowing. On a 16-column display a caption of 14
  // just fits, while 15 needs 17 columns and is reported.
  const long long caption = CaptionWidth > 0 ? CaptionWidth : 0;
  if (Display.IsSet() && caption + kMarkColumns > Display.Columns) {
    reasons.push_back("a caption of " + std::to_string(caption) + " and its marks need " +
                      std::to_string(caption + kMarkColumns) + " columns; the display has " +
                      std::to_string(Display.Columns));
  }
  return reasons;
}

std::vector<std::string> DisplayFitWarnings(int32_t CaptionWidth,
                                            const Model::TDisplaySize& Display) {
  std::vector<std::string> warnings;
  // A row on the display is the cursor's column, the caption and the mark's column.
  constexpr int32_t kMarkColumns = 2;
  const Model::TDisplaySize& module = Model::kProjectDisplaySize;
  // Speaks only while no display is set; once one is, DisplayReasons takes over. The marks are
  // subtracted from the module's columns rather than added to CaptionWidth, so a width near the
  // top of int32_t cannot overflow before it is widened below.
  if (Display.IsSet() || CaptionWidth <= module.Columns - kMarkColumns) return warnings;
  const long long needed = static_cast<long long>(CaptionWidth) + kMarkColumns;
  // The narrowest offered display it fits; of two as narrow, the more common.
  const Model::TDisplaySize* fits = nullptr;
  for (const Model::TDisplaySize& size : Model::kOfferedDisplaySizes) {
    // The strict comparison keeps the earlier of two equally wide displays, so the order of
    // kOfferedDisplaySizes decides ties. If none is wide enough, fits stays null and the warning
    // gives a number of columns instead of a display.
    if (size.Columns >= needed && (!fits || size.Columns < fits->Columns)) fits = &size;
  }
  const std::string display = fits ? "a " + Model::DisplaySizeName(*fits) + " display"
                                   : "a display of " + std::to_string(needed) + " columns";
  warnings.push_back("a caption width of " + std::to_string(CaptionWidth) + " needs " +
                     std::to_string(needed) + " columns, but the " +
                     Model::DisplaySizeName(module) +
                     " display a project drives while Display is not set shows " +
                     std::to_string(module.Columns - kMarkColumns) + "; it needs " + display +
                     ", or a caption width of " + std::to_string(module.Columns - kMarkColumns));
  return warnings;
}

std::vector<std::string> CaptionCharsetReasons(std::string_view WrittenBytes,
                                               Model::TCharset Charset) {
  // WrittenBytes are the caption's bytes as the table holds them, not the text of the tree. Each
  // unknown byte is listed once, in order of appearance, and Latin1 never gives a reason.
  std::vector<std::string> reasons;
  if (Charset == Model::TCharset::Latin1) return reasons;
  std::vector<std::string> unknown;
  std::string seen;
  for (const char c : WrittenBytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!Model::IsUnknownCode(byte, Charset) || seen.find(c) != std::string::npos) continue;
    seen += c;
    unknown.push_back(StrTools::HexByte(byte));
  }
  if (!unknown.empty()) {
    reasons.push_back("its caption holds " + ListOf(unknown) +
                      (unknown.size() == 1 ? ", which shows" : ", which show") +
                      " no known character on an " + std::string(Model::CharsetName(Charset)) +
                      " display");
  }
  return reasons;
}

std::vector<std::string> DefineProblems(const Model::TMenuTree& Tree, const TDefineNameIndex& Names,
                                        const Model::TMenuTreeNode& Node, Model::TCharset Charset) {
  if (Node.Parent() == nullptr || Node.Define().empty()) return {};
  const std::string name = DefineName(Node.Define());
  std::vector<TNamedItem> sameName;
  const auto& items = Names.ItemsWriting(name);
  // Node itself is in the list, so a single entry means that nobody shares the name, and no MenuID
  // has to be worked out. This holds only if Names follows the same tree as Tree.
  if (items.size() > 1) {
    for (const Model::TMenuTreeNode* item : items)
      sameName.push_back({item, Model::MenuIdOf(Tree, *item)});
    SortByMenuId(sameName);
  }
  return NamedDefineReasons(Node, name, sameName, Charset);
}

// Reasons are clauses without a full stop, so two of them become "first; second." in one sentence.
std::string ReasonsText(const TExportProblem& Problem) {
  std::string text;
  for (size_t i = 0; i < Problem.Reasons.size(); ++i) {
    if (i > 0) text += "; ";
    text += Problem.Reasons[i];
  }
  return text + ".";
}

std::string ProblemText(const TExportProblem& Problem, Model::TCharset Charset) {
  return (Problem.Node == nullptr ? std::string("The menu")
                                  : Model::ItemLabel(*Problem.Node, Problem.MenuID, Charset)) +
         ": " + ReasonsText(Problem);
}

std::string ExportRefusalMessage(const std::vector<TExportProblem>& Problems,
                                 Model::TCharset Charset) {
  std::vector<std::string> sentences;
  // Only the problems that can be listed are put into words, but the full count goes along, so
  // RefusalMessage can still tell how many are left out.
  sentences.reserve(std::min(Problems.size(), kListedProblems));
  for (size_t p = 0; p < Problems.size() && p < kListedProblems; ++p) {
    sentences.push_back(ProblemText(Problems[p], Charset));
  }
  return RefusalMessage(kCompileRefusal, sentences, Problems.size());
}

std::string RefusalMessage(std::string_view Opening, const std::vector<std::string>& Sentences,
                           size_t Count) {
  std::string message(Opening);
  // A message box shows the whole text: a menu with thousands of offending items lists the
  // first ones and counts the rest.
  const size_t listed = std::min({Sentences.size(), Count, kListedProblems});
  for (size_t p = 0; p < listed; ++p) message += "\n" + Sentences[p];
  if (Count > listed) {
    const size_t more = Count - listed;
    message += "\n" + std::to_string(more) + (more == 1 ? " more item has" : " more items have") +
               " problems too.";
  }
  return message + "\nNothing was written.";
}

}  // namespace MenuFile
