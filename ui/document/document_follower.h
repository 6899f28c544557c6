#pragma once
// What the views that read the whole menu share (the device preview's tables, the status bar's
// count of what Export would refuse): the tree's notifications, sorted into what they mean for
// such a view, and one wait before the view catches up, so a burst of edits (an import, a
// paste, a keystroke with its marks) is read once.

#include <QObject>

#include "model/menu_document.h"
#include "model/tree_listener.h"

class QTimer;

namespace Editor {

class TDocumentFollower : public QObject, private Model::TTreeListener {
  Q_OBJECT
 public:
  TDocumentFollower(Model::TMenuDocument& Document, QObject* Parent);
  ~TDocumentFollower() override;

  // Starts the wait before CatchUp: the end of the event for a small menu, the user's pause
  // for a large one (see refresh_delay.h).
  void Schedule();
  // Ends the wait without CatchUp: the view caught up by itself.
  void Cancel();
  bool Scheduled() const;

 signals:
  // Node and its subtree will leave the tree, or the whole tree will (Node nullptr): a view
  // lets go of every pointer into them now.
  void NodesLeaving(const Model::TMenuTreeNode* Node);
  // Items came, went or moved, or an option changed: what was read of the whole menu is out of
  // date.
  void ShapeChanged();
  // Node's caption, style or define changed.
  void ItemChanged(const Model::TMenuTreeNode* Node);
  // The wait is over.
  void CatchUp();

 private:
  void NodeInserted(Model::TMenuTreeNode* Node) override;
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void NodeMoved(Model::TMenuTreeNode* Node) override;
  void NodeChanged(Model::TMenuTreeNode* Node) override;
  void OptionsChanged() override;
  void TreeAboutToBeReset() override;
  void TreeReset() override;

  Model::TMenuDocument& document_;
  QTimer* timer_;
};

}  // namespace Editor
