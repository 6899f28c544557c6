#include "ui/main_form.h"

#include <QAction>
#include <QFile>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <exception>

#include "menufile/export_check.h"
#include "menufile/menu_export.h"
#include "menufile/menu_import.h"
#include "model/menu_styles.h"
#include "strtools/strict_int.h"
#include "strtools/trim_format.h"
#include "ui/menu_tree_model.h"
#include "ui/qt_user_dialogs.h"
#include "ui/skipped_rows_message.h"
#include "ui/text_convert.h"
#include "ui/value_list_editor.h"

namespace Editor {

namespace {

constexpr int kClientWidth = 516;
constexpr int kClientHeight = 391;
constexpr int kPropertyEditorWidth = 217;
constexpr int kToolButtonWidth = 52;
constexpr int kTreeIndent = 15;
constexpr int kRefusalMessageMs = 5000;

const QString kNewItemCaption = QStringLiteral("New Item");

// A chosen file's name as the file system spells it.
std::string FileSystemName(const QString& FileName) {
  return QFile::encodeName(FileName).toStdString();
}

}  // namespace

TForm1::TForm1(std::unique_ptr<IUserDialogs> Dialogs, QWidget* Parent)
    : QMainWindow(Parent),
      FDialogs(Dialogs ? std::move(Dialogs) : std::make_unique<TQtUserDialogs>()),
      FDocument(std::make_unique<Model::TMenuDocument>()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quintrel General"));

  CreateActions();
  CreateToolBar();
  CreateTreeView();
  CreatePropertyEditor();

  spl1 = new QSplitter(Qt::Horizontal, this);
  spl1->setObjectName(QStringLiteral("spl1"));
  spl1->setChildrenCollapsible(false);
  spl1->addWidget(tv1);
  spl1->addWidget(vet1);
  // Growing the window grows the tree; only the splitter changes the editor's width.
  spl1->setStretchFactor(0, 1);
  spl1->setStretchFactor(1, 0);
  setCentralWidget(spl1);
  statusBar()->setSizeGripEnabled(false);

  resize(kClientWidth, kClientHeight);
  spl1->setSizes({kClientWidth - kPropertyEditorWidth, kPropertyEditorWidth});

  // The document already holds its root; select it, which shows the caption width.
  FDocument->Tree.AddListener(this);
  SelectNode(FDocument->Tree.Root());
}

TForm1::~TForm1() {
  FDocument->Tree.RemoveListener(this);
  // The view and its model go before the document they show, and tell this window nothing
  // on the way.
  tv1->selectionModel()->disconnect(this);
  delete spl1;
}

void TForm1::CreateActions() {
  const auto make = [this](QAction*& Action, const char* Name, const char* Caption,
                           void (TForm1::*Handler)()) {
    Action = new QAction(QString::fromLatin1(Caption), this);
    Action->setObjectName(QString::fromLatin1(Name));
    connect(Action, &QAction::triggered, this,
            [this, Handler] { RunCommand([this, Handler] { (this->*Handler)(); }); });
  };
  make(actImport, "actImport", "Import", &TForm1::actImportExecute);
  make(actExport, "actExport", "Export", &TForm1::actExportExecute);
  make(actAdd, "actAdd", "Add", &TForm1::actAddExecute);
  make(actAddChild, "actAddChild", "Add Child", &TForm1::actAddChildExecute);
  make(actDelete, "actDelete", "Delete", &TForm1::actDeleteExecute);
  make(actExit, "actExit", "Exit", &TForm1::actExitExecute);
}

void TForm1::CreateToolBar() {
  tlb1 = new QToolBar(this);
  tlb1->setObjectName(QStringLiteral("tlb1"));
  tlb1->setMovable(false);
  tlb1->setFloatable(false);
  tlb1->setContextMenuPolicy(Qt::PreventContextMenu);
  tlb1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (QAction* action : {actImport, actExport, static_cast<QAction*>(nullptr), actAdd, actAddChild,
                          actDelete, static_cast<QAction*>(nullptr), actExit}) {
    if (!action) {
      tlb1->addSeparator();
      continue;
    }
    tlb1->addAction(action);
    tlb1->widgetForAction(action)->setMinimumWidth(kToolButtonWidth);
  }
  addToolBar(Qt::TopToolBarArea, tlb1);
}

void TForm1::CreateTreeView() {
  tv1 = new QTreeView;
  tv1->setObjectName(QStringLiteral("tv1"));
  FTreeModel = new TMenuTreeModel(FDocument->Tree, tv1);
  tv1->setModel(FTreeModel);
  tv1->setHeaderHidden(true);
  tv1->setIndentation(kTreeIndent);
  tv1->setUniformRowHeights(true);
  tv1->setSelectionMode(QAbstractItemView::SingleSelection);
  tv1->setEditTriggers(QAbstractItemView::NoEditTriggers);

  // The selection keeps its highlight when the tree loses focus.
  QPalette palette = tv1->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  }
  tv1->setPalette(palette);

  // A node is dropped ON another node: overwrite mode makes every drop over an item a drop
  // on it, never between two items.
  tv1->setDragEnabled(true);
  tv1->setAcceptDrops(true);
  tv1->setDropIndicatorShown(true);
  tv1->setDragDropMode(QAbstractItemView::DragDrop);
  tv1->setDefaultDropAction(Qt::MoveAction);
  tv1->setDragDropOverwriteMode(true);

  connect(FTreeModel, &TMenuTreeModel::ExpandIndex, this, &TForm1::tv1Expand);
  connect(FTreeModel, &TMenuTreeModel::BatchStarted, tv1,
          [this] { tv1->setUpdatesEnabled(false); });
  connect(FTreeModel, &TMenuTreeModel::BatchFinished, tv1,
          [this] { tv1->setUpdatesEnabled(true); });
  connect(tv1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TForm1::tv1Change);
}

void TForm1::CreatePropertyEditor() {
  vet1 = new TValueListEditor;
  vet1->setObjectName(QStringLiteral("vet1"));
  vet1->SetPickListHandler(
      [this](const QString& Key, QStringList& List) { vet1GetPickList(Key, List); });
  connect(vet1, &TValueListEditor::StringsChange, this, &TForm1::vet1StringsChange);
  connect(vet1, &TValueListEditor::InputRefused, this, &TForm1::vet1InputRefused);
}

Model::TMenuTreeNode* TForm1::Selected() const { return FTreeModel->NodeOf(tv1->currentIndex()); }

void TForm1::SelectNode(Model::TMenuTreeNode* Node) {
  const QModelIndex index = FTreeModel->IndexOf(Node);
  if (index == tv1->currentIndex()) {
    // Already current (perhaps left unselected by a removal): select it and show it again.
    tv1->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    tv1Click();
    return;
  }
  tv1->setCurrentIndex(index);
}

void TForm1::RunCommand(const std::function<void()>& Command) {
  try {
    Command();
  } catch (const std::exception& error) {
    FDialogs->ShowError(this, MessageText(error.what()));
  }
}

void TForm1::actImportExecute() {
  const QString fileName = FDialogs->AskImportFileName(this);
  if (fileName.isEmpty()) return;
  // All or nothing: a file that cannot be read leaves tree, selection and width as they were.
  const MenuFile::TImportReport report = MenuFile::Import(*FDocument, FileSystemName(fileName));
  Model::TMenuTreeNode* root = FDocument->Tree.Root();
  FDocument->Tree.Expand(root);
  SelectNode(root);
  if (!report.Skipped.empty()) FDialogs->ShowMessage(this, SkippedRowsMessage(report.Skipped));
}

void TForm1::actExportExecute() {
  const QString fileName = FDialogs->AskExportFileName(this);
  if (fileName.isEmpty()) return;
  MenuFile::Export(*FDocument, FileSystemName(fileName));
  FDialogs->ShowMessage(this, QStringLiteral("Export Success"));
}

void TForm1::actAddExecute() {
  Model::TMenuTreeNode* selected = Selected();
  if (!selected) return;
  // A sibling of the selection, after the last sibling; on the root, a child of the root.
  AddItemUnder(selected->Parent() ? selected->Parent() : selected);
}

void TForm1::actAddChildExecute() {
  if (Model::TMenuTreeNode* selected = Selected()) AddItemUnder(selected);
}

void TForm1::AddItemUnder(Model::TMenuTreeNode* Parent) {
  Model::TMenuTree& tree = FDocument->Tree;
  // Named by its 1-based place among its siblings: "New Item01", "New Item02", ...
  const std::string caption =
      ToLatin1(kNewItemCaption) + StrTools::IncNumSuffix("00", Parent->ChildCount() + 1);
  Model::TMenuTreeNode* node = tree.AddChild(Parent, caption);
  tree.SetStyle(node, Model::MENU_TEXT);
  tree.Expand(Parent);
  SelectNode(node);
}

void TForm1::actDeleteExecute() {
  Model::TMenuTreeNode* node = Selected();
  if (node && node->Parent()) {
    Model::TMenuTreeNode* neighbour = node->NextSibling();
    if (!neighbour) neighbour = node->PrevSibling();
    if (!neighbour) neighbour = node->Parent();
    FDocument->Tree.Delete(node);
    SelectNode(neighbour);
  }
  // Node numbers after the deleted subtree have changed; show the selection afresh.
  tv1Click();
}

void TForm1::actExitExecute() { close(); }

void TForm1::tv1Click() { ShowNodeProperties(Selected()); }

void TForm1::tv1Change() { tv1Click(); }

void TForm1::tv1Expand(const QModelIndex& Index) { tv1->expand(Index); }

void TForm1::ShowNodeProperties(Model::TMenuTreeNode* Node) {
  FShownNode = Node;
  std::vector<TValueRow> rows;
  if (Node && Node->Parent()) {
    rows = {
        {QStringLiteral("ID"), QString::number(FDocument->Tree.AbsoluteIndex(Node)), true},
        {QStringLiteral("Caption"), FromLatin1(Node->Caption())},
        {QStringLiteral("Style"), FromLatin1(Model::StyleName(Node->Style()))},
        {QStringLiteral("Define"), FromLatin1(Node->Define())},
    };
  } else if (Node) {
    rows = {
        {QStringLiteral("MaxCaptionLength"), QString::number(FDocument->Options.MaxCaptionLength)}};
  }
  vet1->SetRows(rows);
  if (Node && Node->Parent()) MarkDefineCell(*Node);
}

void TForm1::MarkDefineCell(const Model::TMenuTreeNode& Node) {
  QString problem;
  for (const std::string& reason : MenuFile::DefineProblems(FDocument->Tree, Node)) {
    problem += (problem.isEmpty() ? QStringLiteral("Export will refuse this define: ")
                                  : QStringLiteral("; ")) +
               FromLatin1(reason);
  }
  if (!problem.isEmpty()) problem += QLatin1Char('.');
  vet1->MarkValue(QStringLiteral("Define"), problem);
}

void TForm1::vet1GetPickList(const QString& Key, QStringList& List) const {
  if (Key != QLatin1String("Style")) return;
  List.clear();
  for (int32_t style = Model::MENU_TEXT; style <= Model::MENU_SUMITEM; ++style) {
    List.append(QString::fromLatin1(Model::MenuStyleNames[static_cast<size_t>(style)]));
  }
}

void TForm1::vet1StringsChange() {
  Model::TMenuTreeNode* node = Selected();
  if (!node || node != FShownNode) return;
  RunCommand([this, node] {
    Model::TMenuTree& tree = FDocument->Tree;
    if (!node->Parent()) {
      // A text that is not an integer raises the error, and the old width stays.
      FDocument->Options.MaxCaptionLength =
          StrTools::StrToInt(ToLatin1(vet1->Values(QStringLiteral("MaxCaptionLength"))));
      return;
    }
    tree.SetCaption(node, ToLatin1(vet1->Values(QStringLiteral("Caption"))));
    // Any letter case; a text that names no style leaves the style as it was.
    const int32_t style = Model::StyleFromName(ToLatin1(vet1->Values(QStringLiteral("Style"))));
    if (style >= 0) tree.SetStyle(node, style);
    tree.SetDefine(node, ToLatin1(vet1->Values(QStringLiteral("Define"))));
    MarkDefineCell(*node);
  });
}

void TForm1::vet1InputRefused() {
  statusBar()->showMessage(
      QStringLiteral("Only Latin-1 characters can be typed here: captions and names are stored "
                     "as single-byte text"),
      kRefusalMessageMs);
}

void TForm1::NodeDeleting(Model::TMenuTreeNode* Node) {
  if (Node == FShownNode) FShownNode = nullptr;
}

void TForm1::NodeMoved(Model::TMenuTreeNode* /*Node*/) {
  // A move renumbers the nodes after it; the ID shown follows.
  if (FShownNode) ShowNodeProperties(FShownNode);
}

void TForm1::TreeAboutToBeReset() { FShownNode = nullptr; }

}  // namespace Editor
