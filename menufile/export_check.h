#pragma once
// What keeps a menu from compiling into the tables that were designed: define names that are
// not C names or that two items share, figures too large for the tables' single bytes, and,
// for the display the menu is made for, caption bytes that show no known character and rows
// wider than the display. Export refuses such a menu before it writes anything.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menufile/table_image.h"
#include "model/display_size.h"
#include "model/item_label.h"
#include "model/lcd_charset.h"
#include "model/menu_tree.h"

namespace MenuFile {

class TDefineNameIndex;

// The largest value of one unsigned char: the tables hold bytes, and ExecuteMenu takes one.
constexpr int kLargestByte = 255;

// Everything wrong with one item, or with the whole menu when Node is nullptr.
struct TExportProblem {
  const Model::TMenuTreeNode* Node;  // nullptr: the menu as a whole
  int AbsoluteIndex;                 // the item's place in pre-order; -1 for none
  int MenuID;                        // the item's row, as the header's row comment shows it
  std::vector<std::string> Reasons;  // each names the limit and the figure
};

// An item with the MenuID a message names it by.
struct TNamedItem {
  const Model::TMenuTreeNode* Node;
  int MenuID;
};

// The largest array a microcontroller's C compiler takes: object sizes there are 16-bit
// signed, so a bigger Menu table does not compile.
constexpr long long kLargestTable = 32767;
// The widest caption one row of such a table holds, with its kind byte and MENU_END.
constexpr long long kWidestCaption = kLargestTable - 2;

// Every problem of the menu whose image is Image, built from Tree: the whole menu's first,
// then the items in pre-order; empty when the header will compile into the designed tables.
// Changes nothing.
std::vector<TExportProblem> ValidateForExport(const TTableImage& Image,
                                              const Model::TMenuTree& Tree);

// Each rule below is written once; ValidateForExport and the live list of problems both
// apply them.

// The reasons the menu as a whole keeps Image from compiling: more rows than a MenuID numbers,
// then the caption width's reasons (CaptionWidthReasons).
std::vector<std::string> MenuReasons(const TTableImage& Image);

// The reasons Node's place in the tables keeps the header from compiling: more children than
// a child count holds, a submenu kind beyond one byte, a style only the root has. Row is Node's
// row; nullptr for the root.
std::vector<std::string> StructureReasons(const Model::TMenuTreeNode& Node, const TTableRow* Row);

// The reasons Node's Define would break the header: a character a C name cannot hold, "*/",
// a name another item writes too. SameName lists, by MenuID, every item whose Define writes
// Node's name, Node among them (empty when none shares it); Charset is the display's, for the
// captions the clash quotes. Empty for the root and for no Define.
std::vector<std::string> DefineReasons(const Model::TMenuTreeNode& Node,
                                       const std::vector<TNamedItem>& SameName,
                                       Model::TCharset Charset);

// The warning for a caption longer than CaptionWidth, which Export cuts: "its caption is 22
// characters, but the caption width is 14: Export cuts it to "..."."; empty when it fits, for
// the root and under a width below 1 (which is an error of its own).
std::string CaptionCutReason(const Model::TMenuTreeNode& Node, int32_t CaptionWidth,
                             Model::TCharset Charset);

// The reasons the caption width keeps Image from compiling into the designed tables (a
// width below 1, which shows no caption, a Menu table too large for a compiler, a width too wide
// for even one row of one, or rows wider than the image's display); empty when it is fine.
std::vector<std::string> CaptionWidthReasons(const TTableImage& Image);

// The same for Tree with CaptionWidth, on Display. For the property editor, which shows them
// while the user types the width or the display size.
std::vector<std::string> CaptionWidthProblems(const Model::TMenuTree& Tree, int32_t CaptionWidth,
                                              const Model::TDisplaySize& Display = {});

// The reason rows of CaptionWidth do not fit Display: "a caption of 16 and its marks need 18
// columns; the display has 16". Empty when they fit or the display size is not set.
std::vector<std::string> DisplayReasons(int32_t CaptionWidth, const Model::TDisplaySize& Display);

// While Display is not set, the warning that rows of CaptionWidth do not fit the display a
// firmware project then drives (the common 16x2 module), naming the offered display they fit
// and the width that fits the module: "a caption width of 16 needs 18 columns, but the 16x2
// display a project drives while Display is not set shows 14; it needs a 20x4 display, or a
// caption width of 14". Empty when they fit; a set Display has DisplayReasons instead.
std::vector<std::string> DisplayFitWarnings(int32_t CaptionWidth,
                                            const Model::TDisplaySize& Display);

// The reasons the caption bytes a row writes (the caption cut to the width) keep Charset's
// display from showing them: codes whose character nobody knows. Empty for Latin-1, whose
// bytes are written as typed. For the property editor, which shows them as the user types.
std::vector<std::string> CaptionCharsetReasons(std::string_view WrittenBytes,
                                               Model::TCharset Charset);

// DefineReasons for Node, the items that share its name taken from Names, an index that
// follows Tree: the cost grows with those items, not with the menu.
std::vector<std::string> DefineProblems(const Model::TMenuTree& Tree, const TDefineNameIndex& Names,
                                        const Model::TMenuTreeNode& Node, Model::TCharset Charset);

// The most problems the refusal lists one by one.
constexpr size_t kListedProblems = 20;

// One problem as one sentence in UTF-8: "<item or The menu>: <reason>; <reason>.", with the
// caption as Charset's display shows it.
std::string ProblemText(const TExportProblem& Problem, Model::TCharset Charset);
// The same without the item: "<reason>; <reason>."
std::string ReasonsText(const TExportProblem& Problem);

// The first line of a refusal for problems that keep the header from compiling.
constexpr std::string_view kCompileRefusal =
    "Export refused: firmware would not compile this menu into the tables it shows.";

// The one message that refuses an export with Problems, in UTF-8: the first kListedProblems of
// them, then how many more there are, with the captions as Charset's display shows them.
std::string ExportRefusalMessage(const std::vector<TExportProblem>& Problems,
                                 Model::TCharset Charset);

// A refusal: Opening, then the first kListedProblems of Sentences, one a line, then how many
// of Count problems were not listed, then "Nothing was written.".
std::string RefusalMessage(std::string_view Opening, const std::vector<std::string>& Sentences,
                           size_t Count);

}  // namespace MenuFile
