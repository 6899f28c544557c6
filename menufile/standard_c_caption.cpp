/*
 * Writes one caption twice, as quoted text inside a comment and as a list of byte constants. Both
 * forms take the same Padding, so they show the same row width.
 */
#include "menufile/standard_c_caption.h"

#include "menufile/caption_escape.h"
#include "strtools/hex_digits.h"

namespace MenuFile {

namespace {

void AppendByteConstant(std::string& Out, unsigned char Byte) {
  if (Byte == '\'' || Byte == '\\') {
    Out += "'\\";
    Out += static_cast<char>(Byte);
    Out += '\'';
  } else if (Byte >= 0x20 && Byte < 0x7F) {
    Out += '\'';
    Out += static_cast<char>(Byte);
    Out += '\'';
  } else {
    StrTools::AppendHexByte(Out, Byte);
  }
}

// "\ooo": three digits, so that a digit after it is never taken into it.
void AppendOctalEscape(std::string& Out, unsigned char Byte) {
  Out += '\\';
  // For 0xB0 the top two bits give 2, the next three give 6 and the last three give 0.
  Out += static_cast<char>('0' + (Byte >> 6));
  Out += static_cast<char>('0' + ((Byte >> 3) & 7));
  Out += static_cast<char>('0' + (Byte & 7));
}

}  // namespace

void AppendCaptionComment(std::string& Out, std::string_view Caption, size_t Padding) {
  std::string escaped;
  AppendEscapedCaption(escaped, Caption);
  escaped.append(Padding, ' ');
  Out += "/*\"";
  for (size_t i = 0; i < escaped.size(); ++i) {
    const bool nextToStar =
        (i > 0 && escaped[i - 1] == '*') || (i + 1 < escaped.size() && escaped[i + 1] == '*');
    // Where char is signed, a byte such as 0xB0 is negative and would fail the test against 0x80
    // without this cast.
    const auto byte = static_cast<unsigned char>(escaped[i]);
    if (escaped[i] == '/' && nextToStar) {
      Out += "\\057";
    } else if (byte >= 0x80) {
      AppendOctalEscape(Out, byte);
    } else {
      Out += escaped[i];
    }
  }
  Out += "\"*/";
}

void AppendCaptionBytes(std::string& Out, std::string_view Caption, size_t Padding) {
  bool first = true;
  for (const char c : Caption) {
    if (!first) Out += ',';
    AppendByteConstant(Out, static_cast<unsigned char>(c));
    first = false;
  }
  // The flag carries over from the caption, so an empty caption with two blanks gives ' ',' '
  // without a leading comma.
  for (size_t i = 0; i < Padding; ++i) {
    Out += first ? "' '" : ",' '";
    first = false;
  }
}

}  // namespace MenuFile
