#include "menufile/caption_escape.h"

#include <algorithm>

#include "strtools/hex_digits.h"
#include "strtools/text_view.h"

namespace MenuFile {

namespace {

using StrTools::HexDigitValue;
using StrTools::View::TrimTrailingBlanks;

bool IsOctalDigit(char C) { return C >= '0' && C <= '7'; }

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

char* PutEscapedCaption(char* At, std::string_view Caption) {
  for (const char c : Caption) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *At++ = '\\';
      *At++ = c;
    } else if (byte < 0x20 || byte == 0x7F) {
      *At++ = '\\';
      *At++ = static_cast<char>('0' + (byte >> 6));
      *At++ = static_cast<char>('0' + ((byte >> 3) & 7));
      *At++ = static_cast<char>('0' + (byte & 7));
    } else {
      *At++ = c;
    }
  }
  return At;
}

void AppendEscapedCaption(std::string& Out, std::string_view Caption) {
  // Most captions need no escape: they are copied in one piece.
  const bool plain = std::none_of(Caption.begin(), Caption.end(), [](char C) {
    const auto byte = static_cast<unsigned char>(C);
    return C == '"' || C == '\\' || byte < 0x20 || byte == 0x7F;
  });
  if (plain) {
    Out += Caption;
    return;
  }
  const size_t used = Out.size();
  Out.resize(used + 4 * Caption.size());
  char* end = PutEscapedCaption(&Out[used], Caption);
  Out.resize(static_cast<size_t>(end - Out.data()));
}

std::string UnescapeCaption(std::string_view Body) {
  std::string caption;
  caption.reserve(Body.size());
  size_t i = 0;
  while (i < Body.size()) {
    // The plain run up to the next backslash is copied in one piece.
    const size_t backslash = std::min(Body.find('\\', i), Body.size());
    caption.append(Body, i, backslash - i);
    i = backslash;
    if (i + 1 >= Body.size()) {
      if (i < Body.size()) caption += Body[i++];  // a backslash that ends the body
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

namespace {

// Where the literal's body lies in Line: from just after the first double quote to the next
// double quote that no backslash escapes. Escaped is true when the body holds a backslash.
struct TQuotedBody {
  size_t Open = 0;   // the first byte of the body
  size_t Close = 0;  // the closing quote
  bool Escaped = false;
};

// Found fills the body; NoQuote: the line holds no double quote; Unclosed: no quote closes it.
enum class TQuoteSearch { NoQuote, Unclosed, Found };

inline TQuoteSearch FindQuotedBody(std::string_view Line, TQuotedBody& Body, size_t From = 0) {
  const size_t open =
      From < Line.size() && Line[From] == '"' ? From : StrTools::View::FindAnyOf(Line, From, '"');
  if (open == std::string_view::npos) return TQuoteSearch::NoQuote;
  Body.Open = open + 1;
  // Most captions hold no backslash: then the next quote closes the literal.
  const size_t stop = StrTools::View::FindAnyOf(Line, Body.Open, '"', '\\');
  if (stop == std::string_view::npos) return TQuoteSearch::Unclosed;
  if (Line[stop] == '"') {
    Body.Close = stop;
    return TQuoteSearch::Found;
  }
  Body.Escaped = true;
  for (size_t i = stop; i < Line.size(); ++i) {
    if (Line[i] == '\\') {
      ++i;
    } else if (Line[i] == '"') {
      Body.Close = i;
      return TQuoteSearch::Found;
    }
  }
  return TQuoteSearch::Unclosed;
}

}  // namespace

std::string CaptionBetweenQuotes(std::string_view Line, size_t* End) {
  if (End) *End = 0;
  TQuotedBody body;
  switch (FindQuotedBody(Line, body)) {
    case TQuoteSearch::NoQuote:
      return std::string(Line);
    case TQuoteSearch::Unclosed:
      return "";
    case TQuoteSearch::Found:
      break;
  }
  if (End) *End = body.Close + 1;
  const std::string_view text = Line.substr(body.Open, body.Close - body.Open);
  return body.Escaped ? UnescapeCaption(text) : std::string(text);
}

std::string TrimmedCaptionBetweenQuotes(std::string_view Line, size_t* End, size_t From) {
  if (End) *End = 0;
  TQuotedBody body;
  const TQuoteSearch found = FindQuotedBody(Line, body, From);
  if (found == TQuoteSearch::Found) {
    if (End) *End = body.Close + 1;
    const std::string_view text = Line.substr(body.Open, body.Close - body.Open);
    // Without escapes the kept text is a piece of the line: one string, made once.
    if (!body.Escaped) return std::string(TrimTrailingBlanks(text));
    return std::string(TrimTrailingBlanks(UnescapeCaption(text)));
  }
  if (found == TQuoteSearch::NoQuote) return std::string(TrimTrailingBlanks(Line));
  return "";
}

}  // namespace MenuFile
