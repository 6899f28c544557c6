#include "problems/problem_list.h"

#include <algorithm>
#include <string_view>

#include "menufile/export_check.h"
#include "menufile/table_image.h"
#include "menusim/document_tables.h"
#include "menusim/menu_layout.h"
#include "model/caption_text.h"
#include "model/menu_styles.h"

namespace Problems {

namespace {

// What a fault of the device's tables opens with, after its item or for the menu.
constexpr std::string_view kDeviceFaultOfItem = "the device tables: ";
constexpr std::string_view kDeviceFaultOfMenu = "The device tables: ";

bool IsDeviceFault(const TProblem& Problem) {
  return Problem.Detail.rfind(Problem.Node ? kDeviceFaultOfItem : kDeviceFaultOfMenu, 0) == 0;
}

// A problem with the pre-order index of its item (-1 for the menu), by which the list is
// sorted.
struct TPlaced {
  int AbsoluteIndex;
  TProblem Problem;
};

void AddExportProblems(const MenuFile::TTableImage& Image, const Model::TMenuDocument& Document,
                       std::vector<TPlaced>& Errors) {
  for (const MenuFile::TExportProblem& problem :
       MenuFile::ValidateForExport(Image, Document.Tree)) {
    const std::string text = MenuFile::ProblemText(problem, Document.Options.Charset);
    Errors.push_back({problem.AbsoluteIndex,
                      {TSeverity::Error, problem.Node, text,
                       problem.Node == nullptr ? text : MenuFile::ReasonsText(problem)}});
  }
}

void AddItemFault(const MenuFile::TTableRow& Row, const std::string& Fault, Model::TCharset Charset,
                  std::vector<TPlaced>& Errors) {
  const std::string detail = std::string(kDeviceFaultOfItem) + Fault;
  Errors.push_back({Row.AbsoluteIndex,
                    {TSeverity::Error, Row.Node,
                     MenuFile::ItemLabel(*Row.Node, Row.AbsoluteIndex, Charset) + ": " + detail,
                     detail}});
}

// The faults the device finds in the tables Export would write.
void AddDeviceFaults(const MenuFile::TTableImage& Image, Model::TCharset Charset,
                     std::vector<TPlaced>& Errors) {
  const MenuSim::TMenuLayout layout(MenuSim::TablesOf(Image));
  const std::vector<std::string>& faults = layout.Faults();
  const std::vector<int>& rows = layout.FaultRows();
  for (size_t f = 0; f < faults.size(); ++f) {
    const int row = rows[f];
    if (row < 0 || static_cast<size_t>(row) >= Image.Rows().size()) {
      const std::string text = std::string(kDeviceFaultOfMenu) + faults[f];
      Errors.push_back({-1, {TSeverity::Error, nullptr, text, text}});
      continue;
    }
    const MenuFile::TTableRow& tableRow = Image.Rows()[static_cast<size_t>(row)];
    AddItemFault(tableRow, faults[f], Charset, Errors);
  }
  // The bytes cannot tell which radio menu lacks items, so the faults above name rows no
  // level leads to; the document knows the radio menus to blame.
  if (layout.RadioLinks() == MenuSim::TRadioLinks::Ambiguous) {
    for (const MenuFile::TTableRow& row : Image.Rows()) {
      if (row.RowStyle == Model::MENU_RADIOMENU && !row.Node->HasChildren()) {
        AddItemFault(row,
                     "this radio menu has no items while other radio menus have some, so the "
                     "tables cannot say which items each radio menu opens; give it items or "
                     "another style",
                     Charset, Errors);
      }
    }
  }
}

// A caption longer than the width: Export writes only its first bytes.
void AddCutCaptions(const MenuFile::TTableImage& Image, Model::TCharset Charset,
                    std::vector<TProblem>& Warnings) {
  // Rows are in MenuID order; the list wants pre-order.
  std::vector<const MenuFile::TTableRow*> cut;
  for (const MenuFile::TTableRow& row : Image.Rows()) {
    if (row.Caption.size() < row.Node->Caption().size()) cut.push_back(&row);
  }
  std::sort(cut.begin(), cut.end(), [](const MenuFile::TTableRow* A, const MenuFile::TTableRow* B) {
    return A->AbsoluteIndex < B->AbsoluteIndex;
  });
  for (const MenuFile::TTableRow* row : cut) {
    const std::string detail = "its caption is " + std::to_string(row->Node->Caption().size()) +
                               " characters, but the caption width is " +
                               std::to_string(Image.CaptionWidth()) + ": Export cuts it to \"" +
                               Model::DecodeCaptionUtf8(std::string(row->Caption), Charset) + "\".";
    Warnings.push_back({TSeverity::Warning, row->Node,
                        MenuFile::ItemLabel(*row->Node, row->AbsoluteIndex, Charset) + ": " + detail,
                        detail});
  }
}

}  // namespace

std::vector<TProblem> ListProblems(const Model::TMenuDocument& Document) {
  return ListProblems(MenuFile::TTableImage(Document), Document);
}

std::vector<TProblem> ListProblems(const MenuFile::TTableImage& Image,
                                   const Model::TMenuDocument& Document) {
  std::vector<TPlaced> errors;
  AddExportProblems(Image, Document, errors);
  // The device reads only tables that compile: a width typed by mistake would make them
  // gigabytes, and a kind cut to one byte or a row count beyond one would only add faults
  // that Export's refusal already explains.
  if (errors.empty() && Document.Tree.Root() != nullptr && MenuSim::TablesFit(Image)) {
    AddDeviceFaults(Image, Document.Options.Charset, errors);
  }
  std::stable_sort(errors.begin(), errors.end(), [](const TPlaced& A, const TPlaced& B) {
    return A.AbsoluteIndex < B.AbsoluteIndex;
  });

  std::vector<TProblem> problems;
  problems.reserve(errors.size());
  for (TPlaced& error : errors) problems.push_back(std::move(error.Problem));
  // Under a width that is itself refused, every caption would be cut: the one error says it.
  if (MenuFile::CaptionWidthReasons(Image).empty()) {
    AddCutCaptions(Image, Document.Options.Charset, problems);
  }
  return problems;
}

bool HasErrors(const std::vector<TProblem>& Problems) {
  return std::any_of(Problems.begin(), Problems.end(),
                     [](const TProblem& P) { return P.Severity == TSeverity::Error; });
}

size_t ErrorCount(const std::vector<TProblem>& Problems) {
  return static_cast<size_t>(std::count_if(Problems.begin(), Problems.end(), [](const TProblem& P) {
    return P.Severity == TSeverity::Error;
  }));
}

std::string RefusalMessage(const std::vector<TProblem>& Problems) {
  std::vector<std::string> sentences;
  bool deviceFault = false;
  size_t count = 0;
  for (const TProblem& problem : Problems) {
    if (problem.Severity != TSeverity::Error) continue;
    ++count;
    if (sentences.size() < MenuFile::kListedProblems) sentences.push_back(problem.Text);
    deviceFault = deviceFault || IsDeviceFault(problem);
  }
  return MenuFile::RefusalMessage(
      deviceFault ? "Export refused: firmware could not use the tables this menu would write."
                  : MenuFile::kCompileRefusal,
      sentences, count);
}

}  // namespace Problems
