#pragma once
// The program's only window: the menu bar and toolbar commands, the tree view of the menu and
// the property editor beside it. The window owns the document for its whole life; every
// change to it goes through the undo history (TDocumentEdits).

#include <QMainWindow>
#include <QSet>
#include <functional>
#include <memory>

#include "model/menu_document.h"
#include "model/tree_listener.h"
#include "ui/user_dialogs.h"

class QAction;
class QDockWidget;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeView;

namespace MenuFile {
class TDefineNameIndex;
}

namespace Editor {

class TDevicePreview;
class TDocumentEdits;
class TExportStatus;
class TMenuTreeModel;
class TValueListEditor;

class TForm1 : public QMainWindow, private Model::TTreeListener {
  Q_OBJECT
 public:
  // Dialogs defaults to the Qt file dialogs and message boxes.
  explicit TForm1(std::unique_ptr<IUserDialogs> Dialogs = nullptr, QWidget* Parent = nullptr);
  ~TForm1() override;

  Model::TMenuDocument& Document() { return *FDocument; }
  TMenuTreeModel& TreeModel() { return *FTreeModel; }
  TDocumentEdits& Edits() { return *FEdits; }
  // The node the commands and the property editor work on, or nullptr.
  Model::TMenuTreeNode* Selected() const;
  // Selects Node in the tree view (and so shows its properties).
  void SelectNode(Model::TMenuTreeNode* Node);
  // The file Export writes to without asking, once there is one.
  const QString& CurrentFile() const { return FCurrentFile; }

  // Refills the property editor for Node: the options when Node is the root.
  void ShowNodeProperties(Model::TMenuTreeNode* Node);

  // Runs Command; an error it raises ends it, and its message is shown in the error box.
  // Every command and every edit goes through here.
  void RunCommand(const std::function<void()>& Command);

  // Imports FileName as one step; the caller has asked about unexported changes.
  void ImportFile(const QString& FileName);
  // Imports FileName as a command, after the question about unexported changes; an error
  // shows in the error box.
  void OpenFile(const QString& FileName);

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateTreeView();
  void CreatePropertyEditor();
  // The Device Preview panel and the status bar's export figures, following the selection.
  void CreatePreview();
  void RestoreSettings();

  // Commands.
  void actNewExecute();
  void actImportExecute();
  void actExportExecute();
  void actExportAsExecute();
  void actAddExecute();
  void actAddChildExecute();
  void actDeleteExecute();
  void actEditCaptionExecute();
  void actMoveUpExecute();
  void actMoveDownExecute();
  void actIndentExecute();
  void actOutdentExecute();
  void actCutExecute();
  void actCopyExecute();
  void actPasteExecute();
  void actDuplicateExecute();
  void actExitExecute();

  // Exports to FileName; true when the file was written.
  bool ExportTo(const QString& FileName);
  // Asks for a file name and exports to it; true when the file was written.
  bool ExportAs();
  // Asks about unexported changes before Action; true when the caller may go on.
  bool MayDiscardChanges(const QString& Action);
  void RememberFile(const QString& FileName);
  void RebuildRecentFilesMenu();
  void UpdateTitle();
  void UpdateActions();

  // Brings Node into view after a step of the history was done or undone.
  void ShowAfterEdit(Model::TMenuTreeNode* Node, bool ExpandNode);

  // Tree view events.
  void tv1Click();
  void tv1Change();
  void tv1MoveRequested(Model::TMenuTreeNode* Node, Model::TMenuTreeNode* Parent, int Row);

  // Property editor events.
  void vet1GetPickList(const QString& Key, QStringList& List) const;
  void vet1ValueChanged(const QString& Key);
  void vet1EditFinished(const QString& Key);
  // A keystroke's value written into the options, or into Node.
  void WriteOptionValue(const QString& Key, const std::string& Text);
  void WriteItemValue(Model::TMenuTreeNode& Node, const QString& Key, const std::string& Text);
  // Marks Key's cell as holding Typed, which is no Kind, so the Subject stays as it is.
  void RefuseValue(const QString& Key, const std::string& Typed, const char* Kind,
                   const char* Subject);
  // The value in force for Key's cell of the shown item or the options.
  QString ValueInForce(const QString& Key) const;
  void vet1InputRefused();
  // Marks every value of the shown item that Export would refuse or that cannot be kept.
  void MarkItemCells(const Model::TMenuTreeNode& Node);
  void MarkCaptionWidthCell();

  // The tree's notifications the window follows itself.
  void NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) override;
  void TreeAboutToBeReset() override;

  std::unique_ptr<IUserDialogs> FDialogs;
  std::unique_ptr<Model::TMenuDocument> FDocument;
  // The items that write each define name, for marking the Define cell without a walk of the
  // whole menu; it follows the document before any view does.
  std::unique_ptr<MenuFile::TDefineNameIndex> FDefineNames;
  TDocumentEdits* FEdits = nullptr;
  // The node whose properties the editor shows; edits are written only while it is the
  // selected node, so one node's values can never land in another.
  Model::TMenuTreeNode* FShownNode = nullptr;
  QString FCurrentFile;
  // Keystrokes merge into one step while they belong to one edit session of one cell.
  int FEditSession = 0;
  // Set while a keystroke in the property editor is being written: the cell being typed in
  // stays open instead of being refilled.
  bool FWritingCell = false;
  // Values typed into the shown item's cells that could not be kept (an unreadable width,
  // a name that is no style).
  QSet<QString> FRefusedKeys;

  TMenuTreeModel* FTreeModel = nullptr;
  QToolBar* tlb1 = nullptr;
  QSplitter* spl1 = nullptr;
  QTreeView* tv1 = nullptr;
  TValueListEditor* vet1 = nullptr;
  QMenu* mnuRecent = nullptr;
  QDockWidget* dckPreview = nullptr;
  TDevicePreview* FPreview = nullptr;
  TExportStatus* FExportStatus = nullptr;
  QAction* actNew = nullptr;
  QAction* actImport = nullptr;
  QAction* actExport = nullptr;
  QAction* actExportAs = nullptr;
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
};

}  // namespace Editor
