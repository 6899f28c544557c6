#include "hostile_text.h"

#include <iterator>
#include <random>

namespace HostileText {

namespace {

// The writer's two-digit number field: at least two digits.
std::string TwoDigits(int Value) { return (Value < 10 ? "0" : "") + std::to_string(Value); }

std::string GeneratedRows(int Count, bool Nested) {
  std::string text;
  text.reserve(static_cast<size_t>(Count) * 56);
  for (int k = 1; k <= Count; ++k) {
    text += Row(TwoDigits(Nested ? k - 1 : 0), "2", RowCaption(k));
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

std::string NestedChain(int Count) { return GeneratedRows(Count, true); }

std::string FlatRows(int Count) { return GeneratedRows(Count, false); }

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
  text.resize(Length);
  return text;
}

}  // namespace HostileText
