#pragma once
// The one way the document changes: every edit the user makes, from a command, a drag, the
// property panel or an import, becomes a step of the undo history here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/menu_document.h"
#include "model/subtree_records.h"
#include "ui/document/edit_commands.h"
#include "ui/document/edit_history.h"

namespace Editor {

class TOpenDocument;

class TDocumentEdits {
 public:
  // The settings key of the memory the history's steps may keep, in megabytes
  // (TEditHistory::kDefaultBudget while it holds no positive number); read once, at start.
  static const char kBudgetSetting[];

  explicit TDocumentEdits(TOpenDocument& Target);
  ~TDocumentEdits();
  TDocumentEdits(const TDocumentEdits&) = delete;
  TDocumentEdits& operator=(const TDocumentEdits&) = delete;

  TEditHistory& History() { return *history_; }
  const TEditHistory& History() const { return *history_; }

  // What the reordering commands would do with Node, for enabling them.
  static bool CanRemove(const Model::TMenuTreeNode* Node);
  static bool CanMoveUp(const Model::TMenuTreeNode* Node);
  static bool CanMoveDown(const Model::TMenuTreeNode* Node);
  // Indent and Add Child also need room for one more level (Model::kDeepestLevel) below
  // Node's level; whether Node's own subtree fits is measured when the step is asked for.
  static bool CanIndent(const Model::TMenuTreeNode* Node);
  static bool CanOutdent(const Model::TMenuTreeNode* Node);
  static bool CanAddChild(const Model::TMenuTreeNode* Node);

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
  // with nothing changed, when the tree refuses the move. A move that would put an item
  // deeper than Model::kDeepestLevel raises Model::ETooDeep, changing nothing; so do Insert,
  // and Indent and AddItem, which move and insert.
  bool Move(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row,
            const QString& StepName);
  // Puts a subtree built from Records in as child number Row of Parent; returns its top.
  Model::TMenuTreeNode* Insert(const std::vector<Model::TNodeRecord>& Records,
                               Model::TMenuTreeNode* Parent, int Row, const QString& StepName);

  // One keystroke's worth of change to one value; steps of the same value and Session merge.
  void SetCaption(Model::TMenuTreeNode* Node, const std::string& Caption, int Session);
  void SetStyle(Model::TMenuTreeNode* Node, int32_t Style, int Session);
  void SetDefine(Model::TMenuTreeNode* Node, const std::string& Define, int Session);
  // The options but the character set, which changes only with the captions' bytes.
  void SetOptions(const Model::TMenuOptions& Options, int Session);
  // Charset as the display's character set, every caption kept as text, as one step. A change
  // that would lose a character of a caption is refused whole; one that keeps the text only
  // with look-alikes (ß as β) is made only when ChooseLookAlikes, given the question that
  // lists them, says yes. Refused or declined, nothing changes and the reason is returned;
  // empty when the change was made or there was nothing to change.
  QString SetCharset(Model::TCharset Charset,
                     const std::function<bool(const QString& Question)>& ChooseLookAlikes);
  // The whole document replaced by Tree and Options, as one step; FileName (empty for a new
  // menu) becomes the current file. The new document matches it, unless it holds changes
  // that were never exported to it (MatchesFile false: a recovered copy).
  void ReplaceDocument(std::unique_ptr<Model::TMenuTree> Tree, const Model::TMenuOptions& Options,
                       const QString& FileName, const QString& StepName, bool MatchesFile = true);

  // The step text for an item: "Delete "File"", the caption as the display shows it.
  QString StepText(const QString& StepName, const Model::TMenuTreeNode& Node) const;

 private:
  void Push(std::unique_ptr<TEditCommand> Command) { history_->push(std::move(Command)); }
  void SetItemValues(Model::TMenuTreeNode* Node, const TItemValues& Values, TItemValue Changed,
                     int Session);

  TOpenDocument& target_;
  std::unique_ptr<TEditHistory> history_;
};

}  // namespace Editor
