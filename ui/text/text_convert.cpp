/*
 * Converts between stored caption bytes, UTF-8 and QString, and shortens or escapes text for
 * display. Caption bytes take one of two ways: Latin-1 maps directly, while a ROM charset goes
 * through UTF-8 and the Model functions. Error messages end in ShownMessage, whichever encoding
 * they were read in.
 */
#include "ui/text/text_convert.h"

#include <QStringDecoder>
#include <stdexcept>

#include "model/caption_text.h"
#include "strtools/escaped_text.h"

namespace Editor {

QString FromLatin1(const std::string& Text) {
  return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

bool IsLatin1(const QString& Text) {
  for (QChar c : Text) {
    // A character beyond U+FFFF comes as two surrogates, both above 0xFF, so it is refused too.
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

QString CaptionText(const std::string& Bytes, Model::TCharset Charset) {
  if (Charset == Model::TCharset::Latin1) return FromLatin1(Bytes);
  return FromUtf8(Model::DecodeCaptionUtf8(Bytes, Charset));
}

QString ShownCaption(const std::string& Bytes, Model::TCharset Charset) {
  if (Bytes.size() <= kShownCaptionBytes) return CaptionText(Bytes, Charset);
  // Cutting before decoding cannot split a character, as each byte is one; 1001 bytes give 1000
  // characters and the ellipsis.
  return CaptionText(Bytes.substr(0, kShownCaptionBytes), Charset) + QChar(0x2026);
}

QString ShownLabel(const std::string& Utf8) {
  const QString text = FromUtf8(Utf8);
  const auto most = static_cast<qsizetype>(kShownCaptionBytes);
  // Counts UTF-16 units, not bytes: 600 times "Ä" is 1200 bytes of UTF-8 but is shown whole.
  return text.size() <= most ? text : text.left(most) + QChar(0x2026);
}

TTypedCaption CaptionBytes(const QString& Text, Model::TCharset Charset) {
  // Missing stays empty here because ToLatin1 throws instead of reporting.
  if (Charset == Model::TCharset::Latin1) return {ToLatin1(Text), QString()};
  const QByteArray utf8 = Text.toUtf8();
  // The view points into utf8, which must therefore outlive this call.
  Model::TEncodedCaption encoded = Model::EncodeCaptionUtf8(
      std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), Charset);
  return {std::move(encoded.Bytes),
          FromUtf8(Model::MissingCharactersReason(encoded.Missing, Charset))};
}

QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString MessageText(const char* Message) {
  const QByteArray bytes(Message);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return ShownMessage(QString::fromLatin1(bytes));
  return ShownMessage(text);
}

QString ShownMessage(const QString& Text) {
  const QByteArray utf8 = Text.toUtf8();
  return FromUtf8(StrTools::EscapeControlCharacters(
      std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
}

}  // namespace Editor
