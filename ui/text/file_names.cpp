/*
 * Converts file names through QString's std::string functions, which use UTF-8 under every locale.
 */
#include "ui/text/file_names.h"

namespace Editor {

std::string CoreFileName(const QString& FileName) { return FileName.toStdString(); }

QString WindowFileName(const std::string& FileName) { return QString::fromStdString(FileName); }

}  // namespace Editor
