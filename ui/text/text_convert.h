#pragma once
// Conversions between the document's single-byte text and Qt's strings.
//
// Captions and define names are stored as single bytes: every byte is one character, so the
// menu file keeps exactly what the user typed. A caption's bytes are Latin-1 text unless the
// display has a character ROM, whose codes they are then.

#include <QString>
#include <string>

#include "model/lcd_charset.h"

namespace Editor {

// The Latin-1 characters of a stored caption or name.
QString FromLatin1(const std::string& Text);

// The Latin-1 bytes of Text. A character that Latin-1 cannot hold is never replaced: the
// conversion throws std::runtime_error with a message for the error box instead.
std::string ToLatin1(const QString& Text);

// True when every character of Text has a Latin-1 byte.
bool IsLatin1(const QString& Text);

// A caption's bytes as the display shows them: Latin-1 text as above, else each byte's
// character in the display's ROM.
QString CaptionText(const std::string& Bytes, Model::TCharset Charset);

// A caption as a view shows it that never edits it (the tree, the problems, a step's name):
// its first kShownCaptionBytes bytes as CaptionText gives them, and "…" when there are more.
// A display shows a few tens of characters; laying out all of a caption tens of kilobytes
// long, in every row and menu that names it, would keep the window busy for nothing.
constexpr size_t kShownCaptionBytes = 1000;
QString ShownCaption(const std::string& Bytes, Model::TCharset Charset);
// A UTF-8 text that quotes a caption whole (an item's label in the problems), shown as far
// as ShownCaption shows a caption.
QString ShownLabel(const std::string& Utf8);

// Typed text as the caption bytes the display shows it with. Latin-1 takes Latin-1 text only
// (its editors refuse other characters). Under a ROM, a character the ROM lacks leaves the
// text no caption: Missing then names every such character, and Bytes is to be ignored.
struct TTypedCaption {
  std::string Bytes;
  QString Missing;  // "Ä is not on an HD44780-A00 display"; empty when every character is there
};
TTypedCaption CaptionBytes(const QString& Text, Model::TCharset Charset);

// Text in UTF-8, as the core writes the messages that quote captions decoded.
QString FromUtf8(const std::string& Text);

// An error message for display: read as UTF-8 (file names and system reasons), or as
// Latin-1 when the bytes are not valid UTF-8 (a message that quotes a caption), with its
// control characters written out (ShownMessage).
QString MessageText(const char* Message);

// Text as a message shows it: every control character but the line feed written out (\x1B,
// \u009B), as StrTools::EscapeControlCharacters does, so that a file name or a typed value
// quoted in it shows what it holds.
QString ShownMessage(const QString& Text);

}  // namespace Editor
