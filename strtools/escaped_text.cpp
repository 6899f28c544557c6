/*
 * Walks the text one UTF-8 sequence at a time and copies it or writes it as an escape. Each step
 * advances by at least one byte, so broken input cannot stall the loop.
 */
#include "strtools/escaped_text.h"

#include "strtools/utf8.h"

namespace StrTools {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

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
    const size_t length = Utf8SequenceLength(Text, i);
    if (length == 0 || ((byte < 0x20 && byte != '\n') || byte == 0x7F)) {
      // Only one byte is consumed, so a good character right after a broken lead byte survives: C3
      // 28 gives \xC3 and then "(".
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
