#pragma once
// Conversions between the document's single-byte text and Qt's strings.
//
// Captions and define names are stored as Latin-1 bytes: every byte is one character, so
// the menu file keeps exactly what the user typed.

#include <QString>
#include <string>

namespace Editor {

// The Latin-1 characters of a stored caption or name.
QString FromLatin1(const std::string& Text);

// The Latin-1 bytes of Text. A character that Latin-1 cannot hold is never replaced: the
// conversion throws std::runtime_error with a message for the error box instead.
std::string ToLatin1(const QString& Text);

// True when every character of Text has a Latin-1 byte.
bool IsLatin1(const QString& Text);

// An error message for display: read as UTF-8 (file names and system reasons), or as
// Latin-1 when the bytes are not valid UTF-8 (a message that quotes a caption).
QString MessageText(const char* Message);

}  // namespace Editor
