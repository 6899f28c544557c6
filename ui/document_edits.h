#pragma once
// The one way the document changes: every edit the user makes, from a command, a drag, the
// property editor or an import, becomes a step of the undo history here.

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/menu_document.h"
#include "model/subtree_records.h"
#include "ui/edit_commands.h"

namespace Editor {

// Which property of an item an edit changes; keystrokes merge only within one of them.
enum class TItemProperty { Caption, Style, Define };

class TDocumentEdits : public QObject {
  Q_OBJECT
 public:
  // The history keeps at least this many steps.
  static constexpr int kUndoLimit = 1000;

  // Target.Show brings an item into view after a step is done or undone.
  explicit TDocumentEdits(TEditTarget Target, QObject* Parent = nullptr);

  QUndoStack& Stack() { return *stack_; }

  // What the reordering commands would do with Node, for enabling them.
  static bool CanRemove(const Model::TMenuTreeNode* Node);
  static bool CanMoveUp(const Model::TMenuTreeNode* Node);
  static bool CanMoveDown(const Model::TMenuTreeNode* Node);
  static bool CanIndent(const Model::TMenuTreeNode* Node);
  static bool CanOutdent(const Model::TMenuTreeNode* Node);

  // A new item "New ItemNN" (style MENU_TEXT) as the last child of Parent, NN its 1-based
  // place there; returns it.
  Model::TMenuTreeNode* AddItem(Model::TMenuTreeNode* Parent, const QString& StepName);
  // Removes Node with its subtree and shows its next sibling, else its previous one, else its
  // parent. StepName is "Delete" or "Cut".
  void Remove(Model::TMenuTreeNode* Node, const QString& StepName);
  void MoveUp(Model::TMenuTreeNode* Node);
  void MoveDown(Model::TMenuTreeNode* Node);
  // Makes Node the last child of its previous sibling.
  void Indent(Model::TMenuTreeNode* Node);
  // Places Node right after its parent.
  void Outdent(Model::TMenuTreeNode* Node);
  // Moves Node to child number Row of Parent (counted as TMenuTree::MoveTo counts); false,
  // with nothing changed, when the tree refuses the move.
  bool Move(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row,
            const QString& StepName);
  // Puts a subtree built from Records in as child number Row of Parent; returns its top.
  Model::TMenuTreeNode* Insert(const std::vector<Model::TNodeRecord>& Records,
                               Model::TMenuTreeNode* Parent, int Row, const QString& StepName);

  // One keystroke's worth of change to one property; steps of the same Session merge.
  void SetItemProperty(Model::TMenuTreeNode* Node, TItemProperty Property, const std::string& Text,
                       int32_t Style, int Session);
  void SetOptions(const Model::TOptionTreeNode& Options, int Session);
  // The whole document replaced by Tree and Options, as one step.
  void ReplaceDocument(std::unique_ptr<Model::TMenuTree> Tree,
                       const Model::TOptionTreeNode& Options, const QString& StepName);

  // The step text for an item: "Delete "File"".
  static QString StepText(const QString& StepName, const Model::TMenuTreeNode& Node);

 private:
  void Push(QUndoCommand* Command) { stack_->push(Command); }

  Model::TMenuDocument& document_;
  TEditTarget target_;
  QUndoStack* stack_;
};

}  // namespace Editor
