#pragma once
// The document that is open in the editor, with everything that belongs to it rather than to a
// window: the menu and its options, the undo history, its list of problems, the file it
// was imported from or exported to, and the item the user is working on. It outlives the
// window; the views follow its notifications, and the history's steps change it and nothing
// else.

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "document/document_problems.h"
#include "fileio/file_stamp.h"
#include "model/menu_document.h"
#include "model/tree_listener.h"

class QTimer;

namespace MenuFile {
class TDefineNameIndex;
}

namespace Editor {

class TDocumentEdits;
class TEditHistory;

class TOpenDocument : public QObject,
                      private Model::TTreeListener,
                      private Document::TProblemsObserver {
  Q_OBJECT
 public:
  explicit TOpenDocument(QObject* Parent = nullptr);
  ~TOpenDocument() override;

  Model::TMenuDocument& Document() { return *document_; }
  const Model::TMenuDocument& Document() const { return *document_; }
  Model::TMenuTree& Tree() { return document_->Tree; }
  const MenuFile::TDefineNameIndex& DefineNames() const { return problems_->DefineNames(); }
  // The one list of what is wrong with the document. It keeps itself current as an edit of a
  // caption or a define is made; after an edit that needs the whole menu read again, it is
  // read at the end of the event, or once the user pauses on a large menu (ProblemsChanged
  // then tells). Export reads it up to date whatever the moment.
  Document::TDocumentProblems& Problems() { return *problems_; }
  const Document::TDocumentProblems& Problems() const { return *problems_; }
  // Every change to the document goes through here.
  TDocumentEdits& Edits() { return *edits_; }
  TEditHistory& History();

  // The file Export writes to without asking; empty until the menu was imported or exported.
  const QString& FileName() const { return fileName_; }
  // The document now matches FileName on disk: the history's present step becomes the clean
  // one.
  void MarkSaved(const QString& FileName);
  // The file name alone, as a step that replaces the document brings its own back.
  void SetFileName(const QString& FileName);
  // True when the document differs from what was last imported or exported, and from the
  // moment a recovered copy is restored until the next MarkSaved: the recovered work is in
  // no file, whatever Undo brings back.
  bool IsModified() const;
  // The document took a recovered copy's content.
  void MarkRecovered();
  // An Export is about to write the document: said before the window waits for the disk.
  void NoteExportStarting() { emit ExportStarting(); }

  // What FileName held when it was last read or written (or when a recovered copy was taken),
  // by the name the document carries: an undo can make an earlier file current again.
  // nullptr when nothing is known of it.
  const FileIO::TFileStamp* FileStamp(const QString& FileName) const;
  void RememberFileStamp(const QString& FileName, const FileIO::TFileStamp& Stamp);

  // The item the commands and the property panel work on: an item, the root, or nullptr.
  Model::TMenuTreeNode* CurrentItem() const { return current_; }
  void SetCurrentItem(Model::TMenuTreeNode* Item);

 signals:
  void CurrentItemChanged(Model::TMenuTreeNode* Item);
  void FileNameChanged(const QString& FileName);
  void ModifiedChanged(bool Modified);
  void ExportStarting();
  // The list of problems changed: Items are the items in the tree whose problems changed
  // (see Document::TProblemsObserver).
  void ProblemsChanged(const std::vector<const Model::TMenuTreeNode*>& Items, bool Whole);

 private:
  // A removal or a reset drops the current item without a word: the step that made it names
  // the item that is current next.
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void TreeAboutToBeReset() override;
  void UpdateModified();
  void ListChanged(const std::vector<const Model::TMenuTreeNode*>& Items, bool Whole) override;
  void ListStale() override;

  std::unique_ptr<Model::TMenuDocument> document_;
  // Follows the tree before any view does, so views read a list that is up to date.
  std::unique_ptr<Document::TDocumentProblems> problems_;
  QTimer* problemsTimer_;  // the wait before the list is read again as a whole
  std::unique_ptr<TDocumentEdits> edits_;
  QString fileName_;
  QHash<QString, FileIO::TFileStamp> stamps_;
  Model::TMenuTreeNode* current_ = nullptr;
  bool modified_ = false;
  bool recovered_ = false;  // restored, and not exported since
};

}  // namespace Editor
