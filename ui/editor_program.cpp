#include "ui/editor_program.h"

#include <QApplication>
#include <QIcon>
#include <QStatusBar>

#include "ui/dialogs/qt_user_dialogs.h"
#include "ui/document/recovery_offer.h"
#include "ui/widgets/after_first_paint.h"

namespace Editor {

TEditorProgram::TEditorProgram(std::unique_ptr<IUserDialogs> Dialogs)
    : recovery_(document_, TRecoveryKeeper::DefaultFolder()),
      emergency_(recovery_),
      window_(document_),
      dialogs_(Dialogs ? std::move(Dialogs) : std::make_unique<TQtUserDialogs>()) {
  QObject::connect(&recovery_, &TRecoveryKeeper::Problem, &window_,
                   [this](const QString& Text) { window_.statusBar()->showMessage(Text); });
}

void TEditorProgram::Start(const QString& FileName) {
  window_.show();
  AfterFirstPaint(window_, [this, FileName] {
    // The icon the window manager shows beside the title, from the program's resources: its
    // picture is read and handed to the display whole, which the first paint need not wait
    // for.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quintrel-256.png")));
    // Changes a crashed editor left behind come first, then a menu file named on the command
    // line (as a file manager passes it).
    OfferRecoveredChanges(recovery_, document_, *dialogs_, &window_);
    if (!FileName.isEmpty()) window_.OpenFile(FileName);
  });
}

}  // namespace Editor
