/*
 * Decides from the lead byte how long a sequence must be and how far its second byte may range,
 * then checks the bytes that follow.
 */
#include "strtools/utf8.h"

namespace StrTools {

size_t Utf8SequenceLength(std::string_view Text, size_t At) {
  // At must lie inside Text; it is read before any length check.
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
    // Only the second byte has a narrowed range: E0 80 80 fails because 0x80 is below 0xA0.
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view Text) {
  for (size_t i = 0; i < Text.size();) {
    // An empty text runs no round and counts as valid.
    const size_t length = Utf8SequenceLength(Text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace StrTools
