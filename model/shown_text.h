#pragma once
// Display bytes as a reader sees them in a terminal or a text file.

#include <string>
#include <string_view>

#include "model/lcd_charset.h"

namespace Model {

// Bytes in valid UTF-8 as the display of Charset shows them: each byte that shows a known
// character as that character, and each other byte (a user-defined character, a code whose
// character is unknown, a Latin-1 control code) as \xNN, so that no byte reaches a terminal
// as a control code and the text tells which byte it was.
std::string ShownText(std::string_view Bytes, TCharset Charset);

// Appends ShownText(Bytes, Charset) to Out.
void AppendShownText(std::string& Out, std::string_view Bytes, TCharset Charset);

// Caption bytes as a message quotes them: ShownText, with a backslash the display shows
// written "\\", so that an escape is never mistaken for text.
std::string QuotedCaption(std::string_view Bytes, TCharset Charset);

}  // namespace Model
