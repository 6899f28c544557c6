#pragma once
// The steps of the undo history. Each command changes the document through the tree's own
// operations and can take the change back; a deleted subtree is kept whole by its command, so
// undoing a delete of any size puts the same nodes back without copying them. Each step says
// how much memory it keeps, which bounds the history (TEditHistory).

#include <QUndoCommand>
#include <cstddef>
#include <memory>
#include <string>

#include "model/charset_change.h"
#include "model/menu_document.h"
#include "ui/document/open_document.h"

namespace Editor {

// A step of the history: it changes the open document and makes the item it concerns the
// current one, and it can take the change back. It tells no view anything: they follow the
// document.
class TEditCommand : public QUndoCommand {
 public:
  TEditCommand(TOpenDocument& Target, const QString& Text) : QUndoCommand(Text), target_(Target) {}

  void redo() final;
  void undo() final;

  // True when the document matches its file once the command is done, or once it is undone:
  // a step that replaces the whole document brings the file's clean state along both ways.
  virtual bool CleanAfterDo() const { return false; }
  virtual bool CleanAfterUndo() const { return false; }

  // The memory the step keeps as it stands, done or undone: itself and its text, and what it
  // holds for the other way (HeldBytes).
  size_t KeptBytes() const;

 protected:
  virtual void Do() = 0;
  virtual void Undo() = 0;
  // The item that is current after the command is done, and after it is undone.
  virtual Model::TMenuTreeNode* CurrentAfterDo() const = 0;
  virtual Model::TMenuTreeNode* CurrentAfterUndo() const = 0;
  // What the command holds outside the document once done (Done) or once undone: a subtree or
  // a whole document kept aside, the texts it puts back. A subtree or a document is measured
  // once, when the command is made: no step can change it while it is held, as every step
  // after this one is undone before this one is.
  virtual size_t HeldBytes(bool Done) const {
    (void)Done;
    return 0;
  }

  TOpenDocument& Target() const { return target_; }
  Model::TMenuDocument& Document() const;
  Model::TMenuTree& Tree() const;

 private:
  TOpenDocument& target_;
  bool done_ = false;
};

// Puts a subtree (a new item, a pasted or duplicated one) in as child number Row of Parent.
class TInsertCommand : public TEditCommand {
 public:
  TInsertCommand(TOpenDocument& Target, const QString& Text,
                 std::unique_ptr<Model::TMenuTreeNode> Subtree, Model::TMenuTreeNode* Parent,
                 int Row, Model::TMenuTreeNode* CurrentBefore);
  Model::TMenuTreeNode* Node() const { return node_; }

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* CurrentAfterDo() const override { return node_; }
  Model::TMenuTreeNode* CurrentAfterUndo() const override { return currentBefore_; }
  size_t HeldBytes(bool Done) const override { return Done ? 0 : subtreeBytes_; }

 private:
  std::unique_ptr<Model::TMenuTreeNode> detached_;  // the subtree while it is not in the tree
  size_t subtreeBytes_;
  Model::TMenuTreeNode* node_;
  Model::TMenuTreeNode* parent_;
  int row_;
  Model::TMenuTreeNode* currentBefore_;
};

// Takes an item with its subtree out of the tree (Delete, Cut).
class TRemoveCommand : public TEditCommand {
 public:
  TRemoveCommand(TOpenDocument& Target, const QString& Text, Model::TMenuTreeNode* Node,
                 Model::TMenuTreeNode* CurrentAfter);

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* CurrentAfterDo() const override { return currentAfter_; }
  Model::TMenuTreeNode* CurrentAfterUndo() const override { return node_; }
  size_t HeldBytes(bool Done) const override { return Done ? subtreeBytes_ : 0; }

 private:
  std::unique_ptr<Model::TMenuTreeNode> detached_;
  size_t subtreeBytes_;
  Model::TMenuTreeNode* node_;
  Model::TMenuTreeNode* parent_;
  int row_;
  Model::TMenuTreeNode* currentAfter_;
};

// Moves an item with its subtree to child number Row of Parent (the row counted as in
// TMenuTree::MoveTo).
class TMoveCommand : public TEditCommand {
 public:
  TMoveCommand(TOpenDocument& Target, const QString& Text, Model::TMenuTreeNode* Node,
               Model::TMenuTreeNode* Parent, int Row);

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* CurrentAfterDo() const override { return node_; }
  Model::TMenuTreeNode* CurrentAfterUndo() const override { return node_; }

 private:
  Model::TMenuTreeNode* node_;
  Model::TMenuTreeNode* oldParent_;
  int oldRow_;
  Model::TMenuTreeNode* newParent_;
  int newRow_;
};

// Which of an item's values an edit changes; keystrokes merge only within one of them.
enum class TItemValue { Caption, Style, Define };

// An item's caption, style and define.
struct TItemValues {
  std::string Caption;
  int32_t Style = 0;
  std::string Define;

  static TItemValues Of(const Model::TMenuTreeNode& Node) {
    return {Node.Caption(), Node.Style(), Node.Define()};
  }
  bool operator==(const TItemValues& Other) const {
    return Caption == Other.Caption && Style == Other.Style && Define == Other.Define;
  }
};

// One property of one item changed. Keystrokes into the same cell (same item, same property,
// same edit session) merge into one step; a step that ends where it began drops out.
class TItemValuesCommand : public TEditCommand {
 public:
  TItemValuesCommand(TOpenDocument& Target, const QString& Text, Model::TMenuTreeNode* Node,
                     const TItemValues& NewValues, TItemValue Changed, int Session);
  int id() const override;
  bool mergeWith(const QUndoCommand* Other) override;

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* CurrentAfterDo() const override { return node_; }
  Model::TMenuTreeNode* CurrentAfterUndo() const override { return node_; }
  size_t HeldBytes(bool Done) const override;

 private:
  void Apply(const TItemValues& Values);
  Model::TMenuTreeNode* node_;
  TItemValues old_, new_;
  TItemValue changed_;
  int session_;
};

// The document options changed (the caption width, the dialect); merges like a property edit.
class TOptionsCommand : public TEditCommand {
 public:
  TOptionsCommand(TOpenDocument& Target, const QString& Text, const Model::TMenuOptions& Options,
                  int Session);
  int id() const override;
  bool mergeWith(const QUndoCommand* Other) override;

 protected:
  void Do() override { Document().SetOptions(new_); }
  void Undo() override { Document().SetOptions(old_); }
  Model::TMenuTreeNode* CurrentAfterDo() const override { return Tree().Root(); }
  Model::TMenuTreeNode* CurrentAfterUndo() const override { return Tree().Root(); }

 private:
  Model::TMenuOptions old_, new_;
  int session_;
};

// The display's character set changed, every caption written anew in the new set's codes so
// that its text stays; undo puts the old bytes and set back.
class TCharsetCommand : public TEditCommand {
 public:
  // Change: allowed by Choice, as PlanCharsetChange gives it for the document as it is now.
  TCharsetCommand(TOpenDocument& Target, const QString& Text, Model::TCharsetChange Change,
                  Model::TLookAlikeChoice Choice);

 protected:
  void Do() override { Model::ApplyCharsetChange(Document(), change_, choice_); }
  void Undo() override {
    Model::ApplyCharsetChange(Document(), Model::Reversed(change_),
                              Model::TLookAlikeChoice::Refuse);
  }
  Model::TMenuTreeNode* CurrentAfterDo() const override { return Tree().Root(); }
  Model::TMenuTreeNode* CurrentAfterUndo() const override { return Tree().Root(); }
  size_t HeldBytes(bool) const override { return changeBytes_; }

 private:
  const Model::TCharsetChange change_;
  const Model::TLookAlikeChoice choice_;
  size_t changeBytes_;  // both sets of caption bytes, kept either way
};

// The whole document replaced (Import, New): the other tree, options and file name are kept,
// so undo swaps them back. The new document matches FileName (empty for a new menu); the old
// one matched its own file when the history was clean as the step was made.
class TReplaceDocumentCommand : public TEditCommand {
 public:
  TReplaceDocumentCommand(TOpenDocument& Target, const QString& Text,
                          std::unique_ptr<Model::TMenuTree> Tree,
                          const Model::TMenuOptions& Options, const QString& FileName,
                          bool MatchesFile);

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* CurrentAfterDo() const override { return Tree().Root(); }
  Model::TMenuTreeNode* CurrentAfterUndo() const override { return Tree().Root(); }
  bool CleanAfterDo() const override;
  bool CleanAfterUndo() const override;
  // Done, the step keeps the document it replaced; undone, the one it puts in.
  size_t HeldBytes(bool Done) const override { return Done ? replacedBytes_ : replacementBytes_; }

 private:
  void Swap();
  std::unique_ptr<Model::TMenuTree> other_;
  size_t replacedBytes_, replacementBytes_;
  Model::TMenuOptions otherOptions_;
  const QString fileNameDone_, fileNameUndone_;
  const bool cleanBefore_;
  const bool matchesFile_;  // false for a document with unexported changes to FileName
};

}  // namespace Editor
