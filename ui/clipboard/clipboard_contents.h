#pragma once
// What the clipboard holds, as far as Paste is concerned, told from the formats its owner
// names, and the sentence that says why Paste has nothing to take.

#include <QString>
#include <QStringList>

namespace Editor {

enum class TClipboardKind {
  Unknown,    // another program holds it and has not said what yet: Paste may try
  Empty,      // nothing at all
  MenuItems,  // items of this editor
  Other,      // something else, named by What
};

struct TClipboardContents {
  TClipboardKind Kind = TClipboardKind::Empty;
  QString What;  // for Other: "text", "an image", "files" or "data"
};

// From the formats the clipboard's owner names: MIME types, and the X11 names of targets such
// as UTF8_STRING; the X11 names that describe the selection itself (TARGETS, ...) count for
// nothing.
TClipboardContents ContentsOfFormats(const QStringList& Formats);

// "The clipboard holds text, not menu items."; empty when Paste may take what it holds.
QString NothingToPasteReason(const TClipboardContents& Contents);

}  // namespace Editor
