/*
 * Searches the document's tree for the typed text and makes the match the current item. Typing,
 * Return and the two step methods all end in Find and differ only in the starting item and the
 * direction. The position is not stored here: it is the document's current item, so a step
 * continues from wherever the user has moved since.
 */
#include "ui/widgets/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/document/open_document.h"
#include "ui/text/text_convert.h"
#include "ui/widgets/object_names.h"

namespace Editor {

TFindBar::TFindBar(TOpenDocument& Document, QWidget* Parent)
    : QWidget(Parent), document_(Document), text_(new QLineEdit), status_(new QLabel) {
  setObjectName(QLatin1String(ObjectName::FindBar));
  text_->setObjectName(QLatin1String(ObjectName::FindEdit));
  text_->setPlaceholderText(QStringLiteral("Find a caption or define"));
  status_->setObjectName(QLatin1String(ObjectName::FindLabel));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->addWidget(text_, 1);
  layout->addWidget(status_);
  setFocusProxy(text_);
  // textEdited reports the user's typing but not setText. No starting item is given, so each edit
  // searches afresh instead of moving on from the last match.
  connect(text_, &QLineEdit::textEdited, this,
          [this] { Find(nullptr, Model::TSearchDirection::Forward); });
  connect(text_, &QLineEdit::returnPressed, this, &TFindBar::FindNext);
  hide();
}

void TFindBar::Open() {
  // Its icon is looked up when the bar is first opened, not at every start of the program.
  text_->setClearButtonEnabled(true);
  show();
  text_->setFocus();
  text_->selectAll();
}

void TFindBar::FindNext() { Find(document_.CurrentItem(), Model::TSearchDirection::Forward); }

void TFindBar::FindPrevious() { Find(document_.CurrentItem(), Model::TSearchDirection::Backward); }

void TFindBar::Find(Model::TMenuTreeNode* From, Model::TSearchDirection Direction) {
  const QString text = text_->text();
  // An empty text clears an old "No match" and leaves the current item alone.
  if (text.isEmpty()) {
    status_->clear();
    return;
  }
  // Captions and defines are single bytes; a character outside Latin-1 is in none of them.
  Model::TMenuTreeNode* found =
      IsLatin1(text) ? Model::FindItem(document_.Tree(), From, ToLatin1(text), Direction) : nullptr;
  status_->setText(found ? QString() : QStringLiteral("No match"));
  // Without a match the current item stays, so the user keeps their place and the next step starts
  // there.
  if (found) document_.SetCurrentItem(found);
}

void TFindBar::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    // Hidden before Closed is emitted, so the bar is already out of the way when a receiver moves
    // the focus.
    hide();
    emit Closed();
    return;
  }
  QWidget::keyPressEvent(Event);
}

}  // namespace Editor
