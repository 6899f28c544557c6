/*
 * Joins the table image, writer, checks and reader into single calls for tests. Writing and
 * checking both start from a table image built for the given caption width, and importing reads a
 * file before the document takes it.
 */
#include "tests/support/menu_shortcuts.h"

#include "document/menu_import.h"
#include "menufile/define_name_index.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "tests/support/test_support.h"

namespace MenuFileTest {

std::string MenuText(const Model::TMenuTree& Tree, int32_t CaptionWidth,
                     Model::TMenuDialect Dialect) {
  return MenuFile::BuildMenuText(MenuFile::TTableImage(Tree, CaptionWidth), Dialect);
}

std::vector<std::string> MenuLines(const Model::TMenuTree& Tree, int32_t CaptionWidth,
                                   Model::TMenuDialect Dialect) {
  return SplitCrLf(MenuText(Tree, CaptionWidth, Dialect));
}

std::vector<MenuFile::TExportProblem> ExportProblems(const Model::TMenuTree& Tree,
                                                     int32_t CaptionWidth) {
  return MenuFile::ValidateForExport(MenuFile::TTableImage(Tree, CaptionWidth), Tree);
}

std::vector<std::string> FreshDefineProblems(Model::TMenuTree& Tree,
                                             const Model::TMenuTreeNode& Node) {
  // The index is built on each call, so it reflects edits made to Tree since the last one.
  const MenuFile::TDefineNameIndex names(Tree);
  return MenuFile::DefineProblems(Tree, names, Node, Model::TCharset::Latin1);
}

std::vector<MenuFile::TSkippedRow> ImportMenuFile(Model::TMenuDocument& Document,
                                                  const std::string& FileName) {
  // Reading comes first and on its own, so a failure there leaves before Document is handed over.
  MenuFile::TParsedMenu parsed = Document::ReadMenuFile(FileName, Document.Options.CaptionWidth);
  Document::TakeParsedMenu(parsed, Document);
  // A member of a local is not moved on return by itself; without std::move the rows would be
  // copied.
  return std::move(parsed.Skipped);
}

}  // namespace MenuFileTest
