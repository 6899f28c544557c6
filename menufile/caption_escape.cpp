#include "menufile/caption_escape.h"

namespace MenuFile {

namespace {

bool IsOctalDigit(char C) { return C >= '0' && C <= '7'; }

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The byte a one-letter escape stands for, or -1 when the letter is no such escape.
int SimpleEscape(char Letter) {
  switch (Letter) {
    case '"':
    case '\'':
    case '?':
    case '\\':
      return Letter;
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    default:
      return -1;
  }
}

}  // namespace

void AppendEscapedCaption(std::string& Out, std::string_view Caption) {
  for (const char c : Caption) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      Out += '\\';
      Out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      Out += '\\';
      Out += static_cast<char>('0' + (byte >> 6));
      Out += static_cast<char>('0' + ((byte >> 3) & 7));
      Out += static_cast<char>('0' + (byte & 7));
    } else {
      Out += c;
    }
  }
}

std::string UnescapeCaption(std::string_view Body) {
  std::string caption;
  caption.reserve(Body.size());
  size_t i = 0;
  while (i < Body.size()) {
    if (Body[i] != '\\' || i + 1 == Body.size()) {
      caption += Body[i++];
      continue;
    }
    const char letter = Body[i + 1];
    if (IsOctalDigit(letter)) {
      int value = 0;
      size_t end = i + 1;
      for (; end < Body.size() && end < i + 4 && IsOctalDigit(Body[end]); ++end) {
        value = value * 8 + (Body[end] - '0');
      }
      caption += static_cast<char>(value & 0xFF);
      i = end;
    } else if (letter == 'x' && i + 2 < Body.size() && HexDigitValue(Body[i + 2]) >= 0) {
      int value = HexDigitValue(Body[i + 2]);
      size_t end = i + 3;
      if (end < Body.size() && HexDigitValue(Body[end]) >= 0) {
        value = value * 16 + HexDigitValue(Body[end]);
        ++end;
      }
      caption += static_cast<char>(value);
      i = end;
    } else if (SimpleEscape(letter) >= 0) {
      caption += static_cast<char>(SimpleEscape(letter));
      i += 2;
    } else {
      caption += Body.substr(i, 2);
      i += 2;
    }
  }
  return caption;
}

size_t ClosingQuote(std::string_view Line) {
  const size_t open = Line.find('"');
  if (open == std::string_view::npos) return open;
  for (size_t i = open + 1; i < Line.size(); ++i) {
    if (Line[i] == '\\') {
      ++i;
    } else if (Line[i] == '"') {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string CaptionBetweenQuotes(std::string_view Line) {
  const size_t open = Line.find('"');
  if (open == std::string_view::npos) return std::string(Line);
  const size_t close = ClosingQuote(Line);
  if (close == std::string_view::npos) return "";
  return UnescapeCaption(Line.substr(open + 1, close - open - 1));
}

}  // namespace MenuFile
