#pragma once
// The status bar's account of what Export would write: the rows, the flash bytes of both
// tables, and "ready" or how many errors of the list of problems make Export refuse the menu,
// with the list in the tooltip.
// It counts again once per burst of edits, and not at all for an edit that cannot change the
// count: a caption typed into an item without problems.

#include <QLabel>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/menu_document.h"
#include "problems/problem_list.h"

namespace Editor {

class TDocumentFollower;

class TExportStatus : public QLabel {
  Q_OBJECT
 public:
  explicit TExportStatus(Model::TMenuDocument& Document, QWidget* Parent = nullptr);

  // Counts now and tells ReadinessChanged; the edits of one event otherwise count once,
  // after the event.
  void Recount();

  bool Ready() const { return problems_ == 0; }
  int ProblemCount() const { return problems_; }
  // The list as last counted, warnings included. Items that left the tree since are no longer
  // in it.
  const std::vector<Problems::TProblem>& Problems() const { return list_; }
  // The character set the list's captions are written in.
  Model::TCharset Charset() const { return document_.Options.Charset; }
  // How many times the menu was counted: for tests of what an edit costs.
  int Recounts() const { return recounts_; }

 signals:
  // Export may run (Ready) or would refuse the menu, Reason saying why.
  void ReadinessChanged(bool Ready, const QString& Reason);
  // Problems() changed: it was counted again, or items it named left the tree.
  void ProblemsChanged();

 private:
  // Forgets Node and its subtree (every item for nullptr): they may be freed before the next
  // count.
  void ForgetItems(const Model::TMenuTreeNode* Node);
  // False when Node's edit leaves the count and the list as they are.
  bool MayChangeTheCount(const Model::TMenuTreeNode& Node) const;

  // What of an item the count depends on, as of the last count.
  struct TCounted {
    int32_t Style;
    std::string Define;
    bool Cut;  // the caption is longer than the width, which is a warning
  };
  bool IsCut(const Model::TMenuTreeNode& Node) const;

  Model::TMenuDocument& document_;
  TDocumentFollower* follower_;
  int problems_ = 0;
  int recounts_ = 0;
  std::unordered_map<const Model::TMenuTreeNode*, TCounted> counted_;
  std::unordered_set<const Model::TMenuTreeNode*> listed_;  // items with problems
  std::vector<Problems::TProblem> list_;
};

}  // namespace Editor
