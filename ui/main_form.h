#pragma once
// The program's only window: the menu bar and toolbar with their actions, the tree view of the
// menu, the property panel beside it, and the docks. It shows an open document that it does
// not own; the commands act on the document's current item, and every change goes through the
// document's history.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "ui/shortcuts_dialog.h"
#include "ui/user_dialogs.h"

class QAction;
class QDockWidget;
class QMenu;
class QSplitter;
class QToolBar;
class QUndoCommand;
class QTreeView;

namespace Model {
class TMenuTreeNode;
}

namespace Editor {

class TClipboardWatch;
class TDevicePreview;
class TExportStatus;
class TFileSession;
class TFindBar;
class TReloadBar;
class TItemCommands;
class TMenuTreeModel;
class TOpenDocument;
class TPropertyPanel;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // Dialogs defaults to the Qt file dialogs and message boxes. Document outlives the window.
  explicit TForm1(TOpenDocument& Document, std::unique_ptr<IUserDialogs> Dialogs = nullptr,
                  QWidget* Parent = nullptr);
  ~TForm1() override;

  // Imports FileName after the question about unexported changes (a file named on the
  // command line); an error shows in the error box.
  void OpenFile(const QString& FileName);

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateTreeView();
  void CreatePropertyPanel();
  // The Device Preview panel and the status bar's export figures.
  void CreatePreview();
  // Widens the Device Preview, at the tree's cost, until its display shows whole, as far as
  // the window has room.
  void FitPreview();
  // The Problems panel, and the marks of the items with problems in the tree.
  void CreateProblemsPanel();
  // Makes Node, which a view other than the tree chose, the current item.
  void ChooseItem(const Model::TMenuTreeNode* Node);
  // Help: the keyboard's commands and the version.
  void CreateHelpMenu();
  QList<TShortcutRow> ShortcutList() const;
  void RestoreSettings();
  // Says once that the settings folder cannot be written.
  void ReportSettingsNotSaved();

  // Runs Command; an error it raises ends it, and its message is shown in the error box. Every
  // command goes through here.
  void RunCommand(const std::function<void()>& Command);
  // Asks for a folder and writes the firmware project into it.
  void ExportFirmwareProject();
  void RebuildRecentFilesMenu();
  void UpdateTitle();
  void UpdateActions();
  // Makes Item the tree's selection and brings it into view.
  void ShowCurrentItem(Model::TMenuTreeNode* Item);
  void EditCaption();
  // Shows Text in the status bar for a while, or until a later change goes through.
  void ShowStatus(const QString& Text);
  void DropStaleStatus();
  // The step Undo would take back, or nullptr.
  const QUndoCommand* NewestStep() const;

  TOpenDocument& FDocument;
  std::unique_ptr<IUserDialogs> FDialogs;
  QString FProjectFolder;  // where the last firmware project was written
  TFileSession* FFiles = nullptr;
  TItemCommands* FItems = nullptr;
  // What the clipboard holds, for Paste: a clipboard owner that is slow to answer costs
  // nothing until the user pastes.
  TClipboardWatch* FClipboard = nullptr;
  bool FSettingsNotSavedShown = false;
  QString FStatusNote;  // the last ShowStatus text, while it may still be shown
  const QUndoCommand* FStatusStep = nullptr;  // the newest step as it was shown; never followed

  TMenuTreeModel* FTreeModel = nullptr;
  QToolBar* tlb1 = nullptr;
  QSplitter* spl1 = nullptr;
  QTreeView* tv1 = nullptr;
  TPropertyPanel* vet1 = nullptr;
  TFindBar* FFindBar = nullptr;
  TReloadBar* FReloadBar = nullptr;  // offers to import the current file again
  QMenu* mnuRecent = nullptr;
  QMenu* mnuView = nullptr;
  QDockWidget* dckPreview = nullptr;
  TDevicePreview* FPreview = nullptr;
  TExportStatus* FExportStatus = nullptr;
  QDockWidget* dckProblems = nullptr;
  QAction* actNew = nullptr;
  QAction* actImport = nullptr;
  QAction* actExport = nullptr;
  QAction* actExportAs = nullptr;
  QAction* actExportProject = nullptr;
  QAction* actExit = nullptr;
  QAction* actUndo = nullptr;
  QAction* actRedo = nullptr;
  QAction* actCut = nullptr;
  QAction* actCopy = nullptr;
  QAction* actPaste = nullptr;
  QAction* actDuplicate = nullptr;
  QAction* actAdd = nullptr;
  QAction* actAddChild = nullptr;
  QAction* actDelete = nullptr;
  QAction* actEditCaption = nullptr;
  QAction* actMoveUp = nullptr;
  QAction* actMoveDown = nullptr;
  QAction* actIndent = nullptr;
  QAction* actOutdent = nullptr;
  QAction* actFind = nullptr;
  QAction* actFindNext = nullptr;
  QAction* actFindPrevious = nullptr;
};

}  // namespace Editor
