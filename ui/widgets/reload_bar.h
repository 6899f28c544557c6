#pragma once
// The bar above the tree that offers to import the current file again when another program
// changed it while the document had no unexported changes. It asks nothing on its own: the
// user may go on working and ignore it.

#include <QFrame>

class QLabel;

namespace Editor {

class TReloadBar : public QFrame {
  Q_OBJECT
 public:
  explicit TReloadBar(QWidget* Parent = nullptr);

  // Shows the offer for FileName.
  void Offer(const QString& FileName);
  QString Text() const;

 signals:
  void ImportAgain();

 private:
  QLabel* text_;
};

}  // namespace Editor
