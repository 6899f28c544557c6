/*
 * Carries out the item commands by passing the document's current item to its edits, which do the
 * changes to the tree under a step name such as "Cut" or "Paste". The current item is asked for
 * afresh in each call, so nothing about it is kept here. Copy, Cut and Duplicate work from records
 * of the item's subtree, while Paste gets its records from the clipboard watch; Paste and
 * Duplicate then rename defines before inserting.
 */
#include "ui/document/item_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "menufile/pasted_defines.h"
#include "model/subtree_records.h"
#include "ui/clipboard/clipboard_watch.h"
#include "ui/clipboard/subtree_clipboard.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"

namespace Editor {

TItemCommands::TItemCommands(TOpenDocument& Document, TClipboardWatch& Clipboard, QObject* Parent)
    : QObject(Parent), document_(Document), clipboard_(Clipboard) {}

bool TItemCommands::CanEditItem() const {
  return TDocumentEdits::CanRemove(document_.CurrentItem());
}

bool TItemCommands::CanAdd() const { return document_.CurrentItem() != nullptr; }

bool TItemCommands::CanAddChild() const {
  return TDocumentEdits::CanAddChild(document_.CurrentItem());
}

bool TItemCommands::CanMoveUp() const { return TDocumentEdits::CanMoveUp(document_.CurrentItem()); }

bool TItemCommands::CanMoveDown() const {
  return TDocumentEdits::CanMoveDown(document_.CurrentItem());
}

bool TItemCommands::CanIndent() const { return TDocumentEdits::CanIndent(document_.CurrentItem()); }

bool TItemCommands::CanOutdent() const {
  return TDocumentEdits::CanOutdent(document_.CurrentItem());
}

void TItemCommands::Add() {
  Model::TMenuTreeNode* current = document_.CurrentItem();
  if (!current) return;
  // The root has no parent, so there the new item goes under the root itself.
  document_.Edits().AddItem(current->Parent() ? current->Parent() : current, QStringLiteral("Add"));
}

void TItemCommands::AddChild() {
  if (Model::TMenuTreeNode* current = document_.CurrentItem()) {
    document_.Edits().AddItem(current, QStringLiteral("Add Child"));
  }
}

void TItemCommands::Delete() {
  document_.Edits().Remove(document_.CurrentItem(), QStringLiteral("Delete"));
}

void TItemCommands::MoveUp() { document_.Edits().MoveUp(document_.CurrentItem()); }

void TItemCommands::MoveDown() { document_.Edits().MoveDown(document_.CurrentItem()); }

void TItemCommands::Indent() { document_.Edits().Indent(document_.CurrentItem()); }

void TItemCommands::Outdent() { document_.Edits().Outdent(document_.CurrentItem()); }

void TItemCommands::Copy() {
  // Past this check there is a current item, which the dereference below needs.
  if (!CanEditItem()) return;
  // The clipboard takes ownership of the data, hence release().
  QApplication::clipboard()->setMimeData(
      SubtreeMimeData(Model::RecordSubtree(*document_.CurrentItem())).release());
}

void TItemCommands::Cut() {
  if (!CanEditItem()) return;
  // Copy comes first: it records the subtree from the current item, which Remove then takes out of
  // the menu.
  Copy();
  document_.Edits().Remove(document_.CurrentItem(), QStringLiteral("Cut"));
}

void TItemCommands::Paste() {
  Model::TMenuTreeNode* current = document_.CurrentItem();
  if (!current) return;
  std::vector<Model::TNodeRecord> records;
  try {
    // Read before any edit, so when there is nothing to paste the document stays as it was.
    records = clipboard_.ReadItems();
  } catch (const ENothingToPaste& reason) {
    emit StatusMessage(QString::fromUtf8(reason.what()));
    return;
  }
  // The copies write names of their own, so the paste leaves the menu exportable.
  MenuFile::RenamePastedDefines(document_.DefineNames(), records);
  if (current->Parent()) {
    // With the current item at index 2, the paste goes in at index 3.
    document_.Edits().Insert(records, current->Parent(), current->SiblingIndex() + 1,
                             QStringLiteral("Paste"));
  } else {
    // The child count is the position just past the last child.
    document_.Edits().Insert(records, current, current->ChildCount(), QStringLiteral("Paste"));
  }
}

void TItemCommands::Duplicate() {
  if (!CanEditItem()) return;
  Model::TMenuTreeNode* current = document_.CurrentItem();
  // Recorded straight from the tree, so Duplicate leaves the clipboard's content alone.
  std::vector<Model::TNodeRecord> records = Model::RecordSubtree(*current);
  MenuFile::RenamePastedDefines(document_.DefineNames(), records);
  document_.Edits().Insert(records, current->Parent(), current->SiblingIndex() + 1,
                           QStringLiteral("Duplicate"));
}

}  // namespace Editor
