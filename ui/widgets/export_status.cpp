/*
 * Turns the open document's list of problems into a line of text, a tooltip and a signal saying
 * whether Export may run. Show does all of it, once at construction and again at each
 * ProblemsChanged. It stores errors_ before emitting, so Ready and ProblemCount agree with the
 * signal inside its receivers.
 */
#include "ui/widgets/export_status.h"

#include "document/document_problems.h"
#include "ui/document/open_document.h"
#include "ui/text/text_convert.h"
#include "ui/widgets/object_names.h"

namespace Editor {

TExportStatus::TExportStatus(TOpenDocument& Document, QWidget* Parent)
    : QLabel(Parent), document_(Document) {
  setObjectName(QLatin1String(ObjectName::ExportStatusLabel));
  connect(&document_, &TOpenDocument::ProblemsChanged, this, &TExportStatus::Show);
  // Nobody can be connected to ReadinessChanged yet, so an owner has to ask Ready or call Show
  // again after connecting.
  Show();
}

void TExportStatus::Show() {
  const Document::TDocumentProblems& problems = document_.Problems();
  const Document::TTableFigures& figures = problems.Figures();
  errors_ = static_cast<int>(problems.ErrorCount());
  const QString figuresText =
      QStringLiteral("%1 %2 \u00b7 Menu %3 bytes \u00b7 SubMenuDefine %4 bytes")
          .arg(figures.Rows)
          .arg(figures.Rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
          .arg(figures.MenuBytes)
          .arg(figures.SubMenuBytes);
  if (errors_ == 0) {
    setText(figuresText + QStringLiteral(" \u00b7 ready"));
    setToolTip(QStringLiteral("Export writes these tables."));
    emit ReadinessChanged(true, QString());
    return;
  }
  setText(figuresText +
          QStringLiteral(" \u00b7 %1 %2")
              .arg(errors_)
              .arg(errors_ == 1 ? QStringLiteral("problem") : QStringLiteral("problems")));
  // The refusal Export would show, without its last line: nothing is being written.
  QString reason = FromUtf8(problems.RefusalMessage());
  // Cuts at the last newline, so "A\nB\nC" becomes "A\nB".
  reason.truncate(reason.lastIndexOf(QLatin1Char('\n')));
  setToolTip(reason);
  emit ReadinessChanged(false, reason);
}

}  // namespace Editor
