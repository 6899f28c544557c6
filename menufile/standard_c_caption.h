#pragma once
// A caption in a Menu row of the standard-C dialect: the quoted text in a comment of its own,
// for the reader and for people, then its bytes as character constants and numbers, for the
// compiler.

#include <string>
#include <string_view>

namespace MenuFile {

// Appends "/*"<Caption and Padding blanks, escaped as in a flash row>"*/". A "/" next to a
// "*" is written as the escape \057, so the caption can neither end the comment early nor
// open another one inside it, and a byte above 127 as its three-digit octal escape (\260
// for 0xB0), so the file is plain ASCII, the same text in every encoding a compiler or an
// editor assumes. The reader turns the escapes back.
void AppendCaptionComment(std::string& Out, std::string_view Caption, size_t Padding);

// Appends one constant per byte of Caption and Padding blanks, separated by commas: 'F' for
// printable ASCII ('\'' and '\\' for the quote and the backslash), 0xE9 for any other byte.
// A constant such as '\351' would be negative where char is signed, and C++ refuses that as a
// narrowing conversion in an unsigned char table. Nothing for no bytes.
void AppendCaptionBytes(std::string& Out, std::string_view Caption, size_t Padding);

}  // namespace MenuFile
