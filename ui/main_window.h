#pragma once
// The program's only window: the menu bar and toolbar with their actions, the tree view of the
// menu, the property panel beside it, and the docks. It shows an open document that it does
// not own; the commands act on the document's current item, and every change goes through the
// document's history.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "ui/dialogs/user_dialogs.h"
#include "ui/widgets/shortcuts_dialog.h"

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

class TMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Dialogs defaults to the Qt file dialogs and message boxes. Document outlives the window.
  explicit TMainWindow(TOpenDocument& Document, std::unique_ptr<IUserDialogs> Dialogs = nullptr,
                       QWidget* Parent = nullptr);
  ~TMainWindow() override;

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

  TOpenDocument& document_;
  std::unique_ptr<IUserDialogs> dialogs_;
  QString projectFolder_;  // where the last firmware project was written
  TFileSession* files_ = nullptr;
  TItemCommands* items_ = nullptr;
  // What the clipboard holds, for Paste: a clipboard owner that is slow to answer costs
  // nothing until the user pastes.
  TClipboardWatch* clipboard_ = nullptr;
  bool settingsNotSavedShown_ = false;
  QString statusNote_;  // the last ShowStatus text, while it may still be shown
  const QUndoCommand* statusStep_ = nullptr;  // the newest step as it was shown; never followed

  TMenuTreeModel* treeModel_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTreeView* tree_ = nullptr;
  TPropertyPanel* properties_ = nullptr;
  TFindBar* findBar_ = nullptr;
  TReloadBar* reloadBar_ = nullptr;  // offers to import the current file again
  QMenu* recentMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QDockWidget* previewDock_ = nullptr;
  TDevicePreview* preview_ = nullptr;
  TExportStatus* exportStatus_ = nullptr;
  QDockWidget* problemsDock_ = nullptr;
  QAction* newAction_ = nullptr;
  QAction* importAction_ = nullptr;
  QAction* exportAction_ = nullptr;
  QAction* exportAsAction_ = nullptr;
  QAction* exportProjectAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* cutAction_ = nullptr;
  QAction* copyAction_ = nullptr;
  QAction* pasteAction_ = nullptr;
  QAction* duplicateAction_ = nullptr;
  QAction* addAction_ = nullptr;
  QAction* addChildAction_ = nullptr;
  QAction* deleteAction_ = nullptr;
  QAction* editCaptionAction_ = nullptr;
  QAction* moveUpAction_ = nullptr;
  QAction* moveDownAction_ = nullptr;
  QAction* indentAction_ = nullptr;
  QAction* outdentAction_ = nullptr;
  QAction* findAction_ = nullptr;
  QAction* findNextAction_ = nullptr;
  QAction* findPreviousAction_ = nullptr;
};

}  // namespace Editor
