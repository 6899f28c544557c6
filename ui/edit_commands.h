#pragma once
// The steps of the undo history. Each command changes the document through the tree's own
// operations and can take the change back; a deleted subtree is kept whole by its command, so
// undoing a delete of any size puts the same nodes back without copying them.

#include <QUndoCommand>
#include <functional>
#include <memory>
#include <string>

#include "model/menu_document.h"

namespace Editor {

// What a command needs of the window: the document, and a way to bring an item into view
// (selected, its properties shown, its parent expanded) once the command is done or undone.
struct TEditTarget {
  Model::TMenuDocument& Document;
  std::function<void(Model::TMenuTreeNode* Node, bool ExpandNode)> Show;
  // The item shown now, which undoing an insert shows again.
  std::function<Model::TMenuTreeNode*()> Shown;
};

class TEditCommand : public QUndoCommand {
 public:
  TEditCommand(TEditTarget& Target, const QString& Text) : QUndoCommand(Text), target_(Target) {}

  void redo() final;
  void undo() final;

 protected:
  virtual void Do() = 0;
  virtual void Undo() = 0;
  // The item shown after the command is done, and after it is undone.
  virtual Model::TMenuTreeNode* ShownAfterDo() const = 0;
  virtual Model::TMenuTreeNode* ShownAfterUndo() const = 0;
  virtual bool ExpandShown() const { return false; }

  Model::TMenuDocument& Document() const { return target_.Document; }
  Model::TMenuTree& Tree() const { return target_.Document.Tree; }

 private:
  TEditTarget& target_;
};

// Puts a subtree (a new item, a pasted or duplicated one) in as child number Row of Parent.
class TInsertCommand : public TEditCommand {
 public:
  TInsertCommand(TEditTarget& Target, const QString& Text,
                 std::unique_ptr<Model::TMenuTreeNode> Subtree, Model::TMenuTreeNode* Parent,
                 int Row, Model::TMenuTreeNode* ShownBefore);
  Model::TMenuTreeNode* Node() const { return node_; }

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* ShownAfterDo() const override { return node_; }
  Model::TMenuTreeNode* ShownAfterUndo() const override { return shownBefore_; }

 private:
  std::unique_ptr<Model::TMenuTreeNode> detached_;  // the subtree while it is not in the tree
  Model::TMenuTreeNode* node_;
  Model::TMenuTreeNode* parent_;
  int row_;
  Model::TMenuTreeNode* shownBefore_;
};

// Takes an item with its subtree out of the tree (Delete, Cut).
class TRemoveCommand : public TEditCommand {
 public:
  TRemoveCommand(TEditTarget& Target, const QString& Text, Model::TMenuTreeNode* Node,
                 Model::TMenuTreeNode* ShownAfter);

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* ShownAfterDo() const override { return shownAfter_; }
  Model::TMenuTreeNode* ShownAfterUndo() const override { return node_; }

 private:
  std::unique_ptr<Model::TMenuTreeNode> detached_;
  Model::TMenuTreeNode* node_;
  Model::TMenuTreeNode* parent_;
  int row_;
  Model::TMenuTreeNode* shownAfter_;
};

// Moves an item with its subtree to child number Row of Parent (the row counted as in
// TMenuTree::MoveTo).
class TMoveCommand : public TEditCommand {
 public:
  TMoveCommand(TEditTarget& Target, const QString& Text, Model::TMenuTreeNode* Node,
               Model::TMenuTreeNode* Parent, int Row);

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* ShownAfterDo() const override { return node_; }
  Model::TMenuTreeNode* ShownAfterUndo() const override { return node_; }

 private:
  Model::TMenuTreeNode* node_;
  Model::TMenuTreeNode* oldParent_;
  int oldRow_;
  Model::TMenuTreeNode* newParent_;
  int newRow_;
};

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
  TItemValuesCommand(TEditTarget& Target, const QString& Text, Model::TMenuTreeNode* Node,
                     const TItemValues& NewValues, int Property, int Session);
  int id() const override;
  bool mergeWith(const QUndoCommand* Other) override;

 protected:
  void Do() override;
  void Undo() override;
  Model::TMenuTreeNode* ShownAfterDo() const override { return node_; }
  Model::TMenuTreeNode* ShownAfterUndo() const override { return node_; }

 private:
  void Apply(const TItemValues& Values);
  Model::TMenuTreeNode* node_;
  TItemValues old_, new_;
  int property_;
  int session_;
};

// The document options changed (the caption width); merges like a property edit.
class TOptionsCommand : public TEditCommand {
 public:
  TOptionsCommand(TEditTarget& Target, const QString& Text, const Model::TOptionTreeNode& Options,
                  int Session);
  int id() const override;
  bool mergeWith(const QUndoCommand* Other) override;

 protected:
  void Do() override { Document().SetOptions(new_); }
  void Undo() override { Document().SetOptions(old_); }
  Model::TMenuTreeNode* ShownAfterDo() const override { return Tree().Root(); }
  Model::TMenuTreeNode* ShownAfterUndo() const override { return Tree().Root(); }

 private:
  Model::TOptionTreeNode old_, new_;
  int session_;
};

// The whole document replaced (Import, New): the other tree and options are kept, so undo
// swaps them back.
class TReplaceDocumentCommand : public TEditCommand {
 public:
  TReplaceDocumentCommand(TEditTarget& Target, const QString& Text,
                          std::unique_ptr<Model::TMenuTree> Tree,
                          const Model::TOptionTreeNode& Options);

 protected:
  void Do() override { Swap(); }
  void Undo() override { Swap(); }
  Model::TMenuTreeNode* ShownAfterDo() const override { return Tree().Root(); }
  Model::TMenuTreeNode* ShownAfterUndo() const override { return Tree().Root(); }
  bool ExpandShown() const override { return true; }

 private:
  void Swap();
  std::unique_ptr<Model::TMenuTree> other_;
  Model::TOptionTreeNode otherOptions_;
};

}  // namespace Editor
