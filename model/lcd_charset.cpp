/*
 * Maps character sets to their three names and back. NamesOf holds the names once; the three
 * getters each pick one, and CharsetFromName compares a text with all three for the entries of
 * kCharsets in turn. ParseCharset turns its empty result into an exception.
 */
#include "model/lcd_charset.h"

#include "model/named_choices.h"
#include "strtools/ascii_case.h"

namespace Model {

namespace {

struct TCharsetNames {
  std::string_view Name;
  std::string_view FileName;
  std::string_view ShortName;
};

// The views point at string literals, so they stay valid for the whole run. Latin1 leaves the
// switch for the return below, which also serves a value outside the enum.
constexpr TCharsetNames NamesOf(TCharset Charset) {
  switch (Charset) {
    case TCharset::HD44780A00:
      return {"HD44780-A00", "A00", "a00"};
    case TCharset::HD44780A02:
      return {"HD44780-A02", "A02", "a02"};
    case TCharset::ST7066_0B:
      return {"ST7066-0B", "ST7066-0B", "st7066-0b"};
    case TCharset::Latin1:
      break;
  }
  return {"Latin-1", "Latin-1", "latin1"};
}

}  // namespace

std::string_view CharsetName(TCharset Charset) { return NamesOf(Charset).Name; }

std::string_view CharsetFileName(TCharset Charset) { return NamesOf(Charset).FileName; }

std::string_view CharsetShortName(TCharset Charset) { return NamesOf(Charset).ShortName; }

std::optional<TCharset> CharsetFromName(std::string_view Text) {
  // A set left out of kCharsets would have names but could not be found by them.
  for (const TCharset charset : kCharsets) {
    const TCharsetNames names = NamesOf(charset);
    if (StrTools::EqualIgnoringCase(Text, names.Name) ||
        StrTools::EqualIgnoringCase(Text, names.FileName) ||
        StrTools::EqualIgnoringCase(Text, names.ShortName)) {
      return charset;
    }
  }
  return std::nullopt;
}

EUnknownCharset::EUnknownCharset(std::string_view Text)
    : std::invalid_argument("'" + std::string(Text) +
                            "' is not a character set; the character sets are " +
                            ChoiceList(kCharsets, CharsetName)) {}

TCharset ParseCharset(std::string_view Text) {
  if (const std::optional<TCharset> charset = CharsetFromName(Text)) return *charset;
  throw EUnknownCharset(Text);
}

}  // namespace Model
