/*
 * Opens the settings store and derives its folder for the message that saving failed.
 */
#include "ui/settings/app_settings.h"

#include <QDir>
#include <QFileInfo>

namespace Editor {

// QSettings cannot be copied; the result is built directly in the caller.
QSettings AppSettings() {
  return QSettings(QStringLiteral("Quintrel"), QStringLiteral("Quintrel"));
}

QString SettingsFolder() { return QFileInfo(AppSettings().fileName()).absolutePath(); }

QString SettingsNotSavedMessage() {
  return QStringLiteral("Settings cannot be saved: the folder \"%1\" cannot be written.")
      .arg(QDir::toNativeSeparators(SettingsFolder()));
}

}  // namespace Editor
