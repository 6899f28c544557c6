// A window file that hands a file name to the core in the local 8-bit encoding: what the
// check is to find. QFile::encodeName in a comment is no use.
#include <QFile>
#include <string>

std::string SampleName(const QString& FileName) {
  return QFile::encodeName(FileName).toStdString();
}
