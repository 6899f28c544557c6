/*
 * Turns caption bytes into text and back through the table of a character set, and words the
 * messages about characters a set lacks. UTF-8 is first read into code points, because the table
 * is asked for whole characters, and decoded code points go out again through AppendUtf8. Bad
 * input stops neither direction: ill-formed UTF-8 turns into U+FFFD, and a character without a
 * code is written as '?' and recorded in Missing. The sentences about several missing characters
 * share one template and differ only in how they label a character.
 */
#include "model/caption_text.h"

#include <algorithm>
#include <cstdio>

#include "model/charset_table.h"

namespace Model {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kMissingByte = '?';

// Surrogates (0xD800 to 0xDFFF) are no characters, and UTF-8 may not hold them. AppendUtf8 and
// CodePointsOf share this test, so writing and reading agree on what is valid.
bool IsCodePoint(char32_t C) { return C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF); }

// The 2 in %02X is a least width: 3 gives "0x03", and a larger value takes more digits. Eight
// digits, the prefix and the terminator are 11 chars, so text is large enough.
std::string Hex(unsigned Value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", Value);
  return text;
}

// " is not on an HD44780-A00 display" / " is not in Latin-1", for one or more characters.
std::string NotOn(TCharset Charset, bool Several) {
  const std::string verb = Several ? " are not " : " is not ";
  if (Charset == TCharset::Latin1) return verb + "in Latin-1";
  return verb + "on an " + std::string(CharsetName(Charset)) + " display";
}

// The name of a character that shows as nothing or as a plain blank, which a message could
// not show; nullptr for any other.
const char* BlankName(char32_t Character) {
  switch (Character) {
    case U' ':
      return "space";
    case 0x00A0:
      return "no-break space";
    case 0x00AD:
      return "soft hyphen";
    case 0x3000:
      return "ideographic space";
    default:
      return nullptr;
  }
}

// The other blank and invisible characters, named by their number: the spaces and format
// characters of General Punctuation, and the byte-order mark.
bool IsBlank(char32_t Character) {
  return (Character >= 0x2000 && Character <= 0x200F) ||
         (Character >= 0x2028 && Character <= 0x202F) ||
         (Character >= 0x205F && Character <= 0x206F) || Character == 0xFEFF;
}

std::string CodePointName(char32_t Character) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(Character));
  return text;
}

}  // namespace

// The lead byte carries the top bits and each further byte six more. For ° (U+00B0), 0xB0 >> 6 is
// 2 and 0xB0 & 0x3F is 0x30, which gives the bytes C2 B0.
void AppendUtf8(std::string& Out, char32_t Character) {
  const char32_t c = IsCodePoint(Character) ? Character : kReplacement;
  if (c < 0x80) {
    Out += static_cast<char>(c);
  } else if (c < 0x800) {
    Out += static_cast<char>(0xC0 | (c >> 6));
    Out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    Out += static_cast<char>(0xE0 | (c >> 12));
    Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (c >> 18));
    Out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8Of(std::u32string_view Text) {
  std::string utf8;
  utf8.reserve(Text.size());
  for (const char32_t c : Text) AppendUtf8(utf8, c);
  return utf8;
}

std::u32string CodePointsOf(std::string_view Utf8) {
  std::u32string text;
  text.reserve(Utf8.size());
  // The loop head does not advance i: a good sequence moves it by its length, a bad one by a
  // single byte, so the bytes after a bad lead are tried as leads themselves. E2 82 41 gives
  // U+FFFD, U+FFFD and 'A'; skipping all three bytes would swallow the 'A'.
  for (size_t i = 0; i < Utf8.size();) {
    const auto lead = static_cast<unsigned char>(Utf8[i]);
    // A length still 0 after the tests marks a byte that cannot start a sequence: 0x80 to 0xBF
    // continue one, 0xC0 and 0xC1 could only start overlong forms, and from 0xF5 on the value
    // would pass U+10FFFF.
    size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;  // the smallest value of this length: anything below is overlong
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      c = lead & 0x1Fu;
      least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      c = lead & 0x0Fu;
      least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
      c = lead & 0x07u;
      least = 0x10000;
    }
    // The length is checked against the end of the text first, so that a sequence cut off there is
    // not read past it.
    bool wellFormed = length > 0 && i + length <= Utf8.size();
    for (size_t k = 1; wellFormed && k < length; ++k) {
      const auto next = static_cast<unsigned char>(Utf8[i + k]);
      wellFormed = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3Fu);
    }
    // This needs the finished value. E0 80 80 gives 0, below the least 0x800; ED A0 80 gives the
    // surrogate 0xD800; F4 90 80 80 gives 0x110000, beyond the last code point.
    if (wellFormed && (c < least || !IsCodePoint(c))) wellFormed = false;
    if (!wellFormed) {
      text += kReplacement;
      ++i;
      continue;
    }
    text += c;
    i += length;
  }
  return text;
}

std::u32string DecodeCaption(std::string_view Bytes, TCharset Charset) {
  const TCharsetTable& table = CharsetTable(Charset);
  std::u32string text;
  text.reserve(Bytes.size());
  // Where char is signed, a byte such as 0xDF is negative; without the cast it would index outside
  // the table.
  for (const char byte : Bytes) text += table.Characters[static_cast<unsigned char>(byte)];
  return text;
}

std::string DecodeCaptionUtf8(std::string_view Bytes, TCharset Charset) {
  return Utf8Of(DecodeCaption(Bytes, Charset));
}

TEncodedCaption EncodeCaption(std::u32string_view Text, TCharset Charset) {
  const TCharsetTable& table = CharsetTable(Charset);
  TEncodedCaption encoded;
  encoded.Bytes.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    if (const std::optional<unsigned char> code = table.CodeOf(Text[i])) {
      encoded.Bytes += static_cast<char>(*code);
    } else {
      encoded.Bytes += kMissingByte;
      // The position counts code points, not UTF-8 bytes, and is also the index of the '?' in
      // Bytes, since each character writes one byte.
      encoded.Missing.push_back({i, Text[i]});
    }
  }
  return encoded;
}

TEncodedCaption EncodeCaptionUtf8(std::string_view Utf8, TCharset Charset) {
  return EncodeCaption(CodePointsOf(Utf8), Charset);
}

std::string CharacterLabel(char32_t Character) {
  if (Character < 0x20 || (Character >= 0x7F && Character < 0xA0)) {
    return "control code " + Hex(Character);
  }
  // A code without a known character travels through the text as kUnknownCodeBase plus the code,
  // so the subtraction gives the byte back: base + 0xE7 is named "code 0xE7".
  if (Character >= kUnknownCodeBase && Character < kUnknownCodeBase + 0x100) {
    return "code " + Hex(Character - kUnknownCodeBase) + " (no known character)";
  }
  if (const char* name = BlankName(Character)) return name;
  if (IsBlank(Character)) return CodePointName(Character);
  std::string label;
  AppendUtf8(label, Character);
  return label;
}

std::string CharacterLabel(char32_t Character, TCharset Charset) {
  const TCharsetTable& table = CharsetTable(Charset);
  // CodeOf may also return a code the character is merely best written with. Comparing the table's
  // character with the one asked for keeps such a character from being called user-defined.
  if (const std::optional<unsigned char> code = table.CodeOf(Character);
      code && table.Characters[*code] == Character &&
      table.Kinds[*code] == TCodeKind::UserDefined) {
    return "user-defined character " + Hex(*code);
  }
  return CharacterLabel(Character);
}

std::string MissingCharacterReason(char32_t Character, TCharset Charset) {
  return CharacterLabel(Character) + NotOn(Charset, false);
}

namespace {

// The characters of Missing, each named once in the order of the text by Label, and the end of
// the sentence that says Charset lacks them; empty for none.
template <typename TLabel>
std::string MissingReason(const std::vector<TMissingCharacter>& Missing, TCharset Charset,
                          TLabel Label) {
  std::vector<char32_t> named;
  for (const TMissingCharacter& missing : Missing) {
    // Only the first occurrence is kept, in the order of the text: for "ÄßÄ" the list is Ä, ß.
    if (std::find(named.begin(), named.end(), missing.Character) == named.end()) {
      named.push_back(missing.Character);
    }
  }
  std::string text;
  for (size_t i = 0; i < named.size(); ++i) {
    // Only the last name is joined by "and": three names read "Ä, ß and €".
    if (i > 0) text += i + 1 == named.size() ? " and " : ", ";
    text += Label(named[i]);
  }
  // The verb follows the distinct characters, not the occurrences: "ÄÄ" still gives "is not".
  return named.empty() ? text : text + NotOn(Charset, named.size() > 1);
}

}  // namespace

std::string MissingCharactersReason(const std::vector<TMissingCharacter>& Missing,
                                    TCharset Charset) {
  return MissingReason(Missing, Charset, [](char32_t C) { return CharacterLabel(C); });
}

// ShownIn only labels the characters, while Charset is the set that lacks them. Both have the same
// type, so the compiler does not notice when they are swapped.
std::string MissingCharactersReason(const std::vector<TMissingCharacter>& Missing, TCharset ShownIn,
                                    TCharset Charset) {
  return MissingReason(Missing, Charset,
                       [ShownIn](char32_t C) { return CharacterLabel(C, ShownIn); });
}

bool ShowsKnownCharacter(unsigned char Byte, TCharset Charset) {
  return CharsetTable(Charset).Kinds[Byte] == TCodeKind::Character;
}

bool IsUnknownCode(unsigned char Byte, TCharset Charset) {
  return CharsetTable(Charset).Kinds[Byte] == TCodeKind::Unknown;
}

// Each byte gives one character, so columns keep their order, but a character may take several
// UTF-8 bytes: the size of the result is not the number of columns. Unshown is appended as a raw
// byte, so it has to be ASCII for the result to stay UTF-8.
std::string DisplayText(std::string_view Bytes, TCharset Charset, char Unshown) {
  const TCharsetTable& table = CharsetTable(Charset);
  std::string text;
  text.reserve(Bytes.size());
  for (const char byte : Bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (table.Kinds[code] == TCodeKind::Character) {
      AppendUtf8(text, table.Characters[code]);
    } else {
      text += Unshown;
    }
  }
  return text;
}

}  // namespace Model
