/*
 * Sorts the format names a clipboard owner offers into one kind, and turns that kind into a
 * sentence for the user. ContentsOfFormats first drops the names that only describe the selection,
 * then looks for the editor's own format, and only then for images, files and text.
 * NothingToPasteReason works on the result alone, with an empty string meaning that a paste may go
 * ahead. No state is kept between calls.
 */
#include "ui/clipboard/clipboard_contents.h"

#include <algorithm>

#include "ui/clipboard/subtree_clipboard.h"

namespace Editor {

namespace {

bool IsAboutTheSelection(const QString& Format) {
  static const QStringList kNames = {
      QStringLiteral("TARGETS"),        QStringLiteral("MULTIPLE"),
      QStringLiteral("TIMESTAMP"),      QStringLiteral("SAVE_TARGETS"),
      QStringLiteral("DELETE"),         QStringLiteral("INSERT_SELECTION"),
      QStringLiteral("INSERT_PROPERTY")};
  return kNames.contains(Format);
}

bool IsImage(const QString& Format) {
  return Format.startsWith(QStringLiteral("image/")) || Format == QStringLiteral("PIXMAP") ||
         Format == QStringLiteral("BITMAP");
}

// "text/uri-list" also passes IsText, which is why ContentsOfFormats has to ask this test first.
bool IsFileList(const QString& Format) {
  return Format == QStringLiteral("text/uri-list") ||
         Format == QStringLiteral("x-special/gnome-copied-files");
}

bool IsText(const QString& Format) {
  static const QStringList kNames = {QStringLiteral("UTF8_STRING"), QStringLiteral("STRING"),
                                     QStringLiteral("TEXT"), QStringLiteral("COMPOUND_TEXT")};
  return Format.startsWith(QStringLiteral("text/")) || kNames.contains(Format);
}

}  // namespace

TClipboardContents ContentsOfFormats(const QStringList& Formats) {
  QStringList named;
  for (const QString& format : Formats) {
    // Dropping these names first lets an owner that offers just TARGETS and TIMESTAMP count as
    // Empty rather than as "data".
    if (!IsAboutTheSelection(format)) named.append(format);
  }
  // Comes before the text test because copied menu items also carry plain text and would otherwise
  // be reported as text.
  if (named.contains(kSubtreeMimeType)) return {TClipboardKind::MenuItems, QString()};
  if (named.isEmpty()) return {TClipboardKind::Empty, QString()};
  // Programs offer one thing in several formats; the most telling one names it.
  const auto any = [&named](bool (*Test)(const QString&)) {
    return std::any_of(named.begin(), named.end(), Test);
  };
  // The order decides when several tests match: "text/html" with "image/png" is an image, and
  // "text/plain" with "text/uri-list" is files.
  if (any(IsImage)) return {TClipboardKind::Other, QStringLiteral("an image")};
  if (any(IsFileList)) return {TClipboardKind::Other, QStringLiteral("files")};
  if (any(IsText)) return {TClipboardKind::Other, QStringLiteral("text")};
  return {TClipboardKind::Other, QStringLiteral("data")};
}

QString NothingToPasteReason(const TClipboardContents& Contents) {
  switch (Contents.Kind) {
    case TClipboardKind::Unknown:
    // Unknown gives no reason either, so a paste is tried before the owner has named its formats.
    case TClipboardKind::MenuItems:
      return QString();
    case TClipboardKind::Empty:
      return QStringLiteral("The clipboard is empty.");
    case TClipboardKind::Other:
      break;
  }
  return QStringLiteral("The clipboard holds %1, not menu items.").arg(Contents.What);
}

}  // namespace Editor
