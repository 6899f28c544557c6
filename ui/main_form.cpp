#include "ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QUndoStack>
#include <exception>
#include <initializer_list>
#include <optional>

#include "menufile/define_name_index.h"
#include "menufile/export_check.h"
#include "menufile/menu_export.h"
#include "menufile/menu_import.h"
#include "model/menu_dialect.h"
#include "model/menu_styles.h"
#include "strtools/strict_int.h"
#include "ui/action_icons.h"
#include "ui/device_preview.h"
#include "ui/document_edits.h"
#include "ui/export_status.h"
#include "ui/menu_tree_model.h"
#include "ui/qt_user_dialogs.h"
#include "ui/skipped_rows_message.h"
#include "ui/subtree_clipboard.h"
#include "ui/text_convert.h"
#include "ui/value_list_editor.h"

namespace Editor {

namespace {

constexpr int kClientWidth = 1040;
constexpr int kClientHeight = 480;
constexpr int kTreeIndent = 15;
constexpr int kStatusMessageMs = 5000;
constexpr int kRecentFileCount = 8;

const QString kTitle = QStringLiteral("Quintrel General");
const QString kWidthKey = QStringLiteral("MaxCaptionLength");
const QString kCaptionKey = QStringLiteral("Caption");
const QString kStyleKey = QStringLiteral("Style");
const QString kDefineKey = QStringLiteral("Define");
const QString kDialectKey = QStringLiteral("Dialect");

const QString kSettingsGeometry = QStringLiteral("window/geometry");
const QString kSettingsSplitter = QStringLiteral("window/splitter");
const QString kSettingsFolder = QStringLiteral("files/lastFolder");
const QString kSettingsRecent = QStringLiteral("files/recent");

// A chosen file's name as the file system spells it.
std::string FileSystemName(const QString& FileName) {
  return QFile::encodeName(FileName).toStdString();
}

QSettings Settings() { return QSettings(QStringLiteral("Quintrel"), QStringLiteral("Quintrel")); }

// The keys the window's commands take that the property grid keeps for itself while it has
// the focus: there they edit text, not the tree.
bool IsGridKey(const QKeyEvent& Key) {
  const Qt::KeyboardModifiers mods = Key.modifiers() & ~Qt::KeypadModifier;
  switch (Key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return mods == Qt::ControlModifier;
    default:
      return Key.matches(QKeySequence::Cut) || Key.matches(QKeySequence::Copy) ||
             Key.matches(QKeySequence::Paste);
  }
}

// The tooltip of a value Export would refuse: "Export will refuse this <What>: <reason>;
// <reason>."; empty when there is no reason.
QString RefusalTip(const QString& What, const std::vector<std::string>& Reasons) {
  if (Reasons.empty()) return QString();
  QStringList reasons;
  for (const std::string& reason : Reasons) reasons.append(FromLatin1(reason));
  return QStringLiteral("Export will refuse this %1: %2.")
      .arg(What, reasons.join(QStringLiteral("; ")));
}

// Puts Actions on Bar (a menu or a toolbar) in order, a separator for each nullptr.
template <typename TBar>
void AddActions(TBar* Bar, std::initializer_list<QAction*> Actions) {
  for (QAction* action : Actions) {
    if (action) {
      Bar->addAction(action);
    } else {
      Bar->addSeparator();
    }
  }
}

// Action's text with its first shortcut, for its tooltip: "Undo Add (Ctrl+Z)".
QString ShortcutToolTip(const QAction& Action) {
  return QStringLiteral("%1 (%2)").arg(Action.text(),
                                       Action.shortcut().toString(QKeySequence::NativeText));
}

}  // namespace

TForm1::TForm1(std::unique_ptr<IUserDialogs> Dialogs, QWidget* Parent)
    : QMainWindow(Parent),
      FDialogs(Dialogs ? std::move(Dialogs) : std::make_unique<TQtUserDialogs>()),
      FDocument(std::make_unique<Model::TMenuDocument>()),
      FDefineNames(std::make_unique<MenuFile::TDefineNameIndex>(FDocument->Tree)) {
  setObjectName(QStringLiteral("Form1"));

  FEdits = new TDocumentEdits(
      TEditTarget{*FDocument,
                  [this](Model::TMenuTreeNode* Node, bool Expand) { ShowAfterEdit(Node, Expand); },
                  [this] { return FShownNode; }},
      this);

  CreateActions();
  CreateMenus();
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
  CreatePreview();

  resize(kClientWidth, kClientHeight);
  spl1->setSizes({kClientWidth - vet1->PreferredWidth(), vet1->PreferredWidth()});
  RestoreSettings();

  QUndoStack& stack = FEdits->Stack();
  connect(&stack, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
  connect(&stack, &QUndoStack::indexChanged, this, [this] { UpdateActions(); });
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });

  // The document already holds its root; select it, which shows the caption width.
  FDocument->Tree.AddListener(this);
  SelectNode(FDocument->Tree.Root());
  UpdateTitle();
  UpdateActions();
}

TForm1::~TForm1() {
  // The panel and the status field follow the document: they go before it.
  delete dckPreview;
  delete FExportStatus;
  FDocument->Tree.RemoveListener(this);
  // The view and its model go before the document they show, and tell this window nothing
  // on the way; so does the history with the subtrees it keeps.
  tv1->selectionModel()->disconnect(this);
  FEdits->Stack().disconnect(this);
  delete spl1;
  delete FEdits;
}

void TForm1::CreateActions() {
  const auto make = [this](QAction*& Action, const char* Name, const char* Caption,
                           void (TForm1::*Handler)(), const QList<QKeySequence>& Keys,
                           const QIcon& Icon = QIcon()) {
    Action = new QAction(Icon, QString::fromLatin1(Caption), this);
    Action->setObjectName(QString::fromLatin1(Name));
    Action->setShortcuts(Keys);
    if (!Keys.isEmpty()) Action->setToolTip(ShortcutToolTip(*Action));
    connect(Action, &QAction::triggered, this,
            [this, Handler] { RunCommand([this, Handler] { (this->*Handler)(); }); });
  };
  using K = QKeySequence;
  make(actNew, "actNew", "New", &TForm1::actNewExecute, {K::New}, ActionIcon(TActionIcon::New));
  make(actImport, "actImport", "Import", &TForm1::actImportExecute, {K::Open},
       ActionIcon(TActionIcon::Import));
  make(actExport, "actExport", "Export", &TForm1::actExportExecute, {K::Save},
       ActionIcon(TActionIcon::Export));
  make(actExportAs, "actExportAs", "Export As", &TForm1::actExportAsExecute,
       {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  make(actExit, "actExit", "Exit", &TForm1::actExitExecute, {K(Qt::CTRL | Qt::Key_Q)});
  make(actCut, "actCut", "Cut", &TForm1::actCutExecute, {K::Cut});
  make(actCopy, "actCopy", "Copy", &TForm1::actCopyExecute, {K::Copy});
  make(actPaste, "actPaste", "Paste", &TForm1::actPasteExecute, {K::Paste});
  make(actDuplicate, "actDuplicate", "Duplicate", &TForm1::actDuplicateExecute,
       {K(Qt::CTRL | Qt::Key_D)});
  make(actAdd, "actAdd", "Add", &TForm1::actAddExecute, {K(Qt::Key_Insert)},
       ActionIcon(TActionIcon::Add));
  make(actAddChild, "actAddChild", "Add Child", &TForm1::actAddChildExecute,
       {K(Qt::CTRL | Qt::Key_Insert)}, ActionIcon(TActionIcon::AddChild));
  make(actDelete, "actDelete", "Delete", &TForm1::actDeleteExecute, {K(Qt::Key_Delete)},
       ActionIcon(TActionIcon::Delete));
  make(actEditCaption, "actEditCaption", "Edit Caption", &TForm1::actEditCaptionExecute,
       {K(Qt::Key_F2)});
  make(actMoveUp, "actMoveUp", "Move Up", &TForm1::actMoveUpExecute, {K(Qt::CTRL | Qt::Key_Up)},
       ActionIcon(TActionIcon::MoveUp));
  make(actMoveDown, "actMoveDown", "Move Down", &TForm1::actMoveDownExecute,
       {K(Qt::CTRL | Qt::Key_Down)}, ActionIcon(TActionIcon::MoveDown));
  make(actIndent, "actIndent", "Indent", &TForm1::actIndentExecute, {K(Qt::CTRL | Qt::Key_Right)},
       ActionIcon(TActionIcon::Indent));
  make(actOutdent, "actOutdent", "Outdent", &TForm1::actOutdentExecute,
       {K(Qt::CTRL | Qt::Key_Left)}, ActionIcon(TActionIcon::Outdent));

  // Undo and Redo name the step they would take: "Undo Delete "File"".
  QUndoStack& stack = FEdits->Stack();
  actUndo = stack.createUndoAction(this, QStringLiteral("Undo"));
  actUndo->setObjectName(QStringLiteral("actUndo"));
  actUndo->setIcon(ActionIcon(TActionIcon::Undo));
  actUndo->setIconText(QStringLiteral("Undo"));  // the toolbar button stays short
  actUndo->setShortcut(K::Undo);
  actRedo = stack.createRedoAction(this, QStringLiteral("Redo"));
  actRedo->setObjectName(QStringLiteral("actRedo"));
  actRedo->setIcon(ActionIcon(TActionIcon::Redo));
  actRedo->setIconText(QStringLiteral("Redo"));
  actRedo->setShortcuts({K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // Their tooltips follow the text as it names the step.
  for (QAction* action : {actUndo, actRedo}) {
    const auto tip = [action] { action->setToolTip(ShortcutToolTip(*action)); };
    connect(action, &QAction::changed, this, tip);
    tip();
  }
}

void TForm1::CreateMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  file->addAction(actNew);
  file->addAction(actImport);
  mnuRecent = file->addMenu(QStringLiteral("Recent Files"));
  mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
  file->addSeparator();
  file->addAction(actExport);
  file->addAction(actExportAs);
  file->addSeparator();
  file->addAction(actExit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  AddActions(edit, {actUndo, actRedo, nullptr, actCut, actCopy, actPaste, actDuplicate, nullptr,
                    actAdd, actAddChild, actDelete, actEditCaption, nullptr, actMoveUp, actMoveDown,
                    actIndent, actOutdent});
  RebuildRecentFilesMenu();
}

void TForm1::CreateToolBar() {
  tlb1 = new QToolBar(this);
  tlb1->setObjectName(QStringLiteral("tlb1"));
  tlb1->setMovable(false);
  tlb1->setFloatable(false);
  tlb1->setContextMenuPolicy(Qt::PreventContextMenu);
  tlb1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  AddActions(tlb1, {actImport, actExport, nullptr, actUndo, actRedo, nullptr, actAdd, actAddChild,
                    actDelete, nullptr, actMoveUp, actMoveDown, actIndent, actOutdent});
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

  // A node dropped ON another node becomes its last child; dropped between two nodes, it
  // goes there. The model hands the move to the window, which makes it a step of the history.
  tv1->setDragEnabled(true);
  tv1->setAcceptDrops(true);
  tv1->setDropIndicatorShown(true);
  tv1->setDragDropMode(QAbstractItemView::DragDrop);
  tv1->setDefaultDropAction(Qt::MoveAction);
  tv1->setDragDropOverwriteMode(false);

  connect(FTreeModel, &TMenuTreeModel::MoveRequested, this, &TForm1::tv1MoveRequested);
  connect(tv1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TForm1::tv1Change);
}

void TForm1::CreatePropertyEditor() {
  vet1 = new TValueListEditor;
  vet1->setObjectName(QStringLiteral("vet1"));
  vet1->SetPickListHandler(
      [this](const QString& Key, QStringList& List) { vet1GetPickList(Key, List); });
  vet1->FitKeyColumn({kWidthKey, kDialectKey, kCaptionKey, kStyleKey, kDefineKey});
  connect(vet1, &TValueListEditor::ValueChanged, this, &TForm1::vet1ValueChanged);
  connect(vet1, &TValueListEditor::EditFinished, this, &TForm1::vet1EditFinished);
  connect(vet1, &TValueListEditor::InputRefused, this, &TForm1::vet1InputRefused);
  // Text keys typed into the grid stay there.
  vet1->installEventFilter(this);
  // F6 goes from the tree to the grid and back, as between the panes of other editors.
  auto* switchPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
  connect(switchPane, &QShortcut::activated, this, [this] {
    if (tv1->hasFocus()) {
      vet1->setFocus();
      if (!vet1->currentIndex().isValid()) vet1->setCurrentCell(0, 1);
    } else {
      tv1->setFocus();
    }
  });
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::ShortcutOverride && Watched == vet1 &&
      IsGridKey(*static_cast<QKeyEvent*>(Event))) {
    Event->accept();
    return true;
  }
  // Escape in the grid (an open editor takes it first, to close itself) goes back to the tree.
  if (Event->type() == QEvent::KeyPress && Watched == vet1 &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
    tv1->setFocus();
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

void TForm1::RestoreSettings() {
  const QSettings settings = Settings();
  restoreGeometry(settings.value(kSettingsGeometry).toByteArray());
  spl1->restoreState(settings.value(kSettingsSplitter).toByteArray());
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
  UpdateActions();
}

void TForm1::ShowAfterEdit(Model::TMenuTreeNode* Node, bool ExpandNode) {
  // A keystroke's own step leaves the cell being typed in alone.
  if (FWritingCell || !Node) return;
  const QModelIndex index = FTreeModel->IndexOf(Node);
  SelectNode(Node);
  ShowNodeProperties(Node);
  if (ExpandNode) tv1->expand(index);
  // The view's own scrollTo expands nothing while a drag is in progress, which is when a drop
  // moves a node: open the way to it here.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
    if (!tv1->isExpanded(parent)) tv1->expand(parent);
  }
  tv1->scrollTo(index);
}

bool TForm1::MayDiscardChanges(const QString& Action) {
  if (FEdits->Stack().isClean()) return true;
  switch (FDialogs->AskUnexportedChanges(this, Action)) {
    case TUnexportedAnswer::Export:
      return FCurrentFile.isEmpty() ? ExportAs() : ExportTo(FCurrentFile);
    case TUnexportedAnswer::Discard:
      return true;
    case TUnexportedAnswer::Cancel:
      break;
  }
  return false;
}

void TForm1::closeEvent(QCloseEvent* Event) {
  bool mayClose = false;
  RunCommand([&] { mayClose = MayDiscardChanges(QStringLiteral("closing")); });
  if (!mayClose) {
    Event->ignore();
    return;
  }
  QSettings settings = Settings();
  settings.setValue(kSettingsGeometry, saveGeometry());
  settings.setValue(kSettingsSplitter, spl1->saveState());
  Event->accept();
}

void TForm1::actNewExecute() {
  if (!MayDiscardChanges(QStringLiteral("starting a new menu"))) return;
  auto tree = std::make_unique<Model::TMenuTree>();
  tree->AddRootNode();
  FEdits->ReplaceDocument(std::move(tree), Model::TOptionTreeNode{}, QStringLiteral("New Menu"));
  FCurrentFile.clear();
  FEdits->Stack().setClean();
  UpdateTitle();
}

void TForm1::actImportExecute() {
  if (!MayDiscardChanges(QStringLiteral("importing"))) return;
  const QString fileName =
      FDialogs->AskImportFileName(this, Settings().value(kSettingsFolder).toString());
  if (fileName.isEmpty()) return;
  ImportFile(fileName);
}

void TForm1::OpenFile(const QString& FileName) {
  RunCommand([&] {
    if (MayDiscardChanges(QStringLiteral("importing"))) ImportFile(FileName);
  });
}

void TForm1::ImportFile(const QString& FileName) {
  // All or nothing: a file that cannot be read leaves tree, selection and width as they were.
  MenuFile::TParsedMenu parsed =
      MenuFile::ReadMenuFile(FileSystemName(FileName), FDocument->Options.MaxCaptionLength);
  FEdits->ReplaceDocument(std::move(parsed.Tree),
                          MenuFile::OptionsAfterReading(FDocument->Options, parsed),
                          QStringLiteral("Import \"%1\"").arg(QFileInfo(FileName).fileName()));
  FCurrentFile = FileName;
  FEdits->Stack().setClean();
  RememberFile(FileName);
  UpdateTitle();
  if (!parsed.Skipped.empty()) FDialogs->ShowMessage(this, SkippedRowsMessage(parsed.Skipped));
}

void TForm1::actExportExecute() {
  if (FCurrentFile.isEmpty()) {
    actExportAsExecute();
  } else {
    ExportTo(FCurrentFile);
  }
}

void TForm1::actExportAsExecute() { ExportAs(); }

bool TForm1::ExportAs() {
  const QString start =
      FCurrentFile.isEmpty() ? Settings().value(kSettingsFolder).toString() : FCurrentFile;
  const QString fileName = FDialogs->AskExportFileName(this, start);
  return !fileName.isEmpty() && ExportTo(fileName);
}

bool TForm1::ExportTo(const QString& FileName) {
  MenuFile::Export(*FDocument, FileSystemName(FileName));
  FCurrentFile = FileName;
  FEdits->Stack().setClean();
  RememberFile(FileName);
  UpdateTitle();
  FDialogs->ShowMessage(this, QStringLiteral("Export Success"));
  return true;
}

void TForm1::RememberFile(const QString& FileName) {
  QSettings settings = Settings();
  const QString path = QFileInfo(FileName).absoluteFilePath();
  settings.setValue(kSettingsFolder, QFileInfo(path).absolutePath());
  QStringList recent = settings.value(kSettingsRecent).toStringList();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentFileCount) recent.removeLast();
  settings.setValue(kSettingsRecent, recent);
  RebuildRecentFilesMenu();
}

void TForm1::RebuildRecentFilesMenu() {
  mnuRecent->clear();
  const QStringList recent = Settings().value(kSettingsRecent).toStringList();
  for (const QString& path : recent) {
    QAction* open = mnuRecent->addAction(QFileInfo(path).fileName());
    open->setToolTip(path);
    connect(open, &QAction::triggered, this, [this, path] { OpenFile(path); });
  }
  mnuRecent->setEnabled(!recent.isEmpty());
}

void TForm1::UpdateTitle() {
  const QString name = FCurrentFile.isEmpty() ? QString() : QFileInfo(FCurrentFile).fileName();
  setWindowTitle(name.isEmpty() ? kTitle + QStringLiteral("[*]")
                                : name + QStringLiteral("[*] - ") + kTitle);
  setWindowModified(!FEdits->Stack().isClean());
}

void TForm1::UpdateActions() {
  const Model::TMenuTreeNode* node = Selected();
  const bool item = TDocumentEdits::CanRemove(node);
  actDelete->setEnabled(item);
  actCut->setEnabled(item);
  actCopy->setEnabled(item);
  actDuplicate->setEnabled(item);
  actEditCaption->setEnabled(item);
  actAdd->setEnabled(node != nullptr);
  actAddChild->setEnabled(node != nullptr);
  actMoveUp->setEnabled(TDocumentEdits::CanMoveUp(node));
  actMoveDown->setEnabled(TDocumentEdits::CanMoveDown(node));
  actIndent->setEnabled(TDocumentEdits::CanIndent(node));
  actOutdent->setEnabled(TDocumentEdits::CanOutdent(node));
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  actPaste->setEnabled(node != nullptr && clip && clip->hasFormat(kSubtreeMimeType));
}

void TForm1::actAddExecute() {
  Model::TMenuTreeNode* selected = Selected();
  if (!selected) return;
  // A sibling of the selection, after the last sibling; on the root, a child of the root.
  FEdits->AddItem(selected->Parent() ? selected->Parent() : selected, QStringLiteral("Add"));
}

void TForm1::actAddChildExecute() {
  if (Model::TMenuTreeNode* selected = Selected()) {
    FEdits->AddItem(selected, QStringLiteral("Add Child"));
  }
}

void TForm1::actDeleteExecute() {
  FEdits->Remove(Selected(), QStringLiteral("Delete"));
  // Node numbers after the deleted subtree have changed; show the selection afresh.
  tv1Click();
}

void TForm1::actEditCaptionExecute() {
  if (!TDocumentEdits::CanRemove(Selected())) return;
  vet1->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(vet1->EditValue(kCaptionKey))) {
    line->setFocus();
    line->selectAll();
  }
}

void TForm1::actMoveUpExecute() { FEdits->MoveUp(Selected()); }

void TForm1::actMoveDownExecute() { FEdits->MoveDown(Selected()); }

void TForm1::actIndentExecute() { FEdits->Indent(Selected()); }

void TForm1::actOutdentExecute() { FEdits->Outdent(Selected()); }

void TForm1::actCopyExecute() {
  const Model::TMenuTreeNode* node = Selected();
  if (!TDocumentEdits::CanRemove(node)) return;
  QApplication::clipboard()->setMimeData(SubtreeMimeData(Model::RecordSubtree(*node)).release());
}

void TForm1::actCutExecute() {
  Model::TMenuTreeNode* node = Selected();
  if (!TDocumentEdits::CanRemove(node)) return;
  actCopyExecute();
  FEdits->Remove(node, QStringLiteral("Cut"));
}

void TForm1::actPasteExecute() {
  Model::TMenuTreeNode* node = Selected();
  if (!node) return;
  const std::vector<Model::TNodeRecord> records =
      SubtreeFromMimeData(QApplication::clipboard()->mimeData());
  if (records.empty()) {
    statusBar()->showMessage(QStringLiteral("The clipboard holds no menu items to paste."),
                             kStatusMessageMs);
    return;
  }
  // After the selected item among its siblings; on the root, as its last child.
  if (node->Parent()) {
    FEdits->Insert(records, node->Parent(), node->SiblingIndex() + 1, QStringLiteral("Paste"));
  } else {
    FEdits->Insert(records, node, node->ChildCount(), QStringLiteral("Paste"));
  }
}

void TForm1::actDuplicateExecute() {
  Model::TMenuTreeNode* node = Selected();
  if (!TDocumentEdits::CanRemove(node)) return;
  FEdits->Insert(Model::RecordSubtree(*node), node->Parent(), node->SiblingIndex() + 1,
                 QStringLiteral("Duplicate"));
}

void TForm1::actExitExecute() { close(); }

void TForm1::tv1Click() { ShowNodeProperties(Selected()); }

void TForm1::tv1Change() {
  tv1Click();
  UpdateActions();
}

void TForm1::tv1MoveRequested(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row) {
  RunCommand([&] { FEdits->Move(Node, Parent, Row, QStringLiteral("Move")); });
}

void TForm1::ShowNodeProperties(Model::TMenuTreeNode* Node) {
  FShownNode = Node;
  FRefusedKeys.clear();
  ++FEditSession;
  std::vector<TValueRow> rows;
  if (Node && Node->Parent()) {
    rows = {
        {QStringLiteral("ID"), QString::number(FDocument->Tree.AbsoluteIndex(Node)), true},
        {kCaptionKey, FromLatin1(Node->Caption())},
        {kStyleKey, FromLatin1(Model::StyleName(Node->Style()))},
        {kDefineKey, FromLatin1(Node->Define())},
    };
  } else if (Node) {
    rows = {{kWidthKey, QString::number(FDocument->Options.MaxCaptionLength)},
            {kDialectKey, FromLatin1(std::string(Model::DialectName(FDocument->Options.Dialect)))}};
  }
  vet1->SetRows(rows);
  if (Node && Node->Parent()) {
    MarkItemCells(*Node);
  } else if (Node) {
    MarkCaptionWidthCell();
  }
}

void TForm1::MarkItemCells(const Model::TMenuTreeNode& Node) {
  if (!FRefusedKeys.contains(kCaptionKey)) {
    const int width = std::max(0, FDocument->Options.MaxCaptionLength);
    const bool cut = static_cast<long long>(Node.Caption().size()) > width;
    vet1->MarkValue(kCaptionKey, cut ? QStringLiteral("Longer than the caption width: will be "
                                                      "cut to %1 characters.")
                                           .arg(width)
                                     : QString());
  }
  if (!FRefusedKeys.contains(kDefineKey)) {
    vet1->MarkValue(kDefineKey,
                    RefusalTip(QStringLiteral("define"),
                               MenuFile::DefineProblems(FDocument->Tree, *FDefineNames, Node)));
  }
}

void TForm1::MarkCaptionWidthCell() {
  if (FRefusedKeys.contains(kWidthKey)) return;
  vet1->MarkValue(kWidthKey, RefusalTip(QStringLiteral("width"),
                                        MenuFile::CaptionWidthProblems(
                                            FDocument->Tree, FDocument->Options.MaxCaptionLength)));
}

void TForm1::vet1GetPickList(const QString& Key, QStringList& List) const {
  if (Key == kDialectKey) {
    List.clear();
    for (const Model::TMenuDialect dialect : Model::kDialects) {
      List.append(FromLatin1(std::string(Model::DialectName(dialect))));
    }
    return;
  }
  if (Key != kStyleKey) return;
  List.clear();
  for (int32_t style = Model::MENU_TEXT; style <= Model::MENU_SUMITEM; ++style) {
    List.append(QString::fromLatin1(Model::MenuStyleNames[static_cast<size_t>(style)]));
  }
}

void TForm1::vet1ValueChanged(const QString& Key) {
  Model::TMenuTreeNode* node = Selected();
  if (!node || node != FShownNode) return;
  const std::string text = ToLatin1(vet1->Values(Key));
  FWritingCell = true;
  struct TWriting {
    bool& Flag;
    ~TWriting() { Flag = false; }
  } writing{FWritingCell};
  RunCommand([&] {
    if (node->Parent()) {
      WriteItemValue(*node, Key, text);
    } else {
      WriteOptionValue(Key, text);
    }
  });
}

void TForm1::WriteOptionValue(const QString& Key, const std::string& Text) {
  Model::TOptionTreeNode options = FDocument->Options;
  if (Key == kDialectKey) {
    // Any letter case; a text that names no dialect is marked, and the dialect stays.
    const std::optional<Model::TMenuDialect> dialect = Model::DialectFromName(Text);
    if (!dialect) return RefuseValue(Key, Text, "dialect", "dialect");
    options.Dialect = *dialect;
  } else if (Key == kWidthKey) {
    if (!StrTools::TryStrToInt(Text, options.MaxCaptionLength)) {
      return RefuseValue(Key, Text, "whole number", "caption width");
    }
  } else {
    return;
  }
  FRefusedKeys.remove(Key);
  vet1->MarkValue(Key, QString());
  FEdits->SetOptions(options, FEditSession);
  MarkCaptionWidthCell();
}

void TForm1::WriteItemValue(Model::TMenuTreeNode& Node, const QString& Key,
                            const std::string& Text) {
  if (Key == kCaptionKey) {
    FEdits->SetItemProperty(&Node, TItemProperty::Caption, Text, 0, FEditSession);
  } else if (Key == kStyleKey) {
    // Any letter case; a text that names no style is marked, and the style stays.
    const int32_t style = Model::StyleFromName(Text);
    if (style < 0) return RefuseValue(Key, Text, "style", "style");
    FRefusedKeys.remove(Key);
    vet1->MarkValue(Key, QString());
    FEdits->SetItemProperty(&Node, TItemProperty::Style, std::string(), style, FEditSession);
  } else if (Key == kDefineKey) {
    FEdits->SetItemProperty(&Node, TItemProperty::Define, Text, 0, FEditSession);
  }
  MarkItemCells(Node);
}

void TForm1::RefuseValue(const QString& Key, const std::string& Typed, const char* Kind,
                         const char* Subject) {
  FRefusedKeys.insert(Key);
  vet1->MarkValue(Key, QStringLiteral("\"%1\" is not a %2; the %3 stays %4.")
                           .arg(FromLatin1(Typed), QLatin1String(Kind), QLatin1String(Subject),
                                ValueInForce(Key)));
}

QString TForm1::ValueInForce(const QString& Key) const {
  if (Key == kWidthKey) return QString::number(FDocument->Options.MaxCaptionLength);
  if (Key == kDialectKey) {
    return FromLatin1(std::string(Model::DialectName(FDocument->Options.Dialect)));
  }
  if (Key == kStyleKey && FShownNode) return FromLatin1(Model::StyleName(FShownNode->Style()));
  return QString();
}

void TForm1::vet1EditFinished(const QString& Key) {
  // The next keystrokes in any cell are a step of their own.
  ++FEditSession;
  if (!FRefusedKeys.contains(Key) || !FShownNode) return;
  // Leaving a cell that holds a value that could not be kept puts back the value in force.
  const QString typed = vet1->Values(Key);
  const QString kept = ValueInForce(Key);
  FRefusedKeys.remove(Key);
  vet1->SetValue(Key, kept);
  vet1->MarkValue(Key, QString());
  statusBar()->showMessage(
      QStringLiteral("\"%1\" could not be kept as %2; it is %3 again.").arg(typed, Key, kept),
      kStatusMessageMs);
}

void TForm1::vet1InputRefused() {
  statusBar()->showMessage(
      QStringLiteral("Only Latin-1 characters can be typed here: captions and names are stored "
                     "as single-byte text"),
      kStatusMessageMs);
}

void TForm1::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  if (FShownNode && (Node == FShownNode || Node->IsAncestorOf(FShownNode))) FShownNode = nullptr;
}

void TForm1::TreeAboutToBeReset() { FShownNode = nullptr; }

void TForm1::CreatePreview() {
  FPreview = new TDevicePreview(*FDocument);
  dckPreview = new QDockWidget(QStringLiteral("Device Preview"), this);
  dckPreview->setObjectName(QStringLiteral("dckPreview"));
  dckPreview->setWidget(FPreview);
  addDockWidget(Qt::RightDockWidgetArea, dckPreview);
  menuBar()->addMenu(QStringLiteral("&View"))->addAction(dckPreview->toggleViewAction());
  connect(tv1->selectionModel(), &QItemSelectionModel::currentChanged, FPreview,
          [this] { FPreview->ShowNode(Selected()); });
  connect(FPreview, &TDevicePreview::ItemChosen, this, &TForm1::SelectNode);

  FExportStatus = new TExportStatus(*FDocument);
  statusBar()->addPermanentWidget(FExportStatus);
  // Export is offered only for a menu it would write; the tooltip says why not.
  const QString exportTip = actExport->toolTip(), exportAsTip = actExportAs->toolTip();
  connect(FExportStatus, &TExportStatus::ReadinessChanged, this,
          [this, exportTip, exportAsTip](bool Ready, const QString& Reason) {
            const QString why = Ready ? QString() : QStringLiteral("\n") + Reason;
            actExport->setEnabled(Ready);
            actExport->setToolTip(exportTip + why);
            actExportAs->setEnabled(Ready);
            actExportAs->setToolTip(exportAsTip + why);
          });
  FExportStatus->Recount();
}

}  // namespace Editor
