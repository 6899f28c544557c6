#pragma once
// Rewrites the string literals of an exported header's Menu initialiser into character
// constants, so that a standard C compiler lays the table out the way the microcontroller
// compilers do: each literal gives its bytes, in order, with no terminating NUL.

#include <stdexcept>
#include <string>
#include <string_view>

namespace FirmwareTest {

// The header cannot be rewritten: no Menu initialiser, or a token in it cannot be read.
class ERewriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes that the body of a C string literal (the text between its quotes) stands for.
// Knows the simple escapes, one to three octal digits and \x with hexadecimal digits.
std::string DecodeStringLiteralBody(std::string_view Body);

// The C character constant of one byte: 'F', '\'', '\\', or three-digit octal such as '\001'
// for bytes outside the printable ASCII range.
std::string CharConstant(unsigned char Byte);

// Header with every string literal between "Menu[]={" and its closing "};" replaced by the
// comma-separated character constants of its bytes. Adjacent literals join into one run of
// bytes; a run without bytes disappears together with the comma that follows it, as it adds
// nothing to the table. Everything else (comments, macros, names, expressions, literals
// outside the initialiser) is copied unchanged.
std::string RewriteMenuLiterals(std::string_view Header);

}  // namespace FirmwareTest
