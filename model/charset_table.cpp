/*
 * Parses the tab-separated character tables built into the program into lookups that run both
 * ways, byte to character and character to byte. CharsetTable builds a table for each entry of
 * kCharsets on its first call, through BuildTable, which hands a ROM's text to RomTable and
 * computes Latin-1 in a loop. RomTable reads the lines first and fills Codes afterwards, since the
 * order of insertion settles which byte writes a character. A malformed text ends in the exception
 * of Damaged, so no half-read table is handed out.
 */
#include "model/charset_table.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The files of model/charsets/, built into the program by tools/embed_text.cmake.
extern const char kCharsetTextA00[];
extern const unsigned long kCharsetTextA00Size;
extern const char kCharsetTextA02[];
extern const unsigned long kCharsetTextA02Size;
extern const char kCharsetTextST7066[];
extern const unsigned long kCharsetTextST7066Size;

namespace Model {

namespace {

constexpr size_t kCodes = 256;
// The datasheets address the eight user-defined characters at 00-07 and again at 08-0F.
constexpr unsigned kUserDefinedCodes = 0x10;

[[noreturn]] void Damaged(TCharset Charset, const std::string& What) {
  throw std::logic_error("The character table of " + std::string(CharsetName(Charset)) +
                         " is damaged: " + What);
}

// "U+00FC" as a code point; -1 for anything else.
long CodePoint(std::string_view Text) {
  // Six to eight characters leave four to six hex digits, so the value stays below 0x1000000 and
  // cannot overflow a long. "U+00FC" gives 15 * 16 + 12 = 252; lower-case digits are refused.
  if (Text.size() < 6 || Text.size() > 8 || Text.substr(0, 2) != "U+") return -1;
  long value = 0;
  for (const char c : Text.substr(2)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value <= 0x10FFFF ? value : -1;
}

std::vector<std::string_view> SplitAt(std::string_view Text, char Separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = Text.find(Separator, start);
    // A separator at the very end yields a last empty part, so a line whose last column is empty
    // still counts five fields; an empty text gives one empty part rather than none.
    parts.push_back(Text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

TCharsetTable Latin1Table() {
  TCharsetTable table;
  for (unsigned code = 0; code < kCodes; ++code) {
    table.Characters[code] = code;
    // Latin-1 numbers are the first 256 Unicode code points, so no text is needed; control codes
    // enter Codes as well and can be written back.
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    table.Kinds[code] = control ? TCodeKind::Control : TCodeKind::Character;
    table.Codes.emplace(code, static_cast<unsigned char>(code));
  }
  return table;
}

// One line per code: code, shown, unicode, name, also typed as; tab-separated. Lines that
// open with '#' are comments. The unicode column is the one read: the shown column is empty
// for characters below 0x20.
TCharsetTable RomTable(TCharset Charset, std::string_view Text) {
  TCharsetTable table;
  std::array<bool, kCodes> seen{};
  for (const std::string_view line : SplitAt(Text, '\n')) {
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = SplitAt(line, '\t');
    if (fields.size() != 5) Damaged(Charset, "the line \"" + std::string(line) + "\"");
    const long code = CodePoint("U+00" + std::string(fields[0]));
    // The length is tested before seen is indexed: two digits keep the code at 0xFF or below,
    // while a longer field could parse to a number past the end of the array.
    if (code < 0 || fields[0].size() != 2 || seen[static_cast<size_t>(code)]) {
      Damaged(Charset, "the code \"" + std::string(fields[0]) + "\"");
    }
    const auto byte = static_cast<size_t>(code);
    seen[byte] = true;
    const long character = fields[2].empty() ? -1 : CodePoint(fields[2]);
    if (!fields[2].empty() && character < 0) {
      Damaged(Charset, "the character \"" + std::string(fields[2]) + "\"");
    }
    if (byte < kUserDefinedCodes) {
      table.Kinds[byte] = TCodeKind::UserDefined;
      table.Characters[byte] = static_cast<char32_t>(byte);
    } else if (character >= 0) {
      table.Kinds[byte] = TCodeKind::Character;
      table.Characters[byte] = static_cast<char32_t>(character);
    } else {
      table.Kinds[byte] = TCodeKind::Unknown;
      // Code 0x80, for instance, becomes U+E080, which keeps unknown codes distinct from one
      // another in the check for duplicates below.
      table.Characters[byte] = kUnknownCodeBase + static_cast<char32_t>(byte);
    }
    for (const std::string_view also : SplitAt(fields[4], ' ')) {
      if (also.empty()) continue;
      const long alternative = CodePoint(also);
      if (alternative < 0) Damaged(Charset, "the character \"" + std::string(also) + "\"");
      table.AlsoTypedAs[byte].push_back(static_cast<char32_t>(alternative));
    }
  }
  for (size_t byte = 0; byte < kCodes; ++byte) {
    if (!seen[byte]) Damaged(Charset, "no line for code " + std::to_string(byte));
    const auto [at, added] =
        table.Codes.emplace(table.Characters[byte], static_cast<unsigned char>(byte));
    if (!added) Damaged(Charset, "two codes show one character");
  }
  // A character a code shows is written with that code, even where another names it as one
  // of its alternatives.
  for (size_t byte = 0; byte < kCodes; ++byte) {
    for (const char32_t also : table.AlsoTypedAs[byte]) {
      // Since emplace never replaces an entry, two codes that list the same alternative leave it
      // to the lower one.
      table.Codes.emplace(also, static_cast<unsigned char>(byte));
    }
  }
  return table;
}

TCharsetTable BuildTable(TCharset Charset) {
  switch (Charset) {
    case TCharset::HD44780A00:
      return RomTable(Charset, std::string_view(kCharsetTextA00, kCharsetTextA00Size));
    case TCharset::HD44780A02:
      return RomTable(Charset, std::string_view(kCharsetTextA02, kCharsetTextA02Size));
    case TCharset::ST7066_0B:
      return RomTable(Charset, std::string_view(kCharsetTextST7066, kCharsetTextST7066Size));
    case TCharset::Latin1:
      break;
  }
  return Latin1Table();
}

}  // namespace

std::optional<unsigned char> TCharsetTable::CodeOf(char32_t Character) const {
  const auto found = Codes.find(Character);
  if (found == Codes.end()) return std::nullopt;
  return found->second;
}

const TCharsetTable& CharsetTable(TCharset Charset) {
  // The initialization of a function-local static runs once even when several threads call; if a
  // table is damaged, the exception leaves it undone and the next call tries again.
  static const std::array<TCharsetTable, kCharsets.size()> tables = [] {
    std::array<TCharsetTable, kCharsets.size()> built;
    for (size_t i = 0; i < kCharsets.size(); ++i) built[i] = BuildTable(kCharsets[i]);
    return built;
  }();
  // The enum value is the index, so kCharsets must list the sets in the order of their enum
  // values.
  return tables[static_cast<size_t>(Charset)];
}

}  // namespace Model
