#pragma once
// Captions are the bytes the display receives; the user reads and types them as text. These
// turn one into the other through a character set, and say which characters a display lacks.
// Text is UTF-8 in std::string, or code points in std::u32string.

#include <string>
#include <string_view>
#include <vector>

#include "model/lcd_charset.h"

namespace Model {

// Code points as UTF-8. A value that is no code point (a surrogate, beyond U+10FFFF) becomes
// U+FFFD.
void AppendUtf8(std::string& Out, char32_t Character);
std::string Utf8Of(std::u32string_view Text);
// UTF-8 as code points; each byte of an ill-formed sequence becomes U+FFFD.
std::u32string CodePointsOf(std::string_view Utf8);

// The text that Bytes show under Charset, one character per byte: the decoding never fails,
// and encoding the text again gives the same bytes (see TCharsetTable for the bytes that
// show no known character).
std::u32string DecodeCaption(std::string_view Bytes, TCharset Charset);
std::string DecodeCaptionUtf8(std::string_view Bytes, TCharset Charset);

// A character of a text that the display lacks: its place in the text (in code points) and
// the character.
struct TMissingCharacter {
  size_t Position;
  char32_t Character;
};

struct TEncodedCaption {
  // One byte per character; each missing character is written as '?' so that the bytes keep
  // their places, but such bytes are no caption to store: tell the user what is missing.
  std::string Bytes;
  std::vector<TMissingCharacter> Missing;  // in the order of the text; empty: all written

  bool Complete() const { return Missing.empty(); }
};

// The bytes that write Text under Charset: each character as the byte that shows it, else
// the byte it is best written with (° as 0xDF on HD44780-A00).
TEncodedCaption EncodeCaption(std::u32string_view Text, TCharset Charset);
TEncodedCaption EncodeCaptionUtf8(std::string_view Utf8, TCharset Charset);

// A character as a message names it: the character itself; a blank one by its name ("space",
// "no-break space") or number, since a message could not show it; "control code 0x1B"; or
// "code 0xE7 (no known character)".
std::string CharacterLabel(char32_t Character);
// The same for a character as Charset shows it, which tells a character ROM's user-defined
// characters from Latin-1's control codes: "user-defined character 0x03".
std::string CharacterLabel(char32_t Character, TCharset Charset);

// "Ä is not on an HD44780-A00 display", "€ is not in Latin-1".
std::string MissingCharacterReason(char32_t Character, TCharset Charset);

// One sentence for all the characters of a text that Charset lacks, each named once in the
// order of the text: "Ä and ß are not on an HD44780-A00 display". Empty for none.
std::string MissingCharactersReason(const std::vector<TMissingCharacter>& Missing,
                                    TCharset Charset);
// The same for characters a change from ShownIn to Charset would lose, each named as ShownIn
// shows it ("user-defined character 0x03").
std::string MissingCharactersReason(const std::vector<TMissingCharacter>& Missing, TCharset ShownIn,
                                    TCharset Charset);

// Whether the display shows a character the tables name for Byte: false for user-defined
// characters, unknown codes and Latin-1's control codes.
bool ShowsKnownCharacter(unsigned char Byte, TCharset Charset);

// Whether Byte is a code of a ROM whose character nobody can tell (a problem for Export);
// never for Latin-1, whose bytes are written as typed.
bool IsUnknownCode(unsigned char Byte, TCharset Charset);

// What a display line of Bytes shows, as UTF-8 for a terminal or a file: each byte's character,
// and Unshown for a byte without a known character.
std::string DisplayText(std::string_view Bytes, TCharset Charset, char Unshown = '?');

}  // namespace Model
