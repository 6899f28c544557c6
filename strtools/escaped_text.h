#pragma once
// Text from outside (a file name, an option's value, a caption) made safe to show: a control
// character in a message would otherwise reach the terminal or the window as it is, where an
// escape sequence can move the cursor, recolour or hide what follows, or set the title.

#include <string>
#include <string_view>

namespace StrTools {

// Appends "\xNN", the byte's two digits in capitals.
void AppendByteEscape(std::string& Out, unsigned char Byte);

// Text, UTF-8 as every message, with each control character written out: C0 codes (but the
// line feed, which ends a message's lines) and DEL as \x1B, C1 code points (U+0080 to U+009F)
// as \u009B, and each byte that is not part of well-formed UTF-8 as \xNN. Everything else,
// a backslash included, stays as it is.
std::string EscapeControlCharacters(std::string_view Text);

}  // namespace StrTools
