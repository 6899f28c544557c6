#pragma once
// The Edit menu's commands on the current item: adding, deleting and reordering items, and
// the clipboard. Each is one step of the history; a command that does not apply to the current
// item does nothing, and the Can* functions say which apply, for enabling them. A command that
// would make the menu deeper than it may be raises Model::ETooDeep, changing nothing.

#include <QObject>

namespace Editor {

class TClipboardWatch;
class TOpenDocument;

class TItemCommands : public QObject {
  Q_OBJECT
 public:
  // Clipboard is what Paste reads; it outlives the commands.
  TItemCommands(TOpenDocument& Document, TClipboardWatch& Clipboard, QObject* Parent);

  bool CanEditItem() const;  // an item, not the root: Delete, Cut, Copy, Duplicate
  bool CanAdd() const;       // any item, the root included: Add, Paste
  bool CanAddChild() const;  // any item with room for a level below it
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool CanIndent() const;
  bool CanOutdent() const;

  // A new item after the current item's last sibling; on the root, the root's last child.
  void Add();
  void AddChild();
  void Delete();
  void MoveUp();
  void MoveDown();
  void Indent();
  void Outdent();
  void Cut();
  void Copy();
  // After the current item among its siblings; on the root, as its last child.
  void Paste();
  void Duplicate();

 signals:
  // A note for the status bar: why Paste took nothing.
  void StatusMessage(const QString& Text);

 private:
  TOpenDocument& document_;
  TClipboardWatch& clipboard_;
};

}  // namespace Editor
