/*
 * Listens to the tree from construction to destruction and passes its notifications on as a few
 * signals. It never starts the wait by itself: a receiver calls Schedule, and the single-shot
 * timer then raises CatchUp.
 */
#include "ui/document/document_follower.h"

#include <QTimer>

#include "ui/document/refresh_delay.h"

namespace Editor {

TDocumentFollower::TDocumentFollower(Model::TMenuDocument& Document, QObject* Parent)
    : QObject(Parent), document_(Document), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &TDocumentFollower::CatchUp);
  document_.Tree.AddListener(this);
}

// The document has to outlive the follower, as its tree is used here.
TDocumentFollower::~TDocumentFollower() { document_.Tree.RemoveListener(this); }

// Starting a running QTimer restarts it, so every call in a burst puts CatchUp off again.
void TDocumentFollower::Schedule() { timer_->start(RefreshDelayMs(document_.Tree)); }

void TDocumentFollower::Cancel() { timer_->stop(); }

bool TDocumentFollower::Scheduled() const { return timer_->isActive(); }

void TDocumentFollower::NodeInserted(Model::TMenuTreeNode*) { emit ShapeChanged(); }

void TDocumentFollower::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  // Sent first, so that receivers have dropped their pointers before they react to ShapeChanged.
  emit NodesLeaving(Node);
  emit ShapeChanged();
}

void TDocumentFollower::NodeMoved(Model::TMenuTreeNode*) { emit ShapeChanged(); }

void TDocumentFollower::NodeChanged(Model::TMenuTreeNode* Node) { emit ItemChanged(Node); }

void TDocumentFollower::OptionsChanged() { emit ShapeChanged(); }

void TDocumentFollower::TreeAboutToBeReset() {
  emit NodesLeaving(nullptr);
  emit ShapeChanged();
}

void TDocumentFollower::TreeReset() { emit ShapeChanged(); }

}  // namespace Editor
