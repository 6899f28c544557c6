/*
 * Fetches both icons on first use, testing only error_, then returns references to the stored
 * members; any severity but Error gets warning_.
 */
#include "ui/widgets/severity_icons.h"

#include <QStyle>

namespace Editor {

const QIcon& TSeverityIcons::Of(Document::TSeverity Severity, const QStyle& Style) {
  if (error_.isNull()) {
    error_ = Style.standardIcon(QStyle::SP_MessageBoxCritical);
    warning_ = Style.standardIcon(QStyle::SP_MessageBoxWarning);
  }
  return Severity == Document::TSeverity::Error ? error_ : warning_;
}

}  // namespace Editor
