#pragma once
// The Problems panel: every problem of the one list (what Export refuses, the faults the
// device finds in the tables, and warnings such as a caption Export cuts), each naming its
// item by its caption and MenuID. A double-click or Return selects the item. It shows the open
// document's list, as the status bar and the tree's marks do, from just after its first paint
// on.

#include <QTreeWidget>

#include "model/menu_tree_node.h"
#include "ui/widgets/severity_icons.h"

namespace Editor {

class TOpenDocument;

class TProblemsPanel : public QTreeWidget {
  Q_OBJECT
 public:
  // The most problems listed one by one; a last line counts the rest.
  static constexpr int kListedProblems = 1000;

  explicit TProblemsPanel(const TOpenDocument& Document, QWidget* Parent = nullptr);

  // The item a line names; nullptr for the menu as a whole and for the last line.
  const Model::TMenuTreeNode* NodeOfLine(int Line) const;

 signals:
  // The user asked to see the item a problem names.
  void ItemChosen(const Model::TMenuTreeNode* Node);

 private:
  void ShowList();

  const TOpenDocument& document_;
  TSeverityIcons icons_;  // looked up for the first list that shows a problem
};

}  // namespace Editor
