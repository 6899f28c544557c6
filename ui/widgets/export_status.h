#pragma once
// The status bar's account of what Export would write: the rows, the flash bytes of both
// tables, and "ready" or how many errors of the document's list of problems make Export refuse
// the menu, with the refusal in the tooltip. It counts nothing itself: it shows the list as
// the open document keeps it.

#include <QLabel>

namespace Editor {

class TOpenDocument;

class TExportStatus : public QLabel {
  Q_OBJECT
 public:
  explicit TExportStatus(TOpenDocument& Document, QWidget* Parent = nullptr);

  // Shows the list as it is now and tells ReadinessChanged.
  void Show();

  bool Ready() const { return errors_ == 0; }
  int ProblemCount() const { return errors_; }

 signals:
  // Export may run (Ready) or would refuse the menu, Reason saying why.
  void ReadinessChanged(bool Ready, const QString& Reason);

 private:
  TOpenDocument& document_;
  int errors_ = 0;
};

}  // namespace Editor
