#pragma once
// The menu file routines as the tests call them: a tree and a width in, text or problems out,
// and a file read into a document, each made of the shipped routines the commands use.

#include <cstdint>
#include <string>
#include <vector>

#include "menufile/export_check.h"
#include "menufile/menu_reader.h"
#include "model/menu_dialect.h"
#include "model/menu_document.h"

namespace MenuFileTest {

// The file's bytes for Tree written with CaptionWidth in Dialect.
std::string MenuText(const Model::TMenuTree& Tree, int32_t CaptionWidth,
                     Model::TMenuDialect Dialect = Model::TMenuDialect::Flash);

// The same file as its lines, without line ends.
std::vector<std::string> MenuLines(const Model::TMenuTree& Tree, int32_t CaptionWidth,
                                   Model::TMenuDialect Dialect = Model::TMenuDialect::Flash);

// Export's check of Tree written with CaptionWidth.
std::vector<MenuFile::TExportProblem> ExportProblems(const Model::TMenuTree& Tree,
                                                     int32_t CaptionWidth);

// The reasons Node's Define would break the header, found with a define name index built
// afresh for Tree.
std::vector<std::string> FreshDefineProblems(Model::TMenuTree& Tree,
                                             const Model::TMenuTreeNode& Node);

// FileName read with the one reader and taken by Document, as the Import command does: the
// rows skipped. Failure: as Document::ReadMenuFile, the document untouched.
std::vector<MenuFile::TSkippedRow> ImportMenuFile(Model::TMenuDocument& Document,
                                                  const std::string& FileName);

}  // namespace MenuFileTest
