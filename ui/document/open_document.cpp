#include "ui/document/open_document.h"

#include <QTimer>

#include "ui/document/document_edits.h"
#include "ui/document/edit_commands.h"
#include "ui/document/refresh_delay.h"

namespace Editor {

// Ties the menu to its edit history, problem list, file details and current item, and turns their
// changes into signals. The tree's notices clear the current item, a stale problem list starts a
// timer that refreshes it, and history moves recompute the modified flag, which is announced only
// when it flips.
TOpenDocument::TOpenDocument(QObject* Parent)
    : QObject(Parent),
      document_(std::make_unique<Model::TMenuDocument>()),
      problems_(std::make_unique<Document::TDocumentProblems>(*document_)),
      problemsTimer_(new QTimer(this)),
      edits_(std::make_unique<TDocumentEdits>(*this)),
      current_(document_->Tree.Root()) {
  document_->Tree.AddListener(this);
  problemsTimer_->setSingleShot(true);
  connect(problemsTimer_, &QTimer::timeout, this, [this] { problems_->Refresh(); });
  problems_->SetObserver(this);
  connect(&History(), &TEditHistory::cleanChanged, this, &TOpenDocument::UpdateModified);
  connect(&History(), &TEditHistory::indexChanged, this, &TOpenDocument::UpdateModified);
}

TOpenDocument::~TOpenDocument() {
  document_->Tree.RemoveListener(this);
  // The history's steps hold subtrees outside the tree; they go first, telling no one, then
  // the list of problems, then the tree it follows.
  problems_->SetObserver(nullptr);
  // reset() nulls edits_ before it deletes the object, so a signal still connected then would lead
  // UpdateModified to a null edits_.
  History().disconnect(this);
  edits_.reset();
  problems_.reset();
}

void TOpenDocument::ListChanged(const std::vector<const Model::TMenuTreeNode*>& Items, bool Whole) {
  if (!problems_->Stale()) problemsTimer_->stop();
  emit ProblemsChanged(Items, Whole);
}

// Starting a running timer restarts it, so each new edit postpones the read: 2001 items wait 300
// ms from the latest notice, 2000 wait 0.
void TOpenDocument::ListStale() { problemsTimer_->start(RefreshDelayMs(document_->Tree)); }

TEditHistory& TOpenDocument::History() { return edits_->History(); }

void TOpenDocument::MarkSaved(const QString& FileName) {
  // Cleared first, since IsModified stays true while it is set. The closing UpdateModified covers
  // an unchanged name with a history already clean, where nothing else would signal.
  recovered_ = false;
  SetFileName(FileName);
  History().setClean();
  UpdateModified();
}

void TOpenDocument::MarkRecovered() {
  recovered_ = true;
  UpdateModified();
}

void TOpenDocument::SetFileName(const QString& FileName) {
  if (FileName == fileName_) return;
  fileName_ = FileName;
  emit FileNameChanged(fileName_);
  UpdateModified();
}

bool TOpenDocument::IsModified() const {
  if (recovered_) return true;
  const TEditHistory& history = edits_->History();
  if (history.isClean()) return false;
  // Beside the history's one clean step, a step that replaced the whole document knows
  // whether each of its sides matches that side's file.
  const int index = history.index();
  // The index counts the steps done, so index - 1 is the last one done and index the one Redo
  // would take. Either is null at its end of the history: at index 0 only next can make the
  // document clean.
  const TEditCommand* done = history.command(index - 1);
  const TEditCommand* next = history.command(index);
  return !(done && done->CleanAfterDo()) && !(next && next->CleanAfterUndo());
}

const FileIO::TFileStamp* TOpenDocument::FileStamp(const QString& FileName) const {
  // The result points into stamps_, so use it before the next RememberFileStamp, which may move or
  // overwrite the entry.
  const auto found = stamps_.constFind(FileName);
  return found == stamps_.constEnd() ? nullptr : &found.value();
}

void TOpenDocument::RememberFileStamp(const QString& FileName, const FileIO::TFileStamp& Stamp) {
  stamps_.insert(FileName, Stamp);
}

void TOpenDocument::UpdateModified() {
  const bool modified = IsModified();
  if (modified == modified_) return;
  modified_ = modified;
  emit ModifiedChanged(modified_);
}

void TOpenDocument::SetCurrentItem(Model::TMenuTreeNode* Item) {
  if (Item == current_) return;
  current_ = Item;
  emit CurrentItemChanged(current_);
}

void TOpenDocument::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  if (current_ && (Node == current_ || Node->IsAncestorOf(current_))) current_ = nullptr;
}

void TOpenDocument::TreeAboutToBeReset() { current_ = nullptr; }

}  // namespace Editor
