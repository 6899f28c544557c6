#pragma once
// The undo history of the open document: its steps in order, the present among them, and the
// step that matches the file. It works as QUndoStack does (keystrokes merge into one step,
// Undo and Redo actions name the step they take) and bounds what the steps keep: past a count
// of steps or a budget of memory, the oldest steps go. QUndoStack bounds only the count, and
// only before the first step. What QUndoStack has keeps its name and meaning here.

#include <QObject>
#include <QString>
#include <cstddef>
#include <deque>
#include <memory>

class QAction;

namespace Editor {

class TEditCommand;

class TEditHistory : public QObject {
  Q_OBJECT
 public:
  // The most steps kept, however little they hold.
  static constexpr int kStepLimit = 1000;
  // The memory the steps may keep unless the settings say otherwise.
  static constexpr size_t kDefaultBudget = size_t{128} << 20;

  explicit TEditHistory(QObject* Parent = nullptr);
  ~TEditHistory() override;

  // Does Command and makes it the newest step; the steps undone before it go. A command of
  // the same id() as the newest step may merge into it (not into the step that matches the
  // file); one that ends up changing nothing (isObsolete()) goes. Then the oldest steps go
  // while more than kStepLimit are kept, or while they keep more than the budget, the
  // newest excepted.
  void push(std::unique_ptr<TEditCommand> Command);
  void undo();
  void redo();

  // Budget: the bytes the steps may keep (TEditCommand::KeptBytes), at least one step's
  // worth; checked as each step is added.
  void SetBudget(size_t Budget) { budget_ = Budget; }
  size_t Budget() const { return budget_; }
  // What the steps keep now.
  size_t KeptBytes() const;

  int count() const { return static_cast<int>(steps_.size()); }
  // The steps done: the next one Undo takes is index() - 1, the next one Redo takes index().
  int index() const { return index_; }
  // Step Index, or nullptr outside 0 .. count() - 1.
  const TEditCommand* command(int Index) const;
  int undoLimit() const { return kStepLimit; }
  bool canUndo() const { return index_ > 0; }
  bool canRedo() const { return index_ < count(); }
  // The action text of the step Undo or Redo would take; empty when there is none.
  QString undoText() const;
  QString redoText() const;

  // The present matches the file. The mark goes when the step it stands on goes: then no
  // Undo or Redo leads back to the file.
  void setClean();
  bool isClean() const { return index_ == cleanIndex_; }
  // The index() at which the document matches the file, or -1 when none does.
  int cleanIndex() const { return cleanIndex_; }

  // Actions that undo and redo, enabled when there is a step to take and named after it:
  // Prefix, a blank and the step's text ("Undo Delete "File"").
  QAction* createUndoAction(QObject* Parent, const QString& Prefix) const;
  QAction* createRedoAction(QObject* Parent, const QString& Prefix) const;

 signals:
  void indexChanged(int Index);
  void cleanChanged(bool Clean);
  void canUndoChanged(bool CanUndo);
  void canRedoChanged(bool CanRedo);
  void undoTextChanged(const QString& Text);
  void redoTextChanged(const QString& Text);

 private:
  // Moves the present to Index and tells whoever follows; MarkClean also puts the file's mark
  // there.
  void SetIndex(int Index, bool MarkClean);
  void DropOldest();

  std::deque<std::unique_ptr<TEditCommand>> steps_;
  int index_ = 0;
  int cleanIndex_ = 0;
  size_t budget_ = kDefaultBudget;
};

}  // namespace Editor
