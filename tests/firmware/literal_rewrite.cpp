/*
 * Scans C text by hand, without a full parser, and turns the string literals inside one array
 * initialiser into character constants. RewriteMenuLiterals finds where the initialiser's body
 * begins, then copies text while it tracks brace depth; each literal met on the way is measured by
 * SkipQuoted, decoded to bytes and written out again through CharConstant. The helpers share no
 * state and pass only indices into the same text. SkipComment and SkipQuoted must be called
 * exactly where their token opens. Text that cannot be read ends in ERewriteError, so a caller
 * gets no partial result.
 */
#include "tests/firmware/literal_rewrite.h"

#include <cstddef>

#include "strtools/hex_digits.h"

namespace FirmwareTest {

namespace {

bool IsIdentifierStart(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsIdentifierChar(char C) { return IsIdentifierStart(C) || (C >= '0' && C <= '9'); }

bool IsOctalDigit(char C) { return C >= '0' && C <= '7'; }

// The length check comes first, so a slash as the last character is not paired with a read past
// the end.
bool AtComment(std::string_view Text, size_t Pos) {
  return Pos + 1 < Text.size() && Text[Pos] == '/' &&
         (Text[Pos + 1] == '*' || Text[Pos + 1] == '/');
}

// Index just past the comment that opens at Pos.
size_t SkipComment(std::string_view Text, size_t Pos) {
  if (Text[Pos + 1] == '*') {
    const size_t close = Text.find("*/", Pos + 2);
    if (close == std::string_view::npos) throw ERewriteError("Unterminated comment");
    return close + 2;
  }
  // The newline is not part of the comment: callers meet it next as ordinary text.
  const size_t lineEnd = Text.find('\n', Pos);
  return lineEnd == std::string_view::npos ? Text.size() : lineEnd;
}

// Index just past the string literal or character constant that opens at Pos.
size_t SkipQuoted(std::string_view Text, size_t Pos) {
  const char quote = Text[Pos];
  for (size_t i = Pos + 1; i < Text.size(); ++i) {
    const char c = Text[i];
    // The character after a backslash is passed over unseen, so an escaped quote does not end the
    // token. A backslash at the very end runs the loop out and reaches the throw.
    if (c == '\\') {
      ++i;
    } else if (c == quote) {
      return i + 1;
    } else if (c == '\n' || c == '\r') {
      break;
    }
  }
  throw ERewriteError(quote == '"' ? "Unterminated string literal"
                                   : "Unterminated character constant");
}

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f' || C == '\v';
}

// Index of the next character that is neither white space nor part of a comment.
size_t SkipBlanksAndComments(std::string_view Text, size_t Pos) {
  while (Pos < Text.size()) {
    if (IsBlank(Text[Pos])) {
      ++Pos;
    } else if (AtComment(Text, Pos)) {
      Pos = SkipComment(Text, Pos);
    } else {
      break;
    }
  }
  return Pos;
}

// Index just past "[ ] = {" when that follows Pos (blanks and comments allowed between the
// tokens), or npos.
size_t MatchInitialiserOpening(std::string_view Text, size_t Pos) {
  // "Menu [ ] = {" matches, while "Menu[3]={" gives npos, because '3' stands where ']' is
  // expected.
  for (const char expected : {'[', ']', '=', '{'}) {
    Pos = SkipBlanksAndComments(Text, Pos);
    if (Pos >= Text.size() || Text[Pos] != expected) return std::string_view::npos;
    ++Pos;
  }
  return Pos;
}

// Index just past the "{" that opens the Menu initialiser.
size_t FindMenuInitialiser(std::string_view Text) {
  size_t pos = 0;
  while (pos < Text.size()) {
    const char c = Text[pos];
    if (AtComment(Text, pos)) {
      pos = SkipComment(Text, pos);
    } else if (c == '"' || c == '\'') {
      pos = SkipQuoted(Text, pos);
    } else if (IsIdentifierStart(c)) {
      // The whole identifier is taken before comparing, so a longer name such as SubMenuDefine
      // cannot match by the "Menu" inside it.
      const size_t start = pos;
      while (pos < Text.size() && IsIdentifierChar(Text[pos])) ++pos;
      if (Text.substr(start, pos - start) == "Menu") {
        const size_t body = MatchInitialiserOpening(Text, pos);
        // A mention of Menu without the opening does not end the search; scanning goes on right
        // after the name.
        if (body != std::string_view::npos) return body;
      }
    } else {
      ++pos;
    }
  }
  throw ERewriteError("No \"Menu[]={\" initialiser in the header");
}

}  // namespace

std::string DecodeStringLiteralBody(std::string_view Body) {
  std::string bytes;
  for (size_t i = 0; i < Body.size(); ++i) {
    if (Body[i] != '\\') {
      bytes += Body[i];
      continue;
    }
    if (++i == Body.size()) throw ERewriteError("String literal ends in a lone backslash");
    const char escape = Body[i];
    // Each simple escape continues the outer for loop, so the code below the switch sees just
    // numeric and unknown escapes.
    switch (escape) {
      case '\'':
      case '"':
      case '?':
      case '\\':
        bytes += escape;
        continue;
      case 'a':
        bytes += '\a';
        continue;
      case 'b':
        bytes += '\b';
        continue;
      case 'f':
        bytes += '\f';
        continue;
      case 'n':
        bytes += '\n';
        continue;
      case 'r':
        bytes += '\r';
        continue;
      case 't':
        bytes += '\t';
        continue;
      case 'v':
        bytes += '\v';
        continue;
      default:
        break;
    }
    int value = 0;
    if (IsOctalDigit(escape)) {
      // One to three octal digits; a fourth digit is an ordinary character.
      size_t digits = 0;
      // For \0017 the loop takes 0, 0 and 1, giving byte 1, and the 7 is left to be copied as a
      // plain character.
      for (; digits < 3 && i < Body.size() && IsOctalDigit(Body[i]); ++digits, ++i) {
        value = value * 8 + (Body[i] - '0');
      }
      // The loop stopped one past the last digit, and the for loop's own increment would then skip
      // a character.
      --i;
    } else if (escape == 'x') {
      // Hexadecimal escapes take every hex digit that follows.
      size_t digits = 0;
      for (++i; i < Body.size() && StrTools::HexDigitValue(Body[i]) >= 0; ++digits, ++i) {
        value = value * 16 + StrTools::HexDigitValue(Body[i]);
        // Stopping here keeps a long run of digits from overflowing the int; the check after the
        // branches then refuses the value. The first digit is at most 15, so digits is no longer 0
        // when this break is taken.
        if (value > 0xFF) break;
      }
      --i;
      if (digits == 0) throw ERewriteError("\\x without hexadecimal digits");
    } else {
      throw ERewriteError(std::string("Unknown escape \\") + escape);
    }
    if (value > 0xFF) throw ERewriteError("Escape value beyond one byte");
    bytes += static_cast<char>(value);
  }
  return bytes;
}

// Octal is written with three digits at all times: 0x1F splits into 0, 3 and 7 and gives '\037'. A
// double quote needs no escape between single quotes.
std::string CharConstant(unsigned char Byte) {
  if (Byte == '\'' || Byte == '\\') return std::string("'\\") + static_cast<char>(Byte) + "'";
  if (Byte >= 0x20 && Byte < 0x7F) return std::string("'") + static_cast<char>(Byte) + "'";
  std::string octal = "'\\";
  octal += static_cast<char>('0' + (Byte >> 6));
  octal += static_cast<char>('0' + ((Byte >> 3) & 7));
  octal += static_cast<char>('0' + (Byte & 7));
  return octal + "'";
}

std::string RewriteMenuLiterals(std::string_view Header) {
  const size_t bodyStart = FindMenuInitialiser(Header);
  std::string out(Header.substr(0, bodyStart));
  size_t pos = bodyStart;
  // Starts at 1 because bodyStart already lies past the opening brace.
  int depth = 1;
  while (pos < Header.size()) {
    const char c = Header[pos];
    if (AtComment(Header, pos)) {
      const size_t end = SkipComment(Header, pos);
      out += Header.substr(pos, end - pos);
      pos = end;
    } else if (c == '\'') {
      // Copied whole, since a constant such as '"' or '}' would otherwise open a literal or change
      // the depth.
      const size_t end = SkipQuoted(Header, pos);
      out += Header.substr(pos, end - pos);
      pos = end;
    } else if (c == '"') {
      // A run of adjacent literals is one byte string; the gaps between them are kept.
      bool anyByte = false;
      while (true) {
        const size_t end = SkipQuoted(Header, pos);
        // The substring drops both quotes. Each literal is decoded by itself, so an escape cannot
        // take digits from the literal after it.
        for (const char byte : DecodeStringLiteralBody(Header.substr(pos + 1, end - pos - 2))) {
          if (anyByte) out += ',';
          out += CharConstant(static_cast<unsigned char>(byte));
          anyByte = true;
        }
        pos = end;
        const size_t next = SkipBlanksAndComments(Header, pos);
        // Leaves pos right after the literal, so the blanks or comments that follow are still
        // copied.
        if (next >= Header.size() || Header[next] != '"') break;
        out += Header.substr(pos, next - pos);
        pos = next;
      }
      // An empty run writes no element, so its comma must go too, or two commas would meet. The
      // gap before the comma is kept.
      if (!anyByte) {
        const size_t next = SkipBlanksAndComments(Header, pos);
        if (next < Header.size() && Header[next] == ',') {
          out += Header.substr(pos, next - pos);
          pos = next + 1;
        }
      }
    } else {
      out += c;
      ++pos;
      if (c == '{') ++depth;
      // The depth drops just on '}', and nested braces are copied until the one that matches the
      // opening.
      if (c == '}' && --depth == 0) {
        const size_t semicolon = SkipBlanksAndComments(Header, pos);
        if (semicolon >= Header.size() || Header[semicolon] != ';') {
          throw ERewriteError("The Menu initialiser does not end with \"};\"");
        }
        // From here on the text is copied as it is, so literals after the initialiser stay
        // literals.
        out += Header.substr(pos);
        return out;
      }
    }
  }
  throw ERewriteError("The Menu initialiser has no closing \"};\"");
}

}  // namespace FirmwareTest
