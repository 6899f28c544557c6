#include "ui/widgets/problems_panel.h"

#include <QHeaderView>
#include <QStyle>

#include "ui/document/open_document.h"
#include "ui/text/text_convert.h"
#include "ui/widgets/after_first_paint.h"
#include "ui/widgets/object_names.h"

namespace Editor {

namespace {

enum TColumn { kItemColumn, kProblemColumn };
constexpr int kNodeRole = Qt::UserRole + 1;
constexpr int kItemColumnWidth = 220;  // a short caption and its MenuID

}  // namespace

TProblemsPanel::TProblemsPanel(const TOpenDocument& Document, QWidget* Parent)
    : QTreeWidget(Parent), document_(Document) {
  setObjectName(QLatin1String(ObjectName::ProblemsPanel));
  setColumnCount(2);
  setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Problem")});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setWordWrap(false);
  // An item's label ends with its MenuID, which a narrow column must not cut off.
  setTextElideMode(Qt::ElideMiddle);
  setColumnWidth(kItemColumn, kItemColumnWidth);
  header()->setStretchLastSection(true);
  const auto choose = [this](QTreeWidgetItem* Line) {
    if (const Model::TMenuTreeNode* node = NodeOfLine(indexOfTopLevelItem(Line))) {
      emit ItemChosen(node);
    }
  };
  connect(this, &QTreeWidget::itemActivated, this, choose);
  connect(&Document, &TOpenDocument::ProblemsChanged, this, &TProblemsPanel::ShowList);
  // The first list waits until the panel is on screen: its marks come from the icon theme,
  // whose search of the disk would hold back the window's first paint.
  AfterFirstPaint(*viewport(), [this] { ShowList(); });
}

const Model::TMenuTreeNode* TProblemsPanel::NodeOfLine(int Line) const {
  const QTreeWidgetItem* line = topLevelItem(Line);
  return line ? static_cast<const Model::TMenuTreeNode*>(
                    line->data(kItemColumn, kNodeRole).value<const void*>())
              : nullptr;
}

void TProblemsPanel::ShowList() {
  const std::vector<Document::TProblem>& problems = document_.Problems().List();
  const size_t listed = std::min(problems.size(), static_cast<size_t>(kListedProblems));
  QList<QTreeWidgetItem*> lines;
  lines.reserve(static_cast<int>(listed) + 1);
  for (size_t i = 0; i < listed; ++i) {
    const Document::TProblem& problem = problems[i];
    const bool error = problem.Severity == Document::TSeverity::Error;
    // A label quotes the caption whole; a caption far beyond any display is shown in part.
    auto* line = new QTreeWidgetItem({ShownLabel(problem.Label), FromUtf8(problem.Detail)});
    line->setIcon(kItemColumn, icons_.Of(problem.Severity, *style()));
    line->setToolTip(kProblemColumn, FromUtf8(problem.Text));
    line->setToolTip(kItemColumn, error ? QStringLiteral("Error: Export refuses the menu")
                                        : QStringLiteral("Warning: Export writes it, but not "
                                                         "as it stands"));
    line->setData(kItemColumn, kNodeRole,
                  QVariant::fromValue(static_cast<const void*>(problem.Node)));
    lines.append(line);
  }
  if (problems.size() > listed) {
    lines.append(new QTreeWidgetItem(
        {QString(), QStringLiteral("%1 more problems").arg(problems.size() - listed)}));
  }
  clear();
  addTopLevelItems(lines);
}

}  // namespace Editor
