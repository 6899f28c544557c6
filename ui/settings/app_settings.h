#pragma once
// Where the window keeps what it remembers between sessions: Qt's settings file (the window's
// size and docks, the last folder) and, beside it, the list of recent files.

#include <QSettings>
#include <QString>

namespace Editor {

// The program's settings file.
QSettings AppSettings();

// The folder that holds the settings file and the list of recent files.
QString SettingsFolder();

// For the status bar, when something cannot be kept: "Settings cannot be saved: the folder
// "…" cannot be written."
QString SettingsNotSavedMessage();

}  // namespace Editor
