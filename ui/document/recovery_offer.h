#pragma once
// At start, the copies of unexported changes that an editor left behind when it crashed or was
// killed: each is offered back, the latest first, with the question "Restore / Discard".

#include <QString>

class QWidget;

namespace Editor {

class IUserDialogs;
class TOpenDocument;
class TRecoveryKeeper;

// Opens Keeper, then offers every copy in its folder whose editor is no longer running.
// Restore brings the copy back into Document as one step, with its file and its unexported
// state, and the copies not yet offered wait for the next start; Discard removes the copy and
// offers the next one; Later keeps it for the next start and offers the next one. A copy
// that cannot be read is said so and kept aside under another name, so it is not offered
// again.
// Keeper, which keeps Document's own copy, writes it before the restored one is removed, so
// no moment is without a copy.
void OfferRecoveredChanges(TRecoveryKeeper& Keeper, TOpenDocument& Document, IUserDialogs& Dialogs,
                           QWidget* Window);

// The question for a copy of FileName (empty for a menu never exported) taken at TakenAt
// (seconds since 1970): "Quintrel found unexported changes to "menu.h" from 14:02.", with the
// date when it was not today.
QString RecoveryQuestion(const QString& FileName, qint64 TakenAt);

}  // namespace Editor
