#include "ui/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>
#include <initializer_list>

#include "ui/action_icons.h"
#include "ui/app_settings.h"
#include "ui/clipboard_watch.h"
#include "ui/device_preview.h"
#include "ui/document_edits.h"
#include "ui/export_status.h"
#include "ui/file_session.h"
#include "ui/find_bar.h"
#include "ui/item_commands.h"
#include "ui/menu_tree_model.h"
#include "ui/open_document.h"
#include "ui/problems_panel.h"
#include "ui/project_export.h"
#include "ui/property_panel.h"
#include "ui/qt_user_dialogs.h"
#include "ui/reload_bar.h"
#include "ui/shortcuts_dialog.h"
#include "ui/text_convert.h"

namespace Editor {

namespace {

constexpr int kClientWidth = 1040;
constexpr int kClientHeight = 480;
constexpr int kTreeIndent = 15;
constexpr int kKindPadding = 12;
constexpr int kProblemsHeight = 110;
constexpr int kStatusMessageMs = 5000;
// The width the tree keeps when the Device Preview takes room for its display.
constexpr int kLeastTreeWidth = 240;

const QString kTitle = QStringLiteral("Quintrel General");

const QString kSettingsGeometry = QStringLiteral("window/geometry");
const QString kSettingsSplitter = QStringLiteral("window/splitter");
const QString kSettingsDocks = QStringLiteral("window/docks");
const QString kSettingsPreviewRows = QStringLiteral("preview/rows");

// The keys the window's commands take that the property panel keeps for itself while it has
// the focus: there they edit text or the current cell, not the tree.
bool IsPanelKey(const QKeyEvent& Key) {
  const Qt::KeyboardModifiers mods = Key.modifiers() & ~Qt::KeypadModifier;
  switch (Key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_F2:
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

// Text as a menu shows it, without its access key's mark: "E&xit" is "Exit", "A && B" is
// "A & B".
QString WithoutAccessKey(const QString& Text) {
  QString plain;
  for (int i = 0; i < Text.size(); ++i) {
    if (Text.at(i) == QLatin1Char('&') && i + 1 < Text.size()) ++i;
    plain += Text.at(i);
  }
  return plain;
}

// Action's text with its first shortcut, for its tooltip: "Undo Add (Ctrl+Z)".
QString ShortcutToolTip(const QAction& Action) {
  return QStringLiteral("%1 (%2)").arg(WithoutAccessKey(Action.text()),
                                       Action.shortcut().toString(QKeySequence::NativeText));
}

}  // namespace

TForm1::TForm1(TOpenDocument& Document, std::unique_ptr<IUserDialogs> Dialogs, QWidget* Parent)
    : QMainWindow(Parent),
      FDocument(Document),
      FDialogs(Dialogs ? std::move(Dialogs) : std::make_unique<TQtUserDialogs>()) {
  setObjectName(QStringLiteral("Form1"));
  FFiles = new TFileSession(FDocument, *FDialogs, this);
  FClipboard = new TClipboardWatch(this);
  FItems = new TItemCommands(FDocument, *FClipboard, this);
  connect(FItems, &TItemCommands::StatusMessage, this, &TForm1::ShowStatus);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateTreeView();
  CreatePropertyPanel();

  spl1 = new QSplitter(Qt::Horizontal, this);
  spl1->setObjectName(QStringLiteral("spl1"));
  spl1->setChildrenCollapsible(false);
  // The tree with the find bar under it.
  auto* treePane = new QWidget;
  auto* treeLayout = new QVBoxLayout(treePane);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  treeLayout->setSpacing(0);
  FReloadBar = new TReloadBar;
  treeLayout->addWidget(FReloadBar);
  treeLayout->addWidget(tv1);
  FFindBar = new TFindBar(FDocument);
  treeLayout->addWidget(FFindBar);
  connect(FFindBar, &TFindBar::Closed, tv1, [this] { tv1->setFocus(); });
  spl1->addWidget(treePane);
  spl1->addWidget(vet1);
  // Growing the window grows the tree; only the splitter changes the panel's width.
  spl1->setStretchFactor(0, 1);
  spl1->setStretchFactor(1, 0);
  setCentralWidget(spl1);
  statusBar()->setSizeGripEnabled(false);
  CreatePreview();
  CreateProblemsPanel();
  CreateHelpMenu();

  resize(kClientWidth, kClientHeight);
  spl1->setSizes({kClientWidth - vet1->PreferredWidth(), vet1->PreferredWidth()});
  RestoreSettings();

  connect(&FDocument, &TOpenDocument::FileNameChanged, this, &TForm1::UpdateTitle);
  connect(&FDocument, &TOpenDocument::ModifiedChanged, this, &TForm1::UpdateTitle);
  connect(&FDocument, &TOpenDocument::CurrentItemChanged, this, &TForm1::ShowCurrentItem);
  connect(&FDocument.History(), &TEditHistory::indexChanged, this, &TForm1::UpdateActions);
  connect(&FDocument.History(), &TEditHistory::indexChanged, this, &TForm1::DropStaleStatus);
  connect(FClipboard, &TClipboardWatch::ContentsChanged, this, &TForm1::UpdateActions);
  connect(FFiles, &TFileSession::RecentFilesChanged, this, &TForm1::RebuildRecentFilesMenu);
  connect(FFiles, &TFileSession::SettingsNotSaved, this, &TForm1::ReportSettingsNotSaved);
  // The offer to import the current file again stands while the document has no changes.
  connect(FFiles, &TFileSession::FileChangedOnDisk, FReloadBar, &TReloadBar::Offer);
  connect(FReloadBar, &TReloadBar::ImportAgain, this, [this] {
    RunCommand([this] {
      if (FFiles->MayDiscardChanges(QStringLiteral("importing"))) {
        FFiles->ImportFile(FDocument.FileName());
      }
    });
  });
  connect(&FDocument, &TOpenDocument::ModifiedChanged, FReloadBar, [this](bool Modified) {
    if (Modified) FReloadBar->hide();
  });
  connect(&FDocument, &TOpenDocument::FileNameChanged, FReloadBar, &QWidget::hide);

  // Show the document's current item, or its root, which shows the caption width.
  if (!FDocument.CurrentItem()) FDocument.SetCurrentItem(FDocument.Tree().Root());
  ShowCurrentItem(FDocument.CurrentItem());
  UpdateTitle();
}

TForm1::~TForm1() = default;

void TForm1::CreateActions() {
  const auto make = [this](QAction*& Action, const char* Name, const char* Caption,
                           const std::function<void()>& Handler, const QList<QKeySequence>& Keys,
                           const QIcon& Icon = QIcon()) {
    Action = new QAction(Icon, QString::fromUtf8(Caption), this);
    Action->setObjectName(QString::fromLatin1(Name));
    Action->setShortcuts(Keys);
    if (!Keys.isEmpty()) Action->setToolTip(ShortcutToolTip(*Action));
    connect(Action, &QAction::triggered, this, [this, Handler] { RunCommand(Handler); });
  };
  using K = QKeySequence;
  TFileSession* files = FFiles;
  TItemCommands* items = FItems;
  make(
      actNew, "actNew", "&New", [files] { files->New(); }, {K::New}, ActionIcon(TActionIcon::New));
  make(
      actImport, "actImport", "&Import\u2026", [files] { files->Import(); }, {K::Open},
      ActionIcon(TActionIcon::Import));
  make(
      actExport, "actExport", "&Export", [files] { files->Export(); }, {K::Save},
      ActionIcon(TActionIcon::Export));
  make(actExportAs, "actExportAs", "Export &As\u2026", [files] { files->ExportAs(); },
       {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  make(actExportProject, "actExportProject", "Export &Firmware Project\u2026",
       [this] { ExportFirmwareProject(); }, {});
  make(actExit, "actExit", "E&xit", [this] { close(); }, {K(Qt::CTRL | Qt::Key_Q)});
  make(actCut, "actCut", "Cu&t", [items] { items->Cut(); }, {K::Cut});
  make(actCopy, "actCopy", "&Copy", [items] { items->Copy(); }, {K::Copy});
  make(actPaste, "actPaste", "&Paste", [items] { items->Paste(); }, {K::Paste});
  make(actDuplicate, "actDuplicate", "&Duplicate", [items] { items->Duplicate(); },
       {K(Qt::CTRL | Qt::Key_D)});
  make(
      actAdd, "actAdd", "&Add", [items] { items->Add(); }, {K(Qt::Key_Insert)},
      ActionIcon(TActionIcon::Add));
  make(
      actAddChild, "actAddChild", "Add C&hild", [items] { items->AddChild(); },
      {K(Qt::CTRL | Qt::Key_Insert)}, ActionIcon(TActionIcon::AddChild));
  make(
      actDelete, "actDelete", "De&lete", [items] { items->Delete(); }, {K(Qt::Key_Delete)},
      ActionIcon(TActionIcon::Delete));
  make(actEditCaption, "actEditCaption", "&Edit Caption", [this] { EditCaption(); },
       {K(Qt::Key_F2)});
  make(
      actMoveUp, "actMoveUp", "&Move Up", [items] { items->MoveUp(); }, {K(Qt::CTRL | Qt::Key_Up)},
      ActionIcon(TActionIcon::MoveUp));
  make(
      actMoveDown, "actMoveDown", "Move Do&wn", [items] { items->MoveDown(); },
      {K(Qt::CTRL | Qt::Key_Down)}, ActionIcon(TActionIcon::MoveDown));
  make(
      actIndent, "actIndent", "&Indent", [items] { items->Indent(); },
      {K(Qt::CTRL | Qt::Key_Right)}, ActionIcon(TActionIcon::Indent));
  make(
      actOutdent, "actOutdent", "&Outdent", [items] { items->Outdent(); },
      {K(Qt::CTRL | Qt::Key_Left)}, ActionIcon(TActionIcon::Outdent));

  actImport->setIconText(QStringLiteral("Import"));  // the toolbar button stays short

  // The find bar is made with the tree; its actions reach it once it is there.
  make(actFind, "actFind", "&Find\u2026", [this] { FFindBar->Open(); }, {K::Find});
  make(actFindNext, "actFindNext", "Find &Next", [this] { FFindBar->FindNext(); }, {K::FindNext});
  make(actFindPrevious, "actFindPrevious", "Find Pre&vious", [this] { FFindBar->FindPrevious(); },
       {K::FindPrevious});

  // Undo and Redo name the step they would take: "Undo Delete "File"".
  TEditHistory& history = FDocument.History();
  actUndo = history.createUndoAction(this, QStringLiteral("&Undo"));
  actUndo->setObjectName(QStringLiteral("actUndo"));
  actUndo->setIcon(ActionIcon(TActionIcon::Undo));
  actUndo->setIconText(QStringLiteral("Undo"));  // the toolbar button stays short
  actUndo->setShortcut(K::Undo);
  actRedo = history.createRedoAction(this, QStringLiteral("&Redo"));
  actRedo->setObjectName(QStringLiteral("actRedo"));
  actRedo->setIcon(ActionIcon(TActionIcon::Redo));
  actRedo->setIconText(QStringLiteral("Redo"));
  actRedo->setShortcuts({K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {actUndo, actRedo}) {
    // Their tooltips follow the text as it names the step.
    const auto tip = [action] { action->setToolTip(ShortcutToolTip(*action)); };
    connect(action, &QAction::changed, this, tip);
    tip();
    // A value being typed when the step is undone shows the document's value again.
    connect(action, &QAction::triggered, this, [this] { vet1->FinishEditing(); });
  }
}

void TForm1::CreateMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  file->addAction(actNew);
  file->addAction(actImport);
  mnuRecent = file->addMenu(QStringLiteral("&Recent Files"));
  mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
  file->addSeparator();
  file->addAction(actExport);
  file->addAction(actExportAs);
  file->addAction(actExportProject);
  file->addSeparator();
  file->addAction(actExit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  AddActions(edit,
             {actUndo,      actRedo,     nullptr,        actCut,      actCopy,    actPaste,
              actDuplicate, nullptr,     actAdd,         actAddChild, actDelete,  actEditCaption,
              nullptr,      actMoveUp,   actMoveDown,    actIndent,   actOutdent, nullptr,
              actFind,      actFindNext, actFindPrevious});
  RebuildRecentFilesMenu();
}

void TForm1::CreateHelpMenu() {
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  QAction* keys = help->addAction(QStringLiteral("&Keyboard Shortcuts"));
  keys->setObjectName(QStringLiteral("actShortcuts"));
  connect(keys, &QAction::triggered, this, [this] {
    // One table at a time, beside the window, until it is closed.
    if (auto* shown = findChild<TShortcutsDialog*>()) {
      shown->raise();
      shown->activateWindow();
      return;
    }
    auto* dialog = new TShortcutsDialog(ShortcutList(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  });
  QAction* about = help->addAction(QStringLiteral("&About Quintrel"));
  about->setObjectName(QStringLiteral("actAbout"));
  connect(about, &QAction::triggered, this, [this] {
    FDialogs->ShowMessage(
        this, QStringLiteral("Quintrel %1\nDesigns the menu tree of a small device and exports it "
                             "as a C header of two tables.")
                  .arg(QStringLiteral(QUINTREL_VERSION)));
  });
}

QList<TShortcutRow> TForm1::ShortcutList() const {
  QList<TShortcutRow> rows;
  for (const QAction* action : findChildren<QAction*>()) {
    if (action->shortcuts().isEmpty() || action->objectName().isEmpty()) continue;
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts()) {
      keys.append(key.toString(QKeySequence::NativeText));
    }
    rows.append({keys.join(QStringLiteral(", ")), action->iconText()});
  }
  rows.append({QStringLiteral("F6"), QStringLiteral("Move between the tree and the properties")});
  rows.append({QStringLiteral("Esc"), QStringLiteral("Back from the properties to the tree")});
  rows.append({QStringLiteral("F2"), QStringLiteral("Edit the current value (in the properties)")});
  rows.append({QStringLiteral("F4, Alt+Down"),
               QStringLiteral("Open the list of the current value (Style, Dialect, Character set, "
                              "Display)")});
  rows.append({QStringLiteral("Tab, Shift+Tab"),
               QStringLiteral("Next or previous value, then the next pane")});
  return rows;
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
  FTreeModel = new TMenuTreeModel(FDocument.Document(), tv1);
  tv1->setModel(FTreeModel);
  tv1->setHeaderHidden(true);
  // The caption takes the room; the kind each item is written with keeps a column as wide
  // as the longest kind's name.
  tv1->header()->setStretchLastSection(false);
  tv1->header()->setSectionResizeMode(TMenuTreeModel::kCaptionColumn, QHeaderView::Stretch);
  tv1->header()->setSectionResizeMode(TMenuTreeModel::kKindColumn, QHeaderView::Fixed);
  tv1->header()->resizeSection(
      TMenuTreeModel::kKindColumn,
      tv1->fontMetrics().horizontalAdvance(QStringLiteral("MENU_RADIOMENU")) + kKindPadding);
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
  // goes there. The model asks for the move, which becomes a step of the history.
  tv1->setDragEnabled(true);
  tv1->setAcceptDrops(true);
  tv1->setDropIndicatorShown(true);
  tv1->setDragDropMode(QAbstractItemView::DragDrop);
  tv1->setDefaultDropAction(Qt::MoveAction);
  tv1->setDragDropOverwriteMode(false);

  connect(FTreeModel, &TMenuTreeModel::MoveRequested, this,
          [this](Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row) {
            RunCommand([&] { FDocument.Edits().Move(Node, Parent, Row, QStringLiteral("Move")); });
          });
  // A drop or an Indent into a closed item opens it: the moved item stays in sight, selected.
  connect(FTreeModel, &QAbstractItemModel::rowsMoved, this,
          [this] { ShowCurrentItem(FDocument.CurrentItem()); });
  // A whole new menu (Import, New) opens at its first level.
  connect(FTreeModel, &QAbstractItemModel::modelReset, tv1,
          [this] { tv1->expand(FTreeModel->IndexOf(FDocument.Tree().Root())); });
  connect(tv1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& Current) {
            FDocument.SetCurrentItem(FTreeModel->NodeOf(Current));
          });
  // Commands act only on an item the user sees selected: a click below the rows clears the
  // selection, and with it the current item.
  connect(tv1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!tv1->selectionModel()->hasSelection()) FDocument.SetCurrentItem(nullptr);
  });
}

void TForm1::CreatePropertyPanel() {
  vet1 = new TPropertyPanel(FDocument);
  vet1->UseClipboard(*FClipboard);
  vet1->UseDialogs(*FDialogs);
  connect(vet1, &TPropertyPanel::StatusMessage, this, &TForm1::ShowStatus);
  // Keys the window's commands would take stay with the panel while it has the focus.
  vet1->installEventFilter(this);
  // F6 goes from the tree to the panel and back, as between the panes of other editors.
  auto* switchPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
  connect(switchPane, &QShortcut::activated, this, [this] {
    if (tv1->hasFocus()) {
      vet1->setFocus();
      if (!vet1->currentIndex().isValid() && vet1->rowCount() > 0) vet1->setCurrentCell(0, 1);
    } else {
      tv1->setFocus();
    }
  });
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::ShortcutOverride && Watched == vet1 &&
      IsPanelKey(*static_cast<QKeyEvent*>(Event))) {
    Event->accept();
    return true;
  }
  // Escape in the panel (an open editor takes it first, to close itself) goes back to the tree.
  if (Event->type() == QEvent::KeyPress && Watched == vet1 &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
    tv1->setFocus();
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

void TForm1::RestoreSettings() {
  const QSettings settings = AppSettings();
  restoreGeometry(settings.value(kSettingsGeometry).toByteArray());
  spl1->restoreState(settings.value(kSettingsSplitter).toByteArray());
  restoreState(settings.value(kSettingsDocks).toByteArray());
  FPreview->SetRows(settings.value(kSettingsPreviewRows).toInt());
  // Said at the start, so that nobody counts on what this session would keep.
  if (!settings.isWritable()) ReportSettingsNotSaved();
}

void TForm1::ReportSettingsNotSaved() {
  if (FSettingsNotSavedShown) return;
  FSettingsNotSavedShown = true;
  // It holds for the whole session: no later change takes it away.
  statusBar()->showMessage(SettingsNotSavedMessage(), kStatusMessageMs);
}

void TForm1::RunCommand(const std::function<void()>& Command) {
  try {
    Command();
  } catch (const std::exception& error) {
    FDialogs->ShowError(this, MessageText(error.what()));
  }
}

void TForm1::ExportFirmwareProject() {
  // The folder dialog opens where the last project went, else beside the menu file.
  const QString start = !FProjectFolder.isEmpty() ? FProjectFolder
                        : FDocument.FileName().isEmpty()
                            ? QString()
                            : QFileInfo(FDocument.FileName()).absolutePath();
  const QString folder = FDialogs->AskProjectFolder(this, start);
  if (folder.isEmpty()) return;
  FProjectFolder = folder;
  statusBar()->showMessage(ExportProject(FDocument, folder), kStatusMessageMs);
}

void TForm1::OpenFile(const QString& FileName) {
  RunCommand([&] { FFiles->Open(FileName); });
}

void TForm1::ShowCurrentItem(Model::TMenuTreeNode* Item) {
  const QModelIndex index = FTreeModel->IndexOf(Item);
  // Selected as well as current: a removal can leave the current row without its highlight.
  tv1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  // The view's own scrollTo expands nothing while a drag is in progress, which is when a drop
  // moves a node: open the way to it here.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
    if (!tv1->isExpanded(parent)) tv1->expand(parent);
  }
  if (index.isValid()) tv1->scrollTo(index);
  FPreview->ShowNode(Item);
  UpdateActions();
}

void TForm1::closeEvent(QCloseEvent* Event) {
  bool mayClose = false;
  RunCommand([&] { mayClose = FFiles->MayDiscardChanges(QStringLiteral("closing")); });
  if (!mayClose) {
    Event->ignore();
    return;
  }
  QSettings settings = AppSettings();
  settings.setValue(kSettingsGeometry, saveGeometry());
  settings.setValue(kSettingsSplitter, spl1->saveState());
  settings.setValue(kSettingsDocks, saveState());
  settings.setValue(kSettingsPreviewRows, FPreview->Rows());
  Event->accept();
}

void TForm1::RebuildRecentFilesMenu() {
  mnuRecent->clear();
  const QStringList recent = FFiles->RecentFiles();
  for (const QString& path : recent) {
    // Numbered from 1, as the access keys of the list; a name's own "&" is no access key.
    const int number = static_cast<int>(mnuRecent->actions().size()) + 1;
    const QString name = QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* open = mnuRecent->addAction(QStringLiteral("&%1 %2").arg(number).arg(name));
    open->setToolTip(path);
    connect(open, &QAction::triggered, this, [this, path] { OpenFile(path); });
  }
  mnuRecent->setEnabled(!recent.isEmpty());
}

void TForm1::UpdateTitle() {
  const QString& file = FDocument.FileName();
  const QString name = file.isEmpty() ? QString() : QFileInfo(file).fileName();
  setWindowTitle(name.isEmpty() ? kTitle + QStringLiteral("[*]")
                                : name + QStringLiteral("[*] - ") + kTitle);
  setWindowModified(FDocument.IsModified());
}

void TForm1::UpdateActions() {
  const bool item = FItems->CanEditItem();
  actDelete->setEnabled(item);
  actCut->setEnabled(item);
  actCopy->setEnabled(item);
  actDuplicate->setEnabled(item);
  actEditCaption->setEnabled(item);
  actAdd->setEnabled(FItems->CanAdd());
  actAddChild->setEnabled(FItems->CanAddChild());
  actMoveUp->setEnabled(FItems->CanMoveUp());
  actMoveDown->setEnabled(FItems->CanMoveDown());
  actIndent->setEnabled(FItems->CanIndent());
  actOutdent->setEnabled(FItems->CanOutdent());
  // As of the clipboard's last change: nothing here asks the clipboard's owner.
  const QString nothingToPaste = NothingToPasteReason(FClipboard->Contents());
  actPaste->setEnabled(FItems->CanAdd() && nothingToPaste.isEmpty());
  actPaste->setToolTip(ShortcutToolTip(*actPaste) + (nothingToPaste.isEmpty()
                                                         ? QString()
                                                         : QStringLiteral("\n") + nothingToPaste));
}

void TForm1::EditCaption() {
  if (!FItems->CanEditItem()) return;
  vet1->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(vet1->EditValue(TPropertyId::Caption))) {
    line->setFocus();
    line->selectAll();
  }
}

void TForm1::ShowStatus(const QString& Text) {
  const QString shown = ShownMessage(Text);
  statusBar()->showMessage(shown, kStatusMessageMs);
  FStatusNote = shown;
  FStatusStep = NewestStep();
}

const QUndoCommand* TForm1::NewestStep() const {
  const TEditHistory& history = FDocument.History();
  return history.command(history.index() - 1);
}

void TForm1::DropStaleStatus() {
  // A note on what the user just did (a value put back, a character refused, nothing to
  // paste) no longer holds once another step has gone through, or been undone. The keystrokes
  // that merge into the step typed as the note came leave it: the character refused between
  // them is still missing.
  if (FStatusNote.isEmpty() || NewestStep() == FStatusStep) return;
  if (statusBar()->currentMessage() == FStatusNote) statusBar()->clearMessage();
  FStatusNote.clear();
}

void TForm1::CreatePreview() {
  FPreview = new TDevicePreview(FDocument.Document());
  dckPreview = new QDockWidget(QStringLiteral("Device Preview"), this);
  dckPreview->setObjectName(QStringLiteral("dckPreview"));
  dckPreview->setWidget(FPreview);
  addDockWidget(Qt::RightDockWidgetArea, dckPreview);
  mnuView = menuBar()->addMenu(QStringLiteral("&View"));
  mnuView->addAction(dckPreview->toggleViewAction());
  dckPreview->toggleViewAction()->setText(QStringLiteral("&Device Preview"));
  connect(FPreview, &TDevicePreview::ItemChosen, this, &TForm1::ChooseItem);

  FExportStatus = new TExportStatus(FDocument);
  statusBar()->addPermanentWidget(FExportStatus);
  // Export is offered only for a menu it would write; the tooltip says why not.
  const QString exportTip = actExport->toolTip(), exportAsTip = actExportAs->toolTip(),
                projectTip = actExportProject->toolTip();
  connect(FExportStatus, &TExportStatus::ReadinessChanged, this,
          [this, exportTip, exportAsTip, projectTip](bool Ready, const QString& Reason) {
            const QString why = Ready ? QString() : QStringLiteral("\n") + Reason;
            actExport->setEnabled(Ready);
            actExport->setToolTip(exportTip + why);
            actExportAs->setEnabled(Ready);
            actExportAs->setToolTip(exportAsTip + why);
            actExportProject->setEnabled(Ready);
            actExportProject->setToolTip(projectTip + why);
          });
  FExportStatus->Show();
}

void TForm1::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  // The window's first size, and each wider one, give the preview the room its display needs,
  // once the docks have their new sizes.
  if (Event->size().width() > Event->oldSize().width()) {
    QMetaObject::invokeMethod(this, &TForm1::FitPreview, Qt::QueuedConnection);
  }
}

void TForm1::FitPreview() {
  const Qt::DockWidgetArea area = dockWidgetArea(dckPreview);
  const bool beside = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
  if (dckPreview->isHidden() || dckPreview->isFloating() || !beside) return;
  const int missing = FPreview->FittingWidth() - FPreview->width();
  const int spare = centralWidget()->width() - vet1->PreferredWidth() - kLeastTreeWidth;
  const int grow = qMin(missing, spare);
  if (grow > 0) resizeDocks({dckPreview}, {dckPreview->width() + grow}, Qt::Horizontal);
}

void TForm1::ChooseItem(const Model::TMenuTreeNode* Node) {
  // The views hand out const items; the tree model gives the document's own.
  FDocument.SetCurrentItem(FTreeModel->NodeOf(FTreeModel->IndexOf(Node)));
}

void TForm1::CreateProblemsPanel() {
  auto* panel = new TProblemsPanel(FDocument);
  dckProblems = new QDockWidget(QStringLiteral("Problems"), this);
  dckProblems->setObjectName(QStringLiteral("dckProblems"));
  dckProblems->setWidget(panel);
  // Under the tree and the properties; the preview keeps the full height of the right side.
  setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
  addDockWidget(Qt::BottomDockWidgetArea, dckProblems);
  // A few lines high at first: the tree keeps most of the height.
  resizeDocks({dckProblems}, {kProblemsHeight}, Qt::Vertical);
  mnuView->addAction(dckProblems->toggleViewAction());
  dckProblems->toggleViewAction()->setText(QStringLiteral("&Problems"));
  connect(panel, &TProblemsPanel::ItemChosen, this, [this](const Model::TMenuTreeNode* Node) {
    ChooseItem(Node);
    tv1->setFocus();
  });
  // The tree marks each item the list names, with its problems in the tooltip.
  FTreeModel->ShowProblems(FDocument.Problems());
  connect(&FDocument, &TOpenDocument::ProblemsChanged, FTreeModel,
          [this](const std::vector<const Model::TMenuTreeNode*>& Items) {
            FTreeModel->ProblemsChanged(Items);
          });
}

}  // namespace Editor
