#include "ui/main_window.h"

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

#include "ui/clipboard/clipboard_watch.h"
#include "ui/dialogs/qt_user_dialogs.h"
#include "ui/document/document_edits.h"
#include "ui/document/file_session.h"
#include "ui/document/item_commands.h"
#include "ui/document/open_document.h"
#include "ui/document/project_export.h"
#include "ui/properties/property_panel.h"
#include "ui/settings/app_settings.h"
#include "ui/text/text_convert.h"
#include "ui/widgets/action_icons.h"
#include "ui/widgets/device_preview.h"
#include "ui/widgets/export_status.h"
#include "ui/widgets/find_bar.h"
#include "ui/widgets/menu_tree_model.h"
#include "ui/widgets/object_names.h"
#include "ui/widgets/problems_panel.h"
#include "ui/widgets/reload_bar.h"
#include "ui/widgets/shortcuts_dialog.h"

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

TMainWindow::TMainWindow(TOpenDocument& Document, std::unique_ptr<IUserDialogs> Dialogs,
                         QWidget* Parent)
    : QMainWindow(Parent),
      document_(Document),
      dialogs_(Dialogs ? std::move(Dialogs) : std::make_unique<TQtUserDialogs>()) {
  setObjectName(QLatin1String(ObjectName::MainWindow));
  files_ = new TFileSession(document_, *dialogs_, this);
  clipboard_ = new TClipboardWatch(this);
  items_ = new TItemCommands(document_, *clipboard_, this);
  connect(items_, &TItemCommands::StatusMessage, this, &TMainWindow::ShowStatus);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateTreeView();
  CreatePropertyPanel();

  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QLatin1String(ObjectName::Splitter));
  splitter_->setChildrenCollapsible(false);
  // The tree with the find bar under it.
  auto* treePane = new QWidget;
  auto* treeLayout = new QVBoxLayout(treePane);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  treeLayout->setSpacing(0);
  reloadBar_ = new TReloadBar;
  treeLayout->addWidget(reloadBar_);
  treeLayout->addWidget(tree_);
  findBar_ = new TFindBar(document_);
  treeLayout->addWidget(findBar_);
  connect(findBar_, &TFindBar::Closed, tree_, [this] { tree_->setFocus(); });
  splitter_->addWidget(treePane);
  splitter_->addWidget(properties_);
  // Growing the window grows the tree; only the splitter changes the panel's width.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  setCentralWidget(splitter_);
  statusBar()->setSizeGripEnabled(false);
  CreatePreview();
  CreateProblemsPanel();
  CreateHelpMenu();

  resize(kClientWidth, kClientHeight);
  splitter_->setSizes(
      {kClientWidth - properties_->PreferredWidth(), properties_->PreferredWidth()});
  RestoreSettings();

  connect(&document_, &TOpenDocument::FileNameChanged, this, &TMainWindow::UpdateTitle);
  connect(&document_, &TOpenDocument::ModifiedChanged, this, &TMainWindow::UpdateTitle);
  connect(&document_, &TOpenDocument::CurrentItemChanged, this, &TMainWindow::ShowCurrentItem);
  connect(&document_.History(), &TEditHistory::indexChanged, this, &TMainWindow::UpdateActions);
  connect(&document_.History(), &TEditHistory::indexChanged, this, &TMainWindow::DropStaleStatus);
  connect(clipboard_, &TClipboardWatch::ContentsChanged, this, &TMainWindow::UpdateActions);
  connect(files_, &TFileSession::RecentFilesChanged, this, &TMainWindow::RebuildRecentFilesMenu);
  connect(files_, &TFileSession::SettingsNotSaved, this, &TMainWindow::ReportSettingsNotSaved);
  // The offer to import the current file again stands while the document has no changes.
  connect(files_, &TFileSession::FileChangedOnDisk, reloadBar_, &TReloadBar::Offer);
  connect(reloadBar_, &TReloadBar::ImportAgain, this, [this] {
    RunCommand([this] {
      if (files_->MayDiscardChanges(QStringLiteral("importing"))) {
        files_->ImportFile(document_.FileName());
      }
    });
  });
  connect(&document_, &TOpenDocument::ModifiedChanged, reloadBar_, [this](bool Modified) {
    if (Modified) reloadBar_->hide();
  });
  connect(&document_, &TOpenDocument::FileNameChanged, reloadBar_, &QWidget::hide);

  // Show the document's current item, or its root, which shows the caption width.
  if (!document_.CurrentItem()) document_.SetCurrentItem(document_.Tree().Root());
  ShowCurrentItem(document_.CurrentItem());
  UpdateTitle();
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::CreateActions() {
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
  TFileSession* files = files_;
  TItemCommands* items = items_;
  make(
      newAction_, ObjectName::NewAction, "&New", [files] { files->New(); }, {K::New},
      ActionIcon(TActionIcon::New));
  make(
      importAction_, ObjectName::ImportAction, "&Import\u2026", [files] { files->Import(); },
      {K::Open}, ActionIcon(TActionIcon::Import));
  make(
      exportAction_, ObjectName::ExportAction, "&Export", [files] { files->Export(); }, {K::Save},
      ActionIcon(TActionIcon::Export));
  make(exportAsAction_, ObjectName::ExportAsAction, "Export &As\u2026",
       [files] { files->ExportAs(); }, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  make(exportProjectAction_, ObjectName::ExportProjectAction, "Export &Firmware Project\u2026",
       [this] { ExportFirmwareProject(); }, {});
  make(exitAction_, ObjectName::ExitAction, "E&xit", [this] { close(); },
       {K(Qt::CTRL | Qt::Key_Q)});
  make(cutAction_, ObjectName::CutAction, "Cu&t", [items] { items->Cut(); }, {K::Cut});
  make(copyAction_, ObjectName::CopyAction, "&Copy", [items] { items->Copy(); }, {K::Copy});
  make(pasteAction_, ObjectName::PasteAction, "&Paste", [items] { items->Paste(); }, {K::Paste});
  make(duplicateAction_, ObjectName::DuplicateAction, "&Duplicate", [items] { items->Duplicate(); },
       {K(Qt::CTRL | Qt::Key_D)});
  make(
      addAction_, ObjectName::AddAction, "&Add", [items] { items->Add(); }, {K(Qt::Key_Insert)},
      ActionIcon(TActionIcon::Add));
  make(
      addChildAction_, ObjectName::AddChildAction, "Add C&hild", [items] { items->AddChild(); },
      {K(Qt::CTRL | Qt::Key_Insert)}, ActionIcon(TActionIcon::AddChild));
  make(
      deleteAction_, ObjectName::DeleteAction, "De&lete", [items] { items->Delete(); },
      {K(Qt::Key_Delete)}, ActionIcon(TActionIcon::Delete));
  make(editCaptionAction_, ObjectName::EditCaptionAction, "&Edit Caption",
       [this] { EditCaption(); }, {K(Qt::Key_F2)});
  make(
      moveUpAction_, ObjectName::MoveUpAction, "&Move Up", [items] { items->MoveUp(); },
      {K(Qt::CTRL | Qt::Key_Up)}, ActionIcon(TActionIcon::MoveUp));
  make(
      moveDownAction_, ObjectName::MoveDownAction, "Move Do&wn", [items] { items->MoveDown(); },
      {K(Qt::CTRL | Qt::Key_Down)}, ActionIcon(TActionIcon::MoveDown));
  make(
      indentAction_, ObjectName::IndentAction, "&Indent", [items] { items->Indent(); },
      {K(Qt::CTRL | Qt::Key_Right)}, ActionIcon(TActionIcon::Indent));
  make(
      outdentAction_, ObjectName::OutdentAction, "&Outdent", [items] { items->Outdent(); },
      {K(Qt::CTRL | Qt::Key_Left)}, ActionIcon(TActionIcon::Outdent));

  importAction_->setIconText(QStringLiteral("Import"));  // the toolbar button stays short

  // The find bar is made with the tree; its actions reach it once it is there.
  make(findAction_, ObjectName::FindAction, "&Find\u2026", [this] { findBar_->Open(); }, {K::Find});
  make(findNextAction_, ObjectName::FindNextAction, "Find &Next", [this] { findBar_->FindNext(); },
       {K::FindNext});
  make(findPreviousAction_, ObjectName::FindPreviousAction, "Find Pre&vious",
       [this] { findBar_->FindPrevious(); }, {K::FindPrevious});

  // Undo and Redo name the step they would take: "Undo Delete "File"".
  TEditHistory& history = document_.History();
  undoAction_ = history.createUndoAction(this, QStringLiteral("&Undo"));
  undoAction_->setObjectName(QLatin1String(ObjectName::UndoAction));
  undoAction_->setIcon(ActionIcon(TActionIcon::Undo));
  undoAction_->setIconText(QStringLiteral("Undo"));  // the toolbar button stays short
  undoAction_->setShortcut(K::Undo);
  redoAction_ = history.createRedoAction(this, QStringLiteral("&Redo"));
  redoAction_->setObjectName(QLatin1String(ObjectName::RedoAction));
  redoAction_->setIcon(ActionIcon(TActionIcon::Redo));
  redoAction_->setIconText(QStringLiteral("Redo"));
  redoAction_->setShortcuts({K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {undoAction_, redoAction_}) {
    // Their tooltips follow the text as it names the step.
    const auto tip = [action] { action->setToolTip(ShortcutToolTip(*action)); };
    connect(action, &QAction::changed, this, tip);
    tip();
    // A value being typed when the step is undone shows the document's value again.
    connect(action, &QAction::triggered, this, [this] { properties_->FinishEditing(); });
  }
}

void TMainWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QLatin1String(ObjectName::FileMenu));
  file->addAction(newAction_);
  file->addAction(importAction_);
  recentMenu_ = file->addMenu(QStringLiteral("&Recent Files"));
  recentMenu_->setObjectName(QLatin1String(ObjectName::RecentMenu));
  file->addSeparator();
  file->addAction(exportAction_);
  file->addAction(exportAsAction_);
  file->addAction(exportProjectAction_);
  file->addSeparator();
  file->addAction(exitAction_);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QLatin1String(ObjectName::EditMenu));
  AddActions(edit, {undoAction_,        redoAction_,        nullptr, cutAction_,    copyAction_,
                    pasteAction_,       duplicateAction_,   nullptr, addAction_,    addChildAction_,
                    deleteAction_,      editCaptionAction_, nullptr, moveUpAction_, moveDownAction_,
                    indentAction_,      outdentAction_,     nullptr, findAction_,   findNextAction_,
                    findPreviousAction_});
  RebuildRecentFilesMenu();
}

void TMainWindow::CreateHelpMenu() {
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QLatin1String(ObjectName::HelpMenu));
  QAction* keys = help->addAction(QStringLiteral("&Keyboard Shortcuts"));
  keys->setObjectName(QLatin1String(ObjectName::ShortcutsAction));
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
  about->setObjectName(QLatin1String(ObjectName::AboutAction));
  connect(about, &QAction::triggered, this, [this] {
    dialogs_->ShowMessage(
        this, QStringLiteral("Quintrel %1\nDesigns the menu tree of a small device and exports it "
                             "as a C header of two tables.")
                  .arg(QStringLiteral(QUINTREL_VERSION)));
  });
}

QList<TShortcutRow> TMainWindow::ShortcutList() const {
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

void TMainWindow::CreateToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QLatin1String(ObjectName::ToolBar));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  AddActions(toolBar_, {importAction_, exportAction_, nullptr, undoAction_, redoAction_, nullptr,
                        addAction_, addChildAction_, deleteAction_, nullptr, moveUpAction_,
                        moveDownAction_, indentAction_, outdentAction_});
  addToolBar(Qt::TopToolBarArea, toolBar_);
}

void TMainWindow::CreateTreeView() {
  tree_ = new QTreeView;
  tree_->setObjectName(QLatin1String(ObjectName::MenuTree));
  treeModel_ = new TMenuTreeModel(document_.Document(), tree_);
  tree_->setModel(treeModel_);
  tree_->setHeaderHidden(true);
  // The caption takes the room; the kind each item is written with keeps a column as wide
  // as the longest kind's name.
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(TMenuTreeModel::kCaptionColumn, QHeaderView::Stretch);
  tree_->header()->setSectionResizeMode(TMenuTreeModel::kKindColumn, QHeaderView::Fixed);
  tree_->header()->resizeSection(
      TMenuTreeModel::kKindColumn,
      tree_->fontMetrics().horizontalAdvance(QStringLiteral("MENU_RADIOMENU")) + kKindPadding);
  tree_->setIndentation(kTreeIndent);
  tree_->setUniformRowHeights(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  // The selection keeps its highlight when the tree loses focus.
  QPalette palette = tree_->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  }
  tree_->setPalette(palette);

  // A node dropped ON another node becomes its last child; dropped between two nodes, it
  // goes there. The model asks for the move, which becomes a step of the history.
  tree_->setDragEnabled(true);
  tree_->setAcceptDrops(true);
  tree_->setDropIndicatorShown(true);
  tree_->setDragDropMode(QAbstractItemView::DragDrop);
  tree_->setDefaultDropAction(Qt::MoveAction);
  tree_->setDragDropOverwriteMode(false);

  connect(treeModel_, &TMenuTreeModel::MoveRequested, this,
          [this](Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row) {
            RunCommand([&] { document_.Edits().Move(Node, Parent, Row, QStringLiteral("Move")); });
          });
  // A drop or an Indent into a closed item opens it: the moved item stays in sight, selected.
  connect(treeModel_, &QAbstractItemModel::rowsMoved, this,
          [this] { ShowCurrentItem(document_.CurrentItem()); });
  // A whole new menu (Import, New) opens at its first level.
  connect(treeModel_, &QAbstractItemModel::modelReset, tree_,
          [this] { tree_->expand(treeModel_->IndexOf(document_.Tree().Root())); });
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& Current) {
            document_.SetCurrentItem(treeModel_->NodeOf(Current));
          });
  // Commands act only on an item the user sees selected: a click below the rows clears the
  // selection, and with it the current item.
  connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!tree_->selectionModel()->hasSelection()) document_.SetCurrentItem(nullptr);
  });
}

void TMainWindow::CreatePropertyPanel() {
  properties_ = new TPropertyPanel(document_);
  properties_->UseClipboard(*clipboard_);
  properties_->UseDialogs(*dialogs_);
  connect(properties_, &TPropertyPanel::StatusMessage, this, &TMainWindow::ShowStatus);
  // Keys the window's commands would take stay with the panel while it has the focus.
  properties_->installEventFilter(this);
  // F6 goes from the tree to the panel and back, as between the panes of other editors.
  auto* switchPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
  connect(switchPane, &QShortcut::activated, this, [this] {
    if (tree_->hasFocus()) {
      properties_->setFocus();
      if (!properties_->currentIndex().isValid() && properties_->model()->rowCount() > 0)
        properties_->setCurrentIndex(properties_->model()->index(0, TPropertyModel::kValueColumn));
    } else {
      tree_->setFocus();
    }
  });
}

bool TMainWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::ShortcutOverride && Watched == properties_ &&
      IsPanelKey(*static_cast<QKeyEvent*>(Event))) {
    Event->accept();
    return true;
  }
  // Escape in the panel (an open editor takes it first, to close itself) goes back to the tree.
  if (Event->type() == QEvent::KeyPress && Watched == properties_ &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
    tree_->setFocus();
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

void TMainWindow::RestoreSettings() {
  const QSettings settings = AppSettings();
  restoreGeometry(settings.value(kSettingsGeometry).toByteArray());
  splitter_->restoreState(settings.value(kSettingsSplitter).toByteArray());
  restoreState(settings.value(kSettingsDocks).toByteArray());
  preview_->SetRows(settings.value(kSettingsPreviewRows).toInt());
  // Said at the start, so that nobody counts on what this session would keep.
  if (!settings.isWritable()) ReportSettingsNotSaved();
}

void TMainWindow::ReportSettingsNotSaved() {
  if (settingsNotSavedShown_) return;
  settingsNotSavedShown_ = true;
  // It holds for the whole session: no later change takes it away.
  statusBar()->showMessage(SettingsNotSavedMessage(), kStatusMessageMs);
}

void TMainWindow::RunCommand(const std::function<void()>& Command) {
  try {
    Command();
  } catch (const std::exception& error) {
    dialogs_->ShowError(this, MessageText(error.what()));
  }
}

void TMainWindow::ExportFirmwareProject() {
  // The folder dialog opens where the last project went, else beside the menu file.
  const QString start = !projectFolder_.isEmpty() ? projectFolder_
                        : document_.FileName().isEmpty()
                            ? QString()
                            : QFileInfo(document_.FileName()).absolutePath();
  const QString folder = dialogs_->AskProjectFolder(this, start);
  if (folder.isEmpty()) return;
  projectFolder_ = folder;
  statusBar()->showMessage(ExportProject(document_, folder), kStatusMessageMs);
}

void TMainWindow::OpenFile(const QString& FileName) {
  RunCommand([&] { files_->Open(FileName); });
}

void TMainWindow::ShowCurrentItem(Model::TMenuTreeNode* Item) {
  const QModelIndex index = treeModel_->IndexOf(Item);
  // Selected as well as current: a removal can leave the current row without its highlight.
  tree_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  // The view's own scrollTo expands nothing while a drag is in progress, which is when a drop
  // moves a node: open the way to it here.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
    if (!tree_->isExpanded(parent)) tree_->expand(parent);
  }
  if (index.isValid()) tree_->scrollTo(index);
  preview_->ShowNode(Item);
  UpdateActions();
}

void TMainWindow::closeEvent(QCloseEvent* Event) {
  bool mayClose = false;
  RunCommand([&] { mayClose = files_->MayDiscardChanges(QStringLiteral("closing")); });
  if (!mayClose) {
    Event->ignore();
    return;
  }
  QSettings settings = AppSettings();
  settings.setValue(kSettingsGeometry, saveGeometry());
  settings.setValue(kSettingsSplitter, splitter_->saveState());
  settings.setValue(kSettingsDocks, saveState());
  settings.setValue(kSettingsPreviewRows, preview_->Rows());
  Event->accept();
}

void TMainWindow::RebuildRecentFilesMenu() {
  recentMenu_->clear();
  const QStringList recent = files_->RecentFiles();
  for (const QString& path : recent) {
    // Numbered from 1, as the access keys of the list; a name's own "&" is no access key.
    const int number = static_cast<int>(recentMenu_->actions().size()) + 1;
    const QString name = QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* open = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(name));
    open->setToolTip(path);
    connect(open, &QAction::triggered, this, [this, path] { OpenFile(path); });
  }
  recentMenu_->setEnabled(!recent.isEmpty());
}

void TMainWindow::UpdateTitle() {
  const QString& file = document_.FileName();
  const QString name = file.isEmpty() ? QString() : QFileInfo(file).fileName();
  setWindowTitle(name.isEmpty() ? kTitle + QStringLiteral("[*]")
                                : name + QStringLiteral("[*] - ") + kTitle);
  setWindowModified(document_.IsModified());
}

void TMainWindow::UpdateActions() {
  const bool item = items_->CanEditItem();
  deleteAction_->setEnabled(item);
  cutAction_->setEnabled(item);
  copyAction_->setEnabled(item);
  duplicateAction_->setEnabled(item);
  editCaptionAction_->setEnabled(item);
  addAction_->setEnabled(items_->CanAdd());
  addChildAction_->setEnabled(items_->CanAddChild());
  moveUpAction_->setEnabled(items_->CanMoveUp());
  moveDownAction_->setEnabled(items_->CanMoveDown());
  indentAction_->setEnabled(items_->CanIndent());
  outdentAction_->setEnabled(items_->CanOutdent());
  // As of the clipboard's last change: nothing here asks the clipboard's owner.
  const QString nothingToPaste = NothingToPasteReason(clipboard_->Contents());
  pasteAction_->setEnabled(items_->CanAdd() && nothingToPaste.isEmpty());
  pasteAction_->setToolTip(
      ShortcutToolTip(*pasteAction_) +
      (nothingToPaste.isEmpty() ? QString() : QStringLiteral("\n") + nothingToPaste));
}

void TMainWindow::EditCaption() {
  if (!items_->CanEditItem()) return;
  properties_->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(properties_->EditValue(TPropertyId::Caption))) {
    line->setFocus();
    line->selectAll();
  }
}

void TMainWindow::ShowStatus(const QString& Text) {
  const QString shown = ShownMessage(Text);
  statusBar()->showMessage(shown, kStatusMessageMs);
  statusNote_ = shown;
  statusStep_ = NewestStep();
}

const QUndoCommand* TMainWindow::NewestStep() const {
  const TEditHistory& history = document_.History();
  return history.command(history.index() - 1);
}

void TMainWindow::DropStaleStatus() {
  // A note on what the user just did (a value put back, a character refused, nothing to
  // paste) no longer holds once another step has gone through, or been undone. The keystrokes
  // that merge into the step typed as the note came leave it: the character refused between
  // them is still missing.
  if (statusNote_.isEmpty() || NewestStep() == statusStep_) return;
  if (statusBar()->currentMessage() == statusNote_) statusBar()->clearMessage();
  statusNote_.clear();
}

void TMainWindow::CreatePreview() {
  preview_ = new TDevicePreview(document_.Document());
  previewDock_ = new QDockWidget(QStringLiteral("Device Preview"), this);
  previewDock_->setObjectName(QLatin1String(ObjectName::PreviewDock));
  previewDock_->setWidget(preview_);
  addDockWidget(Qt::RightDockWidgetArea, previewDock_);
  viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
  viewMenu_->addAction(previewDock_->toggleViewAction());
  previewDock_->toggleViewAction()->setText(QStringLiteral("&Device Preview"));
  connect(preview_, &TDevicePreview::ItemChosen, this, &TMainWindow::ChooseItem);

  exportStatus_ = new TExportStatus(document_);
  statusBar()->addPermanentWidget(exportStatus_);
  // Export is offered only for a menu it would write; the tooltip says why not.
  const QString exportTip = exportAction_->toolTip(), exportAsTip = exportAsAction_->toolTip(),
                projectTip = exportProjectAction_->toolTip();
  connect(exportStatus_, &TExportStatus::ReadinessChanged, this,
          [this, exportTip, exportAsTip, projectTip](bool Ready, const QString& Reason) {
            const QString why = Ready ? QString() : QStringLiteral("\n") + Reason;
            exportAction_->setEnabled(Ready);
            exportAction_->setToolTip(exportTip + why);
            exportAsAction_->setEnabled(Ready);
            exportAsAction_->setToolTip(exportAsTip + why);
            exportProjectAction_->setEnabled(Ready);
            exportProjectAction_->setToolTip(projectTip + why);
          });
  exportStatus_->Show();
}

void TMainWindow::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  // The window's first size, and each wider one, give the preview the room its display needs,
  // once the docks have their new sizes.
  if (Event->size().width() > Event->oldSize().width()) {
    QMetaObject::invokeMethod(this, &TMainWindow::FitPreview, Qt::QueuedConnection);
  }
}

void TMainWindow::FitPreview() {
  const Qt::DockWidgetArea area = dockWidgetArea(previewDock_);
  const bool beside = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
  if (previewDock_->isHidden() || previewDock_->isFloating() || !beside) return;
  const int missing = preview_->FittingWidth() - preview_->width();
  const int spare = centralWidget()->width() - properties_->PreferredWidth() - kLeastTreeWidth;
  const int grow = qMin(missing, spare);
  if (grow > 0) resizeDocks({previewDock_}, {previewDock_->width() + grow}, Qt::Horizontal);
}

void TMainWindow::ChooseItem(const Model::TMenuTreeNode* Node) {
  // The views hand out const items; the tree model gives the document's own.
  document_.SetCurrentItem(treeModel_->NodeOf(treeModel_->IndexOf(Node)));
}

void TMainWindow::CreateProblemsPanel() {
  auto* panel = new TProblemsPanel(document_);
  problemsDock_ = new QDockWidget(QStringLiteral("Problems"), this);
  problemsDock_->setObjectName(QLatin1String(ObjectName::ProblemsDock));
  problemsDock_->setWidget(panel);
  // Under the tree and the properties; the preview keeps the full height of the right side.
  setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
  addDockWidget(Qt::BottomDockWidgetArea, problemsDock_);
  // A few lines high at first: the tree keeps most of the height.
  resizeDocks({problemsDock_}, {kProblemsHeight}, Qt::Vertical);
  viewMenu_->addAction(problemsDock_->toggleViewAction());
  problemsDock_->toggleViewAction()->setText(QStringLiteral("&Problems"));
  connect(panel, &TProblemsPanel::ItemChosen, this, [this](const Model::TMenuTreeNode* Node) {
    ChooseItem(Node);
    tree_->setFocus();
  });
  // The tree marks each item the list names, with its problems in the tooltip.
  treeModel_->ShowProblems(document_.Problems());
  connect(&document_, &TOpenDocument::ProblemsChanged, treeModel_,
          [this](const std::vector<const Model::TMenuTreeNode*>& Items) {
            treeModel_->ProblemsChanged(Items);
          });
}

}  // namespace Editor
