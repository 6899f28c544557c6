/*
 * A framed strip with a message and two buttons, hidden until Offer puts a file's name into the
 * message and shows it. Either button hides it again, but only one also emits ImportAgain, so the
 * import itself is left to whoever connects to that signal.
 */
#include "ui/widgets/reload_bar.h"
#include "ui/widgets/object_names.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Editor {

TReloadBar::TReloadBar(QWidget* Parent) : QFrame(Parent), text_(new QLabel) {
  setObjectName(QLatin1String(ObjectName::ReloadBar));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
  setPalette(colours);
  auto* importAgain = new QPushButton(QStringLiteral("&Import Again"));
  importAgain->setObjectName(QLatin1String(ObjectName::ImportAgainButton));
  auto* dismiss = new QPushButton(QStringLiteral("Dismiss"));
  dismiss->setObjectName(QLatin1String(ObjectName::DismissReloadButton));
  text_->setWordWrap(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  layout->addWidget(text_, 1);
  layout->addWidget(importAgain);
  layout->addWidget(dismiss);
  // Hiding comes before the signal, so a directly connected slot that calls Offer again leaves the
  // bar visible.
  connect(importAgain, &QPushButton::clicked, this, [this] {
    hide();
    emit ImportAgain();
  });
  connect(dismiss, &QPushButton::clicked, this, &QWidget::hide);
  hide();
}

void TReloadBar::Offer(const QString& FileName) {
  // Only the last part of the path is shown: "/a/b/menu.txt" gives "menu.txt".
  text_->setText(
      QStringLiteral("\"%1\" was changed by another program.").arg(QFileInfo(FileName).fileName()));
  show();
}

QString TReloadBar::Text() const { return text_->text(); }

}  // namespace Editor
