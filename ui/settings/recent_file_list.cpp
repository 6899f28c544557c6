#include "ui/settings/recent_file_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include "ui/settings/app_settings.h"

namespace Editor {

namespace {

constexpr qint64 kMostBytesRead = 64 * 1024;

// Where an earlier version kept the list, in the settings file.
const QString kOldSettingsKey = QStringLiteral("files/recent");

QString ListPath() { return SettingsFolder() + QStringLiteral("/recent-files"); }

QStringList TakeOverOldList() {
  QSettings settings = AppSettings();
  if (!settings.contains(kOldSettingsKey)) return {};
  const QStringList files = settings.value(kOldSettingsKey).toStringList().mid(0, kRecentFileCount);
  if (SaveRecentFiles(files)) settings.remove(kOldSettingsKey);
  return files;
}

}  // namespace

QStringList ReadRecentFiles(QIODevice& Device) {
  const QByteArray head = Device.read(kMostBytesRead);
  QList<QByteArray> lines = head.split('\n');
  // A line the bound cut is no path.
  if (!Device.atEnd()) lines.removeLast();
  QStringList files;
  for (const QByteArray& line : lines) {
    if (files.size() == kRecentFileCount) break;
    if (!line.isEmpty()) files.append(QString::fromUtf8(line));
  }
  return files;
}

QStringList LoadRecentFiles() {
  const QFileInfo list(ListPath());
  if (!list.exists()) return TakeOverOldList();
  // Anything but a regular file (a pipe would wait for a writer) holds no list.
  QFile file(list.absoluteFilePath());
  if (!list.isFile() || !file.open(QIODevice::ReadOnly)) return {};
  return ReadRecentFiles(file);
}

bool SaveRecentFiles(const QStringList& Files) {
  if (!QDir().mkpath(SettingsFolder())) return false;
  QSaveFile file(ListPath());
  if (!file.open(QIODevice::WriteOnly)) return false;
  for (const QString& path : Files.mid(0, kRecentFileCount)) {
    if (!path.contains(QLatin1Char('\n'))) file.write(path.toUtf8() + '\n');
  }
  return file.commit();
}

}  // namespace Editor
