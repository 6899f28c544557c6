/*
 * Turns the open document into a firmware project folder and a status line. The checks run first
 * and leave by exception, then the file list is built in full, and only then is the folder
 * written, so a failure before that last step leaves the folder as it was.
 */
#include "ui/document/project_export.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/document_problems.h"
#include "document/menu_export.h"
#include "project/project_files.h"
#include "project/project_writer.h"
#include "ui/document/open_document.h"
#include "ui/text/file_names.h"

namespace Editor {

QString ExportProject(TOpenDocument& Document, const QString& Folder) {
  // The menu is checked as Export checks it: a project with a header Export would refuse
  // would not build.
  Document::ExportedText(Document.Problems());
  const Model::TMenuOptions& options = Document.Document().Options;
  if (options.Target == Model::TTarget::FlashKeyword) {
    throw Project::EProjectError(
        "A firmware project is written for a target, and the menu names none: choose one in "
        "the Target row of the menu's properties (select the root).");
  }
  // cleanPath drops a trailing slash, after which fileName() would be empty: "out/fw/" gives the
  // project name "fw".
  const QString folder = QDir::cleanPath(QFileInfo(Folder).absoluteFilePath());
  const std::vector<Project::TProjectFile> files = Project::ProjectFiles(
      Document.Document().Tree, options, CoreFileName(QFileInfo(folder).fileName()));
  const Project::TWriteReport report = Project::WriteProject(CoreFileName(folder), files);
  QString line = QStringLiteral("Wrote %1 files of the firmware project to %2")
                     .arg(report.Written.size())
                     .arg(QDir::toNativeSeparators(folder));
  // With 5 files written and main.c kept, the line ends "; kept yours: main.c."; with none kept,
  // the full stop follows the folder.
  if (!report.Kept.empty()) {
    QStringList kept;
    for (const std::string& name : report.Kept) kept.append(WindowFileName(name));
    line += QStringLiteral("; kept yours: %1").arg(kept.join(QStringLiteral(", ")));
  }
  return line + QLatin1Char('.');
}

}  // namespace Editor
