// Fuzzer for the menu file reader: arbitrary bytes as a menu file. A refusal must be a menu
// file error that says what and where; a file that reads must survive a differential round
// trip: written out in its dialect, read back and written again, it gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"

namespace {

// The caption width the document has before the import.
constexpr int32_t kDocumentWidth = 16;

// Every row is padded to the caption width, so writing costs width x rows bytes: a file may
// legally ask for a width of 2^31 - 1, which no round trip here can afford to write.
constexpr int32_t kLargestWidthWritten = 4096;

// A define name that is not a C name (letters, digits and underscores once its blanks at
// either end are gone) may write a name line that reads back as a row, "#define MN_A/*MENU"
// for one. Such names cannot compile either, and the export's name check refuses them, so
// the round trip is owed only to menus whose names are C names.
bool DefinesAreCNames(const Model::TMenuTree& Tree) {
  for (const Model::TMenuTreeNode* node = Tree.Root(); node; node = node->NextInPreOrder()) {
    for (const char c : MenuFile::DefineName(node->Define())) {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
  }
  return true;
}

std::string Written(const Model::TMenuTree& Tree, int32_t Width, Model::TMenuDialect Dialect) {
  return MenuFile::BuildMenuText(MenuFile::TTableImage(Tree, Width), Dialect);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size) {
  using FuzzCheck::Escaped;
  using FuzzCheck::ExpectEqual;
  const std::string_view file(reinterpret_cast<const char*>(Bytes), Size);

  MenuFile::TParsedMenu first;
  try {
    first = MenuFile::ParseMenuText(file, kDocumentWidth);
  } catch (const MenuFile::EMenuFileError& error) {
    // What is wrong on the first line, where on the second.
    const std::string message = error.what();
    const size_t lineBreak = message.find('\n');
    if (lineBreak == 0 || lineBreak == std::string::npos ||
        message.find("Line ", lineBreak) != lineBreak + 1) {
      FuzzCheck::Fail("refusal without what and where: " + Escaped(message));
    }
    return 0;
  }
  if (!first.Tree || !first.Tree->Root()) FuzzCheck::Fail("a read gave no tree");
  if (first.CaptionWidth > kLargestWidthWritten || !DefinesAreCNames(*first.Tree)) return 0;

  // Written in the dialect the file names, then read and written again in the same one.
  const std::string once = Written(*first.Tree, first.CaptionWidth, first.Dialect);
  // A file we wrote must read without a word: an exception escaping here is a finding.
  MenuFile::TParsedMenu second = MenuFile::ParseMenuText(once, kDocumentWidth + 1);
  ExpectEqual<int>(static_cast<int>(second.Skipped.size()), 0,
                   "rows skipped in our own file\n" + once);
  ExpectEqual<int>(second.CaptionWidth, first.CaptionWidth, "caption width read back");
  ExpectEqual<int>(second.Tree->Count(), first.Tree->Count(), "item count read back");
  ExpectEqual<int>(static_cast<int>(second.Dialect), static_cast<int>(first.Dialect),
                   "dialect read back");
  ExpectEqual<std::string>(Written(*second.Tree, second.CaptionWidth, second.Dialect), once,
                           "written, read and written again");
  return 0;
}
