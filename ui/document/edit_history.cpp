#include "ui/document/edit_history.h"

#include <QAction>

#include "ui/document/edit_commands.h"

namespace Editor {

namespace {

// Prefix and Text as an action's text: "Undo Delete "File"", or "Undo" alone. Prefix may mark
// the access key ("&Undo"); an "&" of Text, such as a caption's, is shown as it is.
QString PrefixedText(const QString& Prefix, const QString& Text) {
  if (Text.isEmpty()) return Prefix;
  return Prefix + QLatin1Char(' ') + QString(Text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

TEditHistory::TEditHistory(QObject* Parent) : QObject(Parent) {}

// The steps go before anything they point into: the document outlives its history.
TEditHistory::~TEditHistory() = default;

void TEditHistory::push(std::unique_ptr<TEditCommand> Command) {
  if (!Command->isObsolete()) Command->redo();
  TEditCommand* newest = index_ > 0 ? steps_[static_cast<size_t>(index_ - 1)].get() : nullptr;
  // What was undone can no longer be redone once something else is done.
  while (count() > index_) steps_.pop_back();
  if (cleanIndex_ > index_) cleanIndex_ = -1;

  const bool mayMerge =
      newest && newest->id() != -1 && newest->id() == Command->id() && index_ != cleanIndex_;
  if (mayMerge && newest->mergeWith(Command.get())) {
    if (newest->isObsolete()) {
      // The merged step changes nothing any more: it goes.
      steps_.pop_back();
      SetIndex(index_ - 1, false);
    } else {
      emit indexChanged(index_);
      emit undoTextChanged(undoText());
    }
    return;
  }
  if (Command->isObsolete()) return;
  steps_.push_back(std::move(Command));
  DropOldest();
  SetIndex(index_ + 1, false);
}

void TEditHistory::DropOldest() {
  // The step just added stays whatever it keeps: it is the one the user may want back.
  int drop = count() > kStepLimit ? count() - kStepLimit : 0;
  size_t kept = KeptBytes();
  for (int i = 0; i < drop; ++i) kept -= steps_[static_cast<size_t>(i)]->KeptBytes();
  while (kept > budget_ && drop < count() - 1) {
    kept -= steps_[static_cast<size_t>(drop)]->KeptBytes();
    ++drop;
  }
  if (drop == 0) return;
  steps_.erase(steps_.begin(), steps_.begin() + drop);
  index_ -= drop;
  if (cleanIndex_ >= 0) cleanIndex_ = cleanIndex_ < drop ? -1 : cleanIndex_ - drop;
}

void TEditHistory::undo() {
  if (!canUndo()) return;
  steps_[static_cast<size_t>(index_ - 1)]->undo();
  SetIndex(index_ - 1, false);
}

void TEditHistory::redo() {
  if (!canRedo()) return;
  steps_[static_cast<size_t>(index_)]->redo();
  SetIndex(index_ + 1, false);
}

size_t TEditHistory::KeptBytes() const {
  size_t bytes = 0;
  for (const std::unique_ptr<TEditCommand>& step : steps_) bytes += step->KeptBytes();
  return bytes;
}

const TEditCommand* TEditHistory::command(int Index) const {
  return Index >= 0 && Index < count() ? steps_[static_cast<size_t>(Index)].get() : nullptr;
}

QString TEditHistory::undoText() const {
  return canUndo() ? steps_[static_cast<size_t>(index_ - 1)]->actionText() : QString();
}

QString TEditHistory::redoText() const {
  return canRedo() ? steps_[static_cast<size_t>(index_)]->actionText() : QString();
}

void TEditHistory::setClean() { SetIndex(index_, true); }

void TEditHistory::SetIndex(int Index, bool MarkClean) {
  const bool wasClean = isClean();
  if (Index != index_) {
    index_ = Index;
    emit indexChanged(index_);
    emit canUndoChanged(canUndo());
    emit undoTextChanged(undoText());
    emit canRedoChanged(canRedo());
    emit redoTextChanged(redoText());
  }
  if (MarkClean) cleanIndex_ = index_;
  if (isClean() != wasClean) emit cleanChanged(isClean());
}

QAction* TEditHistory::createUndoAction(QObject* Parent, const QString& Prefix) const {
  auto* action = new QAction(PrefixedText(Prefix, undoText()), Parent);
  action->setEnabled(canUndo());
  connect(this, &TEditHistory::canUndoChanged, action, &QAction::setEnabled);
  connect(this, &TEditHistory::undoTextChanged, action,
          [action, Prefix](const QString& Text) { action->setText(PrefixedText(Prefix, Text)); });
  connect(action, &QAction::triggered, this, &TEditHistory::undo);
  return action;
}

QAction* TEditHistory::createRedoAction(QObject* Parent, const QString& Prefix) const {
  auto* action = new QAction(PrefixedText(Prefix, redoText()), Parent);
  action->setEnabled(canRedo());
  connect(this, &TEditHistory::canRedoChanged, action, &QAction::setEnabled);
  connect(this, &TEditHistory::redoTextChanged, action,
          [action, Prefix](const QString& Text) { action->setText(PrefixedText(Prefix, Text)); });
  connect(action, &QAction::triggered, this, &TEditHistory::redo);
  return action;
}

}  // namespace Editor
