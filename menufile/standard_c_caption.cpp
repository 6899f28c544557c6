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

}  // namespace

void AppendCaptionComment(std::string& Out, std::string_view Caption, size_t Padding) {
  std::string escaped;
  AppendEscapedCaption(escaped, Caption);
  escaped.append(Padding, ' ');
  Out += "/*\"";
  for (size_t i = 0; i < escaped.size(); ++i) {
    const bool nextToStar =
        (i > 0 && escaped[i - 1] == '*') || (i + 1 < escaped.size() && escaped[i + 1] == '*');
    if (escaped[i] == '/' && nextToStar) {
      Out += "\\057";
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
  for (size_t i = 0; i < Padding; ++i) {
    Out += first ? "' '" : ",' '";
    first = false;
  }
}

}  // namespace MenuFile
