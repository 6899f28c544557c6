#pragma once
// File > Export Firmware Project: the document's menu written as a firmware project (the
// header, the engine, the driver and the input for its target, keys and display) into a
// folder, by the same project library as quintrel-cli project.

#include <QString>

namespace Editor {

class TOpenDocument;

// Writes the project for Document's menu and options into Folder and returns the line for
// the status bar: what was written and which of the user's files were kept. Refused, before
// anything is written, while the list of problems holds an error (with Export's refusal), for
// the default target, which names no board, and when a generated file in Folder was edited
// since it was written. Failure: an exception carrying the message for the error box.
QString ExportProject(TOpenDocument& Document, const QString& Folder);

}  // namespace Editor
