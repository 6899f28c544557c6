/*
 * Builds menu file text in memory, from a single row up to whole files. The generators of whole
 * trees share one loop and differ in the function that gives it each row's parent index. Those
 * that draw at random seed their own engine, so a seed repeats its text under the same standard
 * library.
 */
#include "hostile_text.h"

#include <iterator>
#include <random>

#include "strtools/trim_format.h"

namespace HostileText {

namespace {

// Count rows; ParentOf(k) is the pre-order index of row k's parent (rows from 1).
template <typename Parent>
std::string GeneratedRows(int Count, Parent ParentOf) {
  std::string text;
  text.reserve(static_cast<size_t>(Count) * 56);
  for (int k = 1; k <= Count; ++k) {
    // Before row k is read the tree holds k nodes, so a parent index must lie between 0 and k - 1.
    text += Row(StrTools::IncNumSuffix("00", ParentOf(k)), "2", RowCaption(k));
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::string Row(const std::string& Parent, const std::string& Style, const std::string& Caption,
                const std::string& Define) {
  std::string row =
      "/*MENU  ST:" + Style + ", PD:" + Parent + ", ID:01*/ \"" + Caption + "\", MENU_TEXT,";
  if (!Define.empty()) row += "/*DEF " + Define + "*/";
  return row;
}

std::string RowCaption(int Index) { return "N" + std::to_string(Index); }

std::string NestedChain(int Count) {
  return GeneratedRows(Count, [](int k) { return k - 1; });
}

std::string FlatRows(int Count) {
  return GeneratedRows(Count, [](int) { return 0; });
}

std::string AlternatingParents(int Count) {
  // Rows 1 to 4 get the parents 0, 1, 0 and 3.
  return GeneratedRows(Count, [](int k) { return k % 2 == 1 ? 0 : k - 1; });
}

std::string RandomParents(int Count, unsigned Seed) {
  std::mt19937 random(Seed);
  return GeneratedRows(
      Count, [&random](int k) { return std::uniform_int_distribution<int>(0, k - 1)(random); });
}

std::string RandomBytes(unsigned Seed, size_t Length, bool Salted) {
  static const char* const pieces[] = {
      "/*MENU ", "/*menu", "/*MENU", "*/",   "/*DEF ", "/*OPTION CPL:",
      "\"",      ":",      ",",      " ST:", ", PD:",  "0",
      "1",       "$",      "-",      "0x",   "\r",     "\n",
      "\r\n"};
  std::mt19937 random(Seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::string text;
  text.reserve(Length + 16);
  while (text.size() < Length) {
    if (!Salted) {
      text += static_cast<char>(byte(random));
    } else if (byte(random) < 96) {
      text += pieces[piece(random)];
    } else {
      // A NUL ends the text, so the salted kind leaves it out and is read to its end.
      text += static_cast<char>(1 + byte(random) % 255);
    }
  }
  // The last piece may run past Length, so the text is cut back to it.
  text.resize(Length);
  return text;
}

}  // namespace HostileText
