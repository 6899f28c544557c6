#pragma once
// Captions inside the Menu rows' string literals: the writer escapes what C would not take as
// itself, and the reader turns the escapes back.

#include <string>
#include <string_view>

namespace MenuFile {

// Appends Caption (already cut or padded to its width) as the body of a C string literal: a
// double quote as \", a backslash as \\, a byte below 0x20 or 0x7F as a three-digit octal
// escape such as \001 (three digits, so a digit that follows is never taken into it). Every
// other byte is written as it is, so a caption without those bytes is written unchanged.
void AppendEscapedCaption(std::string& Out, std::string_view Caption);

// The bytes a literal's body stands for: \ooo (one to three octal digits), \x with up to two
// hexadecimal digits, and \" \' \? \\ \a \b \f \n \r \t \v. A backslash before anything
// else is kept as it is, with the character after it.
std::string UnescapeCaption(std::string_view Body);

// Where the caption of a Menu row ends: the position of the first double quote after the
// line's first one that no backslash escapes; npos when the line holds no double quote, or
// no such closing one.
size_t ClosingQuote(std::string_view Line);

// The caption of a Menu row: the text between the line's first double quote and the next
// double quote that no backslash escapes, with its escapes turned back. As with the plain
// search between two quotes: the whole line when it holds no double quote, and the empty
// text when no closing quote follows.
std::string CaptionBetweenQuotes(std::string_view Line);

}  // namespace MenuFile
