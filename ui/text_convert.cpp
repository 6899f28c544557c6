/*
 * Converts Latin-1 bytes to and from QString and decodes error messages whose encoding is not
 * known beforehand. ToLatin1 asks IsLatin1 first, so it either loses nothing or throws.
 */
#include "ui/text_convert.h"

#include <QStringDecoder>
#include <stdexcept>

namespace Editor {

QString FromLatin1(const std::string& Text) {
  return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

bool IsLatin1(const QString& Text) {
  for (QChar c : Text) {
    // U+00FF is the last that passes; "€" (U+20AC) does not.
    if (c.unicode() > 0xFF) return false;
  }
  return true;
}

std::string ToLatin1(const QString& Text) {
  if (!IsLatin1(Text)) {
    throw std::runtime_error("'" + Text.toStdString() +
                             "' holds characters that Latin-1 text cannot store");
  }
  const QByteArray bytes = Text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString MessageText(const char* Message) {
  const QByteArray bytes(Message);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  // Asked after decode(), which sets the flag: 0xC4 before a space is an error, and reads as "Ä"
  // in Latin-1.
  if (utf8.hasError()) return QString::fromLatin1(bytes);
  return text;
}

}  // namespace Editor
