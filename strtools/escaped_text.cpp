#include "strtools/escaped_text.h"

namespace StrTools {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The length of the well-formed UTF-8 sequence at Text[At], or 0 when there is none.
size_t SequenceLength(std::string_view Text, size_t At) {
  const auto lead = static_cast<unsigned char>(Text[At]);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (At + length > Text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(Text[At + i]);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

void AppendByteEscape(std::string& Out, unsigned char Byte) {
  Out += "\\x";
  Out += kDigits[Byte >> 4];
  Out += kDigits[Byte & 0xF];
}

std::string EscapeControlCharacters(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    const auto byte = static_cast<unsigned char>(Text[i]);
    const size_t length = SequenceLength(Text, i);
    if (length == 0 || ((byte < 0x20 && byte != '\n') || byte == 0x7F)) {
      AppendByteEscape(out, byte);
      ++i;
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(Text[i + 1]) < 0xA0) {
      // U+0080 to U+009F: among them CSI, which terminals take as ESC [.
      out += "\\u00";
      const auto low = static_cast<unsigned char>(Text[i + 1]);
      out += kDigits[low >> 4];
      out += kDigits[low & 0xF];
      i += 2;
    } else {
      out.append(Text, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace StrTools
