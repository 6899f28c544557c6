#pragma once
// The files last imported or exported, kept between sessions in a file of their own beside the
// settings: one path a line, the latest first. Only its first bytes are read, so however far
// another program or a hand has grown it, start-up reads a few kilobytes of it; each change
// writes it whole, which trims it.

#include <QStringList>

class QIODevice;

namespace Editor {

constexpr int kRecentFileCount = 8;

// The first kRecentFileCount paths Device holds, read from no more than its first 64 KiB
// (eight of the longest paths a system allows fit many times over).
QStringList ReadRecentFiles(QIODevice& Device);

// The kept list. The list an earlier version kept in the settings file is moved here once.
QStringList LoadRecentFiles();

// Keeps the first kRecentFileCount of Files; false when the file cannot be written. A path
// with a line break cannot be kept and is left out.
bool SaveRecentFiles(const QStringList& Files);

}  // namespace Editor
