#pragma once
// The find bar under the tree: as the user types, the first item whose caption or define holds
// the text becomes current; F3 and Shift+F3 go to the next and the previous one, round the
// menu; Escape closes the bar.

#include <QWidget>

#include "model/item_search.h"

class QLabel;
class QLineEdit;

namespace Editor {

class TOpenDocument;

class TFindBar : public QWidget {
  Q_OBJECT
 public:
  TFindBar(TOpenDocument& Document, QWidget* Parent = nullptr);

  // Shows the bar with its text selected, ready to be typed over.
  void Open();
  void FindNext();
  void FindPrevious();
  QLineEdit* TextBox() const { return text_; }

 signals:
  // Escape closed the bar: the focus goes back to the tree.
  void Closed();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void Find(Model::TMenuTreeNode* From, Model::TSearchDirection Direction);

  TOpenDocument& document_;
  QLineEdit* text_;
  QLabel* status_;
};

}  // namespace Editor
