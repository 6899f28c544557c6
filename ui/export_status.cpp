#include "ui/export_status.h"

#include <QTimer>

#include "menufile/export_check.h"
#include "menufile/table_image.h"
#include "ui/refresh_delay.h"
#include "ui/text_convert.h"

namespace Editor {

TExportStatus::TExportStatus(Model::TMenuDocument& Document, QWidget* Parent)
    : QLabel(Parent), document_(Document), recountTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("lblExportStatus"));
  recountTimer_->setSingleShot(true);
  recountTimer_->setInterval(0);
  connect(recountTimer_, &QTimer::timeout, this, &TExportStatus::Recount);
  document_.Tree.AddListener(this);
  Recount();
}

TExportStatus::~TExportStatus() { document_.Tree.RemoveListener(this); }

void TExportStatus::Recount() {
  recountTimer_->stop();
  ++recounts_;
  const MenuFile::TTableImage image(document_);
  const std::vector<MenuFile::TExportProblem> problems =
      MenuFile::ValidateForExport(image, document_.Tree);
  problems_ = static_cast<int>(problems.size());

  counted_.clear();
  listed_.clear();
  counted_.reserve(image.Rows().size());
  for (const MenuFile::TTableRow& row : image.Rows()) {
    counted_.emplace(row.Node, TCounted{row.Node->Style(), row.Node->Define()});
  }
  for (const MenuFile::TExportProblem& problem : problems) {
    if (problem.Node) listed_.insert(problem.Node);
  }

  const QString figures =
      QStringLiteral("%1 rows \u00b7 Menu %2 bytes \u00b7 SubMenuDefine %3 bytes")
          .arg(image.Rows().size())
          .arg(image.MenuTableSize())
          .arg(image.SubMenuTableSize());
  if (problems.empty()) {
    setText(figures + QStringLiteral(" \u00b7 ready"));
    setToolTip(QStringLiteral("Export writes these tables."));
    emit ReadinessChanged(true, QString());
    return;
  }
  setText(figures +
          QStringLiteral(" \u00b7 %1 %2")
              .arg(problems.size())
              .arg(problems.size() == 1 ? QStringLiteral("problem") : QStringLiteral("problems")));
  // The refusal Export would show, without its last line: nothing is being written.
  QString reason = FromLatin1(MenuFile::ExportRefusalMessage(problems));
  reason.truncate(reason.lastIndexOf(QLatin1Char('\n')));
  setToolTip(reason);
  emit ReadinessChanged(false, reason);
}

void TExportStatus::Schedule() { recountTimer_->start(RefreshDelayMs(document_.Tree)); }

bool TExportStatus::MayChangeTheCount(const Model::TMenuTreeNode& Node) const {
  // An item with problems is named in the list by its caption.
  if (recountTimer_->isActive() || listed_.count(&Node) != 0) return true;
  const auto counted = counted_.find(&Node);
  return counted == counted_.end() || counted->second.Style != Node.Style() ||
         counted->second.Define != Node.Define();
}

void TExportStatus::NodeInserted(Model::TMenuTreeNode*) { Schedule(); }

void TExportStatus::NodeAboutToBeRemoved(Model::TMenuTreeNode*) {
  // The removed items may be freed before the count: forget them now.
  counted_.clear();
  listed_.clear();
  Schedule();
}

void TExportStatus::NodeMoved(Model::TMenuTreeNode*) { Schedule(); }

void TExportStatus::NodeChanged(Model::TMenuTreeNode* Node) {
  if (MayChangeTheCount(*Node)) Schedule();
}

void TExportStatus::OptionsChanged() { Schedule(); }

void TExportStatus::TreeAboutToBeReset() {
  counted_.clear();
  listed_.clear();
  Schedule();
}

void TExportStatus::TreeReset() { Schedule(); }

}  // namespace Editor
