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

// The same, written at At, which has room for four characters per byte of Caption; returns
// the position after the last character written.
char* PutEscapedCaption(char* At, std::string_view Caption);

// The bytes a literal's body stands for: \ooo (one to three octal digits), \x with up to two
// hexadecimal digits, and \" \' \? \\ \a \b \f \n \r \t \v. A backslash before anything
// else is kept as it is, with the character after it.
std::string UnescapeCaption(std::string_view Body);

// The caption of a Menu row: the text between the line's first double quote and the next
// double quote that no backslash escapes, with its escapes turned back. As with the plain
// search between two quotes: the whole line when it holds no double quote, and the empty
// text when no closing quote follows.
// When End is given, it receives the position just after the closing quote, or 0 when the
// caption is not closed.
std::string CaptionBetweenQuotes(std::string_view Line, size_t* End = nullptr);

// CaptionBetweenQuotes without the blanks at its end: the caption as the reader keeps it.
// From tells where to start looking for the first double quote, for a reader that knows that
// the line holds none before it.
std::string TrimmedCaptionBetweenQuotes(std::string_view Line, size_t* End, size_t From = 0);

}  // namespace MenuFile
