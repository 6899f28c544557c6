/*
 * Turns display bytes into UTF-8 through a 256-entry table per character set, built from
 * CharsetTable on first use and shared by later calls. AppendShownText copies runs of bytes that
 * stand for themselves and looks up the others, while QuotedCaption goes byte by byte because it
 * must also double backslashes.
 */
#include "model/shown_text.h"

#include <array>

#include "model/caption_text.h"
#include "model/charset_table.h"
#include "strtools/escaped_text.h"

namespace Model {

namespace {

// Each byte's text under one character set, worked out once: a display line is mostly bytes
// that stand for themselves (letters, digits, blanks), which are copied a run at a time.
struct TShownBytes {
  std::array<std::string, 256> Text;
  std::array<bool, 256> Itself{};  // Text is the byte itself
};

TShownBytes ShownBytesOf(TCharset Charset) {
  const TCharsetTable& table = CharsetTable(Charset);
  TShownBytes shown;
  for (size_t code = 0; code < 256; ++code) {
    std::string& text = shown.Text[code];
    if (table.Kinds[code] == TCodeKind::Character) {
      AppendUtf8(text, table.Characters[code]);
    } else {
      StrTools::AppendByteEscape(text, static_cast<unsigned char>(code));
    }
    // Never true from 0x80 up, where a byte alone is not valid UTF-8, so runs can be copied raw.
    shown.Itself[code] = text.size() == 1 && static_cast<unsigned char>(text[0]) == code;
  }
  return shown;
}

const TShownBytes& ShownBytes(TCharset Charset) {
  // Initialised once, even when threads race here, and the references handed out last until the
  // program exits.
  static const std::array<TShownBytes, kCharsets.size()> all = [] {
    std::array<TShownBytes, kCharsets.size()> tables;
    for (size_t i = 0; i < kCharsets.size(); ++i) tables[i] = ShownBytesOf(kCharsets[i]);
    return tables;
  }();
  for (size_t i = 0; i < kCharsets.size(); ++i) {
    if (kCharsets[i] == Charset) return all[i];
  }
  // A Charset that kCharsets does not list gets the first set's table.
  return all[0];
}

}  // namespace

void AppendShownText(std::string& Out, std::string_view Bytes, TCharset Charset) {
  const TShownBytes& shown = ShownBytes(Charset);
  size_t at = 0;
  while (at < Bytes.size()) {
    size_t run = at;
    while (run < Bytes.size() && shown.Itself[static_cast<unsigned char>(Bytes[run])]) ++run;
    Out.append(Bytes.data() + at, run - at);
    // The run reached the end, so there is no Bytes[run] to look up.
    if (run == Bytes.size()) break;
    Out += shown.Text[static_cast<unsigned char>(Bytes[run])];
    at = run + 1;
  }
}

std::string ShownText(std::string_view Bytes, TCharset Charset) {
  std::string text;
  text.reserve(Bytes.size());
  AppendShownText(text, Bytes, Charset);
  return text;
}

std::string QuotedCaption(std::string_view Bytes, TCharset Charset) {
  const TShownBytes& shown = ShownBytes(Charset);
  std::string text;
  text.reserve(Bytes.size());
  for (const char byte : Bytes) {
    const std::string& one = shown.Text[static_cast<unsigned char>(byte)];
    // Tests the shown text, not the byte: an escape such as \x9F is longer than one backslash and
    // keeps its single one.
    text += one == "\\" ? std::string_view("\\\\") : std::string_view(one);
  }
  return text;
}

}  // namespace Model
