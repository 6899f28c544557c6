/*
 * Replaces a line edit's own paste and context menu with ones that go through the clipboard watch.
 * Watch installs this object as an event filter, which sees paste keys and menu requests before
 * the line edit does and consumes them. Keys and menu entry share Paste, which inserts the fetched
 * text or emits the reason as a status message. The menu takes its Paste state from the watch's
 * last known contents.
 */
#include "ui/clipboard/line_edit_clipboard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <functional>

#include "ui/clipboard/clipboard_watch.h"

namespace Editor {

TLineEditClipboard::TLineEditClipboard(TClipboardWatch& Clipboard, QObject* Parent)
    : QObject(Parent), clipboard_(Clipboard) {}

void TLineEditClipboard::Watch(QLineEdit* Line) { Line->installEventFilter(this); }

bool TLineEditClipboard::eventFilter(QObject* Object, QEvent* Event) {
  auto* line = qobject_cast<QLineEdit*>(Object);
  if (!line) return false;
  if (Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->matches(QKeySequence::Paste)) {
    Paste(line);
    // True even when nothing was inserted; otherwise the line edit would go on to run its own
    // paste.
    return true;
  }
  if (Event->type() == QEvent::ContextMenu) {
    ShowMenu(line, static_cast<QContextMenuEvent*>(Event)->globalPos());
    return true;
  }
  return false;
}

void TLineEditClipboard::Paste(QLineEdit* Line) {
  // insert would change a read-only line too, since only user input is blocked by that setting.
  if (Line->isReadOnly()) return;
  try {
    // As typed: the validator and the editor's edit signal see it.
    Line->insert(clipboard_.ReadText());
  } catch (const ENothingToPaste& reason) {
    emit StatusMessage(QString::fromUtf8(reason.what()));
  }
}

void TLineEditClipboard::ShowMenu(QLineEdit* Line, const QPoint& Where) {
  // Qt's standard menu with Paste enabled as of the clipboard's last change: opening it asks
  // the clipboard's owner nothing.
  auto* menu = new QMenu(Line);
  // popup below returns at once, so the menu has to delete itself on closing. As a child of Line
  // it also goes when Line does, which keeps the captured pointer valid.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool editable = !Line->isReadOnly();
  const bool selected = Line->hasSelectedText();
  const auto add = [menu](const QString& Text, const QKeySequence& Keys, bool Enabled,
                          const std::function<void()>& Do) {
    QAction* action = menu->addAction(Text, Do);
    action->setShortcut(Keys);
    action->setEnabled(Enabled);
  };
  add(QLineEdit::tr("&Undo"), QKeySequence::Undo, editable && Line->isUndoAvailable(),
      [Line] { Line->undo(); });
  add(QLineEdit::tr("&Redo"), QKeySequence::Redo, editable && Line->isRedoAvailable(),
      [Line] { Line->redo(); });
  menu->addSeparator();
  add(QLineEdit::tr("Cu&t"), QKeySequence::Cut, editable && selected, [Line] { Line->cut(); });
  add(QLineEdit::tr("&Copy"), QKeySequence::Copy, selected, [Line] { Line->copy(); });
  // Every kind but Empty leaves Paste enabled, Unknown included; a paste that then finds no text
  // explains itself through StatusMessage.
  add(QLineEdit::tr("&Paste"), QKeySequence::Paste,
      editable && clipboard_.Contents().Kind != TClipboardKind::Empty,
      [this, Line] { Paste(Line); });
  add(QLineEdit::tr("Delete"), QKeySequence(), editable && selected, [Line] { Line->del(); });
  menu->addSeparator();
  add(QLineEdit::tr("Select All"), QKeySequence::SelectAll, !Line->text().isEmpty(),
      [Line] { Line->selectAll(); });
  menu->popup(Where);
}

}  // namespace Editor
