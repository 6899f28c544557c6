#pragma once
// The marks of errors and warnings, looked up from the style once. The style finds its icons
// through the icon theme, which searches the disk on every look-up: asked for every row a view
// lays out, it cost a small menu's edits most of their time.

#include <QIcon>

#include "document/document_problems.h"

class QStyle;

namespace Editor {

class TSeverityIcons {
 public:
  // The icon for Severity from Style, which must be the style the icons were first asked of
  // (a window's style does not change while it runs).
  const QIcon& Of(Document::TSeverity Severity, const QStyle& Style);

 private:
  QIcon error_;
  QIcon warning_;
};

}  // namespace Editor
