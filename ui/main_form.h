#pragma once
// The program's only window: the toolbar commands, the tree view of the menu and the
// property editor beside it. The window owns the document for its whole life.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "model/menu_document.h"
#include "model/tree_listener.h"
#include "ui/user_dialogs.h"

class QAction;
class QSplitter;
class QToolBar;
class QTreeView;

namespace Editor {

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
  // The node the commands and the property editor work on, or nullptr.
  Model::TMenuTreeNode* Selected() const;
  // Selects Node in the tree view (and so shows its properties).
  void SelectNode(Model::TMenuTreeNode* Node);

  // Refills the property editor for Node: the options when Node is the root.
  void ShowNodeProperties(Model::TMenuTreeNode* Node);

  // Runs Command; an error it raises ends it, and its message is shown in the error box.
  // Every command and every edit goes through here.
  void RunCommand(const std::function<void()>& Command);

 private:
  void CreateActions();
  void CreateToolBar();
  void CreateTreeView();
  void CreatePropertyEditor();

  // Commands.
  void actImportExecute();
  void actExportExecute();
  void actAddExecute();
  void actAddChildExecute();
  void actDeleteExecute();
  void actExitExecute();
  void AddItemUnder(Model::TMenuTreeNode* Parent);

  // Tree view events.
  void tv1Click();
  void tv1Change();
  void tv1Expand(const QModelIndex& Index);

  // Property editor events.
  void vet1GetPickList(const QString& Key, QStringList& List) const;
  void vet1StringsChange();
  void vet1InputRefused();
  // Marks the Define cell while Node's define is one that Export would refuse.
  void MarkDefineCell(const Model::TMenuTreeNode& Node);

  // The tree's notifications the window follows itself.
  void NodeDeleting(Model::TMenuTreeNode* Node) override;
  void NodeMoved(Model::TMenuTreeNode* Node) override;
  void TreeAboutToBeReset() override;

  std::unique_ptr<IUserDialogs> FDialogs;
  std::unique_ptr<Model::TMenuDocument> FDocument;
  // The node whose properties the editor shows; edits are written only while it is the
  // selected node, so one node's values can never land in another.
  Model::TMenuTreeNode* FShownNode = nullptr;

  TMenuTreeModel* FTreeModel = nullptr;
  QToolBar* tlb1 = nullptr;
  QSplitter* spl1 = nullptr;
  QTreeView* tv1 = nullptr;
  TValueListEditor* vet1 = nullptr;
  QAction* actImport = nullptr;
  QAction* actExport = nullptr;
  QAction* actAdd = nullptr;
  QAction* actAddChild = nullptr;
  QAction* actDelete = nullptr;
  QAction* actExit = nullptr;
};

}  // namespace Editor
