/*
 * Counts the rows, table bytes and problems of the menu, shows them as a label and tells listeners
 * whether Export may run. The follower reports edits; those that could alter the result schedule a
 * count, and its CatchUp runs Recount, which renews the problem list and the per-item snapshot
 * together. MayChangeTheCount compares later edits with that snapshot. Both hold bare node
 * pointers, so ForgetItems drops them when nodes leave.
 */
#include "ui/export_status.h"

#include <algorithm>

#include "menufile/table_image.h"
#include "ui/document_follower.h"
#include "ui/text_convert.h"

namespace Editor {

TExportStatus::TExportStatus(Model::TMenuDocument& Document, QWidget* Parent)
    : QLabel(Parent), document_(Document), follower_(new TDocumentFollower(Document, this)) {
  setObjectName(QStringLiteral("lblExportStatus"));
  connect(follower_, &TDocumentFollower::CatchUp, this, &TExportStatus::Recount);
  connect(follower_, &TDocumentFollower::NodesLeaving, this, &TExportStatus::ForgetItems);
  connect(follower_, &TDocumentFollower::ShapeChanged, follower_, &TDocumentFollower::Schedule);
  connect(follower_, &TDocumentFollower::ItemChanged, this,
          [this](const Model::TMenuTreeNode* Node) {
            if (MayChangeTheCount(*Node)) follower_->Schedule();
          });
  Recount();
}

void TExportStatus::Recount() {
  // This count covers the edits still waiting, so the scheduled one is dropped.
  follower_->Cancel();
  ++recounts_;
  const MenuFile::TTableImage image(document_);
  list_ = Problems::ListProblems(image, document_);
  const std::vector<Problems::TProblem>& problems = list_;
  problems_ = static_cast<int>(Problems::ErrorCount(problems));

  counted_.clear();
  listed_.clear();
  counted_.reserve(image.Rows().size());
  for (const MenuFile::TTableRow& row : image.Rows()) {
    counted_.emplace(row.Node, TCounted{row.Node->Style(), row.Node->Define(), IsCut(*row.Node)});
  }
  for (const Problems::TProblem& problem : problems) {
    if (problem.Node && problem.Severity == Problems::TSeverity::Error)
      listed_.insert(problem.Node);
  }
  // The list and the error count are already new here; the label's text is not yet.
  emit ProblemsChanged();

  const QString figures =
      QStringLiteral("%1 rows \u00b7 Menu %2 bytes \u00b7 SubMenuDefine %3 bytes")
          .arg(image.Rows().size())
          .arg(image.MenuTableSize())
          .arg(image.SubMenuTableSize());
  if (problems_ == 0) {
    setText(figures + QStringLiteral(" \u00b7 ready"));
    setToolTip(QStringLiteral("Export writes these tables."));
    emit ReadinessChanged(true, QString());
    return;
  }
  setText(figures +
          QStringLiteral(" \u00b7 %1 %2")
              .arg(problems_)
              .arg(problems_ == 1 ? QStringLiteral("problem") : QStringLiteral("problems")));
  // The refusal Export would show, without its last line: nothing is being written.
  QString reason = FromUtf8(Problems::RefusalMessage(problems));
  // A message of three lines keeps its first two; one without a line break would come out empty.
  reason.truncate(reason.lastIndexOf(QLatin1Char('\n')));
  setToolTip(reason);
  emit ReadinessChanged(false, reason);
}

bool TExportStatus::MayChangeTheCount(const Model::TMenuTreeNode& Node) const {
  // An item with problems is named in the list by its caption.
  if (follower_->Scheduled() || listed_.count(&Node) != 0) return true;
  // With a width of 16, a caption growing from 5 to 6 bytes changes nothing here, while 16 to 17
  // flips Cut. An item the snapshot lacks asks for a count.
  const auto counted = counted_.find(&Node);
  return counted == counted_.end() || counted->second.Style != Node.Style() ||
         counted->second.Define != Node.Define() || counted->second.Cut != IsCut(Node);
}

bool TExportStatus::IsCut(const Model::TMenuTreeNode& Node) const {
  const int32_t width = document_.Options.MaxCaptionLength;
  return width >= 0 && Node.Caption().size() > static_cast<size_t>(width);
}

void TExportStatus::ForgetItems(const Model::TMenuTreeNode* Node) {
  // Emptied whole, not just for the subtree: until the next count, an edit to any item schedules
  // one.
  counted_.clear();
  listed_.clear();
  const auto leaving = [Node](const Problems::TProblem& Problem) {
    // Problems that name no item stay in the list.
    return Problem.Node && (!Node || Node->IsSelfOrAncestorOf(Problem.Node));
  };
  const size_t before = list_.size();
  list_.erase(std::remove_if(list_.begin(), list_.end(), leaving), list_.end());
  if (list_.size() != before) emit ProblemsChanged();
}

}  // namespace Editor
