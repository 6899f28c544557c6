#pragma once
// File names as they cross between the window and the core. The core holds a file name as
// UTF-8 and makes of it what the system takes (fileio/: the bytes on POSIX, UTF-16 on
// Windows), so the window hands it UTF-8 whatever the locale. QFile::encodeName would hand
// it the local 8-bit encoding instead, which on Windows is the code page, not UTF-8: a name
// beyond ASCII would name another file there, or none.

#include <QString>
#include <string>

namespace Editor {

// FileName as the core takes it: UTF-8.
std::string CoreFileName(const QString& FileName);

// A file name the core gives (UTF-8) as the window shows and opens it.
QString WindowFileName(const std::string& FileName);

}  // namespace Editor
