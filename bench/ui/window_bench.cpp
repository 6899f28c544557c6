// The window's cost per user action at two menu sizes, and its start-up against an empty main
// window. Compare the pairs of one run:
//   each interaction with 100,000 items against 255 items (an interaction that does not grow
//   with the menu costs about the same); "do" is the command itself, "undo" and "redo" the
//   history's steps back and forth over it;
//   the flat menu's structural edits and far selection against BareView (the same change
//   shown by a bare QTreeView over a QStandardItemModel, and over our model with nothing of
//   the window): what Qt's own view costs for a long list;
//   ImportCommand against BareImport (a 10,000-item file),
//   StartupEditor against StartupEmptyMainWindow (whole programs, start to first window;
//   StartupOneLineOfText and StartupSameWidgetsPlainQt show where the difference comes from).
// Every item has a define of its own. Menu shapes: "bushy" (ten children to a node, filled
// level by level: 100,000 items lie five levels deep, and each child of the root holds a tenth
// of them), "flat" (every item a child of the root, all of them listed in the view) and, for
// the interactions, "faulty" (flat, with every fifth item an empty radio menu beside one that
// has an item: an error on each, listed, marked in the tree and shown in the Problems panel).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>

#include "bench_dialogs.h"
#include "document/menu_import.h"
#include "fileio/atomic_save.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "model/document_snapshot.h"
#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/document/recovery_keeper.h"
#include "ui/document/refresh_delay.h"
#include "ui/main_window.h"
#include "ui/properties/property_panel.h"
#include "ui/widgets/device_preview.h"
#include "ui/widgets/export_status.h"
#include "ui/widgets/lcd_view.h"
#include "ui/widgets/menu_tree_model.h"
#include "ui/widgets/object_names.h"

namespace {

using TSilentDialogs = TBenchDialogs;

enum TShape { kBushy = 0, kFlat = 1, kFaulty = 2 };

// Every fifth item of a faulty menu is a radio menu without items.
constexpr int kFaultyEvery = 5;

// The two menu sizes every interaction is measured at: the most a firmware table numbers, and
// a menu far beyond it.
constexpr int kSmallMenu = 255;
constexpr int kLargeMenu = 100000;
constexpr int kBushyFanOut = 10;

// A tree of Items nodes below the root, each with a define of its own, in the given shape.
std::unique_ptr<Model::TMenuTree> MenuWithItems(int Items, TShape Shape) {
  auto tree = std::make_unique<Model::TMenuTree>();
  Model::TMenuTreeNode* root = tree->AddRootNode();
  std::vector<Model::TMenuTreeNode*> levelOrder{root};
  size_t parent = 0;
  for (int i = 1; i <= Items; ++i) {
    Model::TMenuTreeNode* under = Shape == kBushy ? levelOrder[parent] : root;
    Model::TMenuTreeNode* node = tree->AddChild(under, "Item");
    tree->SetStyle(node, Model::MENU_TEXT);
    tree->SetDefine(node, "ITEM_" + std::to_string(i));
    if (Shape == kBushy) {
      levelOrder.push_back(node);
      if (under->ChildCount() == kBushyFanOut) ++parent;
    }
  }
  if (Shape == kFaulty) {
    // The first item is a radio menu with an item, which makes every empty one a fault.
    Model::TMenuTreeNode* first = root->FirstChild();
    tree->SetStyle(first, Model::MENU_RADIOMENU);
    tree->SetDefine(tree->AddChild(first, "Choice"), "CHOICE");
    int index = 0;
    for (Model::TMenuTreeNode* node = first->NextSibling(); node; node = node->NextSibling()) {
      if (++index % kFaultyEvery == 0) tree->SetStyle(node, Model::MENU_RADIOMENU);
    }
  }
  return tree;
}

Model::TMenuTreeNode* LastInPreOrder(Model::TMenuTreeNode* Node) {
  while (Node->HasChildren()) Node = Node->LastChild();
  return Node;
}

QAction* ActionOf(Editor::TMainWindow& Form, const char* Name) {
  QAction* action = Form.findChild<QAction*>(QString::fromLatin1(Name));
  if (!action) qFatal("no action %s", Name);
  return action;
}

void Settle() { QCoreApplication::processEvents(); }

// A shown window whose document holds a menu of Items items, and the items the interactions
// work on. The menu is put in place as a whole, not as a step of the history.
struct TWindow {
  TWindow(int Items, TShape Shape)
      : Doc(std::make_unique<Editor::TOpenDocument>()),
        Form(std::make_unique<Editor::TMainWindow>(*Doc, std::make_unique<TSilentDialogs>())) {
    std::unique_ptr<Model::TMenuTree> menu = MenuWithItems(Items, Shape);
    Model::TMenuTree& tree = Doc->Tree();
    tree.SwapNodes(*menu);
    Last = LastInPreOrder(tree.Root());
    Halfway = tree.NodeAtAbsoluteIndex(tree.Count() / 2);
    Largest = tree.Root()->FirstChild();
    Grid =
        Form->findChild<Editor::TPropertyPanel*>(QLatin1String(Editor::ObjectName::PropertyPanel));
    Form->show();
    if (!QTest::qWaitForWindowExposed(Form.get())) qFatal("window not exposed");
    Doc->SetCurrentItem(Last);
    Settle();
  }

  // The window's action called Name, looked up once.
  QAction* Action(const char* Name) {
    QAction*& action = Actions[Name];
    if (!action) action = ActionOf(*Form, Name);
    return action;
  }
  void Trigger(const char* Name) {
    Action(Name)->trigger();
    Settle();
  }
  void Undo() { Trigger(Editor::ObjectName::UndoAction); }
  void Redo() { Trigger(Editor::ObjectName::RedoAction); }

  std::unique_ptr<Editor::TOpenDocument> Doc;
  std::unique_ptr<Editor::TMainWindow> Form;
  Model::TMenuTreeNode* Last;     // the last item in pre-order: a leaf far down
  Model::TMenuTreeNode* Halfway;  // the item halfway through the menu
  Model::TMenuTreeNode* Largest;  // the root's first child: its largest subtree
  Editor::TPropertyPanel* Grid;   // the property editor
  bool Flip = false;
  std::map<std::string, QAction*> Actions;  // looked up by name once
};

// What the user does, from an action, a key or a drop up to the repainted window.
struct TInteraction {
  const char* Name;
  bool Undoable;
  std::function<void(TWindow&)> Prepare;  // untimed, once
  std::function<void(TWindow&)> Do;
};

void TypeInto(TWindow& Window, Editor::TPropertyId Id, char Character) {
  Editor::TPropertyPanel* grid = Window.Grid;
  auto* line = qobject_cast<QLineEdit*>(grid->OpenEditor());
  if (!line || grid->RowOf(Id) != grid->currentIndex().row()) {
    line = qobject_cast<QLineEdit*>(grid->EditValue(Id));
  }
  if (!line) qFatal("no editor");
  line->end(false);
  QTest::keyClick(line, Character);
}

const std::vector<TInteraction>& Interactions() {
  static const std::vector<TInteraction> interactions = {
      // A click on an item far down, then on one halfway, and so on: the property editor
      // shows each one's ID and marks its define.
      {"Select", false, [](TWindow&) {},
       [](TWindow& W) {
         W.Doc->SetCurrentItem((W.Flip = !W.Flip) ? W.Halfway : W.Last);
         Settle();
       }},
      // One character typed into the Caption cell of the item far down.
      {"Keystroke", true, [](TWindow& W) { W.Doc->SetCurrentItem(W.Last); },
       [](TWindow& W) {
         TypeInto(W, Editor::TPropertyId::Caption, 'x');
         Settle();
       }},
      // Add beside the item far down.
      {"Add", true, [](TWindow& W) { W.Doc->SetCurrentItem(W.Last); },
       [](TWindow& W) { W.Trigger(Editor::ObjectName::AddAction); }},
      // Delete of the root's first child with its subtree: a tenth of a bushy menu.
      {"DeleteLargest", true, [](TWindow& W) { W.Doc->SetCurrentItem(W.Largest); },
       [](TWindow& W) { W.Trigger(Editor::ObjectName::DeleteAction); }},
      {"MoveUp", true, [](TWindow& W) { W.Doc->SetCurrentItem(W.Last); },
       [](TWindow& W) { W.Trigger(Editor::ObjectName::MoveUpAction); }},
      // The item far down dragged and dropped between the root's first two children, through
      // the model's drop as the view makes it.
      {"DragMove", true, [](TWindow& W) { W.Doc->SetCurrentItem(W.Last); },
       [](TWindow& W) {
         auto& model = *static_cast<Editor::TMenuTreeModel*>(
             W.Form->findChild<QTreeView*>(QLatin1String(Editor::ObjectName::MenuTree))->model());
         std::unique_ptr<QMimeData> data(model.mimeData({model.IndexOf(W.Last)}));
         const QModelIndex root = model.IndexOf(W.Doc->Tree().Root());
         if (!model.dropMimeData(data.get(), Qt::MoveAction, 1, 0, root)) qFatal("drop refused");
         Settle();
       }},
  };
  return interactions;
}

enum TPhase { kDo, kUndo, kRedo };

// Times one phase of an interaction: the interaction itself (undone, untimed, after each
// time), its undo (redone, untimed), or its redo (undone, untimed).
void BM_Interaction(benchmark::State& State, const TInteraction& Interaction, TPhase Phase) {
  TWindow window(static_cast<int>(State.range(0)), TShape(State.range(1)));
  Interaction.Prepare(window);
  Settle();
  const int steps = window.Doc->History().count();
  if (Phase != kDo) Interaction.Do(window);
  if (Phase == kRedo) window.Undo();
  for (auto _ : State) {
    switch (Phase) {
      case kDo:
        Interaction.Do(window);
        if (!Interaction.Undoable) break;
        State.PauseTiming();
        window.Undo();
        State.ResumeTiming();
        break;
      case kUndo:
        window.Undo();
        State.PauseTiming();
        window.Redo();
        State.ResumeTiming();
        break;
      case kRedo:
        window.Redo();
        State.PauseTiming();
        window.Undo();
        State.ResumeTiming();
        break;
    }
  }
  if (Interaction.Undoable && window.Doc->History().count() != steps + 1) {
    State.SkipWithError("the interaction was not one step of the history");
  }
}

// Every interaction runs at both sizes in every shape (0 bushy, 1 flat, 2 faulty).
void BothSizes(benchmark::internal::Benchmark* Benchmark) {
  Benchmark->ArgNames({"items", "shape"});
  for (const TShape shape : {kBushy, kFlat, kFaulty}) {
    for (const int items : {kSmallMenu, kLargeMenu}) Benchmark->Args({items, shape});
  }
}

void RegisterInteractions() {
  const std::pair<TPhase, const char*> phases[] = {{kDo, "do"}, {kUndo, "undo"}, {kRedo, "redo"}};
  for (const TInteraction& interaction : Interactions()) {
    for (const auto& [phase, phaseName] : phases) {
      if (phase != kDo && !interaction.Undoable) continue;
      const std::string name = std::string("BM_") + interaction.Name + "/" + phaseName;
      benchmark::RegisterBenchmark(name.c_str(), BM_Interaction, std::cref(interaction), phase)
          ->Apply(BothSizes)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

// The baseline for a flat menu's structural edits and far selection: the same change to a list
// of Items rows under one expanded row, shown by a bare QTreeView of about the window's size
// with uniform row heights. The model is either Qt's QStandardItemModel or ours over a bare
// tree, with nothing of the window (no history, no property editor, no define index).
enum TBareModel { kStandardItemModel = 0, kMenuTreeModel = 1 };
enum TBareEdit { kBareMoveUp = 0, kBareAdd = 1, kBareSelectFar = 2 };

void BM_BareView(benchmark::State& State) {
  const int items = static_cast<int>(State.range(0));
  const auto kind = TBareModel(State.range(1));
  const auto edit = TBareEdit(State.range(2));
  QTreeView view;
  view.setHeaderHidden(true);
  view.setUniformRowHeights(true);
  view.resize(560, 480);
  QStandardItemModel standard;
  Model::TMenuDocument document;
  document.Tree.ReplaceWith(*MenuWithItems(items, kFlat));
  Model::TMenuTree* tree = &document.Tree;
  Editor::TMenuTreeModel ours(document);
  QStandardItem* list = nullptr;
  if (kind == kStandardItemModel) {
    list = new QStandardItem(QStringLiteral("Main Menu"));
    QList<QStandardItem*> rows;
    for (int i = 0; i < items; ++i) rows.append(new QStandardItem(QStringLiteral("Item")));
    list->appendRows(rows);
    standard.appendRow(list);
    view.setModel(&standard);
  } else {
    view.setModel(&ours);
  }
  const QModelIndex top = view.model()->index(0, 0);
  view.expand(top);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) qFatal("view not exposed");
  view.setCurrentIndex(view.model()->index(items - 1, 0, top));
  Settle();
  Model::TMenuTreeNode* root = tree->Root();
  bool flip = false;
  for (auto _ : State) {
    if (edit == kBareSelectFar) {
      // As Select does: halfway up the list and back.
      view.setCurrentIndex(view.model()->index((flip = !flip) ? items / 2 : items - 1, 0, top));
    } else if (kind == kStandardItemModel) {
      if (edit == kBareMoveUp) {
        // QStandardItemModel has no move of its own: a row taken out and put back one higher.
        list->insertRow(items - 2, list->takeRow(items - 1));
      } else {
        list->appendRow(new QStandardItem(QStringLiteral("New Item")));
      }
    } else if (edit == kBareMoveUp) {
      tree->MoveTo(root->LastChild(), root, items - 2);
    } else {
      tree->AddChild(root, "New Item");
    }
    Settle();
    if (edit == kBareAdd) {
      State.PauseTiming();
      if (kind == kStandardItemModel) {
        list->removeRow(items);
      } else {
        tree->Detach(root->LastChild());
      }
      Settle();
      State.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BareView)
    ->ArgNames({"items", "ours", "edit"})
    ->ArgsProduct({{kSmallMenu, kLargeMenu},
                   {kStandardItemModel, kMenuTreeModel},
                   {kBareMoveUp, kBareAdd, kBareSelectFar}})
    ->Unit(benchmark::kMicrosecond);

// A menu file of Items items in each shape, written once into a temporary folder. Export
// itself refuses a menu of more rows than firmware tables can number, so the file is
// written from the built text directly.
const std::string& LargeMenuFile(TShape Shape, int Items = 10000) {
  static QTemporaryDir folder;
  static std::map<std::pair<TShape, int>, std::string> paths;
  std::string& path = paths[{Shape, Items}];
  if (path.empty()) {
    std::unique_ptr<Model::TMenuTree> tree = MenuWithItems(Items, Shape);
    path = folder
               .filePath(QStringLiteral("%1-%2.h")
                             .arg(Shape == kFlat ? QStringLiteral("flat") : QStringLiteral("bushy"))
                             .arg(Items))
               .toStdString();
    FileIO::SaveFileAtomically(
        path,
        MenuFile::BuildMenuText(MenuFile::TTableImage(*tree, Model::TMenuOptions{}.CaptionWidth),
                                Model::TMenuDialect::Flash));
  }
  return path;
}

// The menu file library alone: read the file into a document that holds the previous read.
// With a view: the document shown by a bare QTreeView over our model, with nothing of the
// window, which the read resets: the least an Import can cost on screen.
void BM_BareImport(benchmark::State& State) {
  const int items = static_cast<int>(State.range(1));
  const std::string& path = LargeMenuFile(TShape(State.range(0)), items);
  Model::TMenuDocument document;
  std::unique_ptr<Editor::TMenuTreeModel> model;
  std::unique_ptr<QTreeView> view;
  if (State.range(2)) {
    model = std::make_unique<Editor::TMenuTreeModel>(document);
    view = std::make_unique<QTreeView>();
    view->setUniformRowHeights(true);
    view->resize(560, 480);
    view->setModel(model.get());
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) qFatal("view not exposed");
  }
  for (auto _ : State) {
    MenuFile::TParsedMenu parsed = Document::ReadMenuFile(path, document.Options.CaptionWidth);
    Document::TakeParsedMenu(parsed, document);
    if (view) {
      view->expand(model->index(0, 0));
      QCoreApplication::processEvents();
    }
  }
  if (document.Tree.Count() != items + 1) State.SkipWithError("the file did not read back");
}
BENCHMARK(BM_BareImport)
    ->ArgNames({"flat", "items", "view"})
    ->ArgsProduct({{kBushy, kFlat}, {10000, kLargeMenu}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The Import command on a shown window, up to the refreshed view and property editor.
void BM_ImportCommand(benchmark::State& State) {
  const int items = static_cast<int>(State.range(1));
  const std::string& path = LargeMenuFile(TShape(State.range(0)), items);
  auto dialogs = std::make_unique<TSilentDialogs>();
  dialogs->ImportAnswer = QString::fromStdString(path);
  Editor::TOpenDocument document;
  Editor::TMainWindow form(document, std::move(dialogs));
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) qFatal("window not exposed");
  QAction* import = ActionOf(form, Editor::ObjectName::ImportAction);
  for (auto _ : State) {
    import->trigger();
    QCoreApplication::processEvents();
  }
  if (document.Tree().Count() != items + 1) State.SkipWithError("the file did not read back");
}
BENCHMARK(BM_ImportCommand)
    ->ArgNames({"flat", "items"})
    ->ArgsProduct({{kBushy, kFlat}, {10000, kLargeMenu}})
    ->Unit(benchmark::kMillisecond);

// The baseline for a click and a keystroke: the same repaint from bare widgets. A QTreeView
// over a QStandardItemModel of Items rows under one expanded row, and beside it a
// QTableWidget of the property panel's five rows. A click makes another row current and fills
// the grid with its values; a keystroke into the open caption editor writes the text into the
// row, which the tree repaints.
void BM_BareViewAndGrid(benchmark::State& State) {
  const int items = static_cast<int>(State.range(0));
  const bool keystroke = State.range(1) != 0;
  QWidget window;
  window.resize(800, 600);
  auto* view = new QTreeView(&window);
  view->setGeometry(0, 0, 560, 600);
  view->setUniformRowHeights(true);
  auto* grid = new QTableWidget(5, 2, &window);
  grid->setGeometry(560, 0, 240, 600);
  QStandardItemModel standard;
  auto* list = new QStandardItem(QStringLiteral("Main Menu"));
  QList<QStandardItem*> rows;
  for (int i = 0; i < items; ++i) {
    auto* row = new QStandardItem(QStringLiteral("Item"));
    row->setData(QStringLiteral("ITEM_%1").arg(i + 1), Qt::UserRole);
    rows.append(row);
  }
  list->appendRows(rows);
  standard.appendRow(list);
  view->setModel(&standard);
  const QStringList labels = {QStringLiteral("Caption"), QStringLiteral("Style"),
                              QStringLiteral("Define"), QStringLiteral("ID"),
                              QStringLiteral("MenuID")};
  for (int row = 0; row < labels.size(); ++row) {
    grid->setItem(row, 0, new QTableWidgetItem(labels[row]));
    grid->setItem(row, 1, new QTableWidgetItem);
  }
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, grid,
                   [grid, &standard](const QModelIndex& Current) {
                     QStandardItem* item = standard.itemFromIndex(Current);
                     if (!item) return;
                     grid->item(0, 1)->setText(item->text());
                     grid->item(1, 1)->setText(QStringLiteral("MENU_TEXT"));
                     grid->item(2, 1)->setText(item->data(Qt::UserRole).toString());
                     grid->item(3, 1)->setText(QString::number(Current.row() + 1));
                     grid->item(4, 1)->setText(QString::number(Current.row()));
                   });
  const QModelIndex top = standard.index(0, 0);
  view->expand(top);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not exposed");
  QStandardItem* last = list->child(items - 1);
  view->setCurrentIndex(last->index());
  grid->setCurrentCell(0, 1);
  grid->editItem(grid->item(0, 1));
  auto* line = grid->findChild<QLineEdit*>();
  if (!line) qFatal("no caption editor");
  QObject::connect(line, &QLineEdit::textEdited, view,
                   [last](const QString& Text) { last->setText(Text); });
  line->end(false);
  QTest::keyClick(line, 'b');
  Settle();
  bool flip = false;
  for (auto _ : State) {
    if (keystroke) {
      // As the editor's typing benchmark types.
      QTest::keyClick(line, flip ? Qt::Key_B : Qt::Key_Backspace);
      flip = !flip;
    } else {
      view->setCurrentIndex(list->child((flip = !flip) ? items / 2 : items - 1)->index());
    }
    Settle();
  }
}
// Steady typing into the caption of the item far down: turns of Backspace and a letter, as a
// user types and mends, with the copy for crash recovery kept as the editor keeps it
// (recovery:1) and without it (recovery:0). The caption never returns to its value before the
// run, so every key is a change that the history's one step for the cell takes in. The run
// lasts seconds, so the copy is taken again and again while it runs.
void BM_Typing(benchmark::State& State) {
  TWindow window(static_cast<int>(State.range(0)), kFlat);
  QTemporaryDir folder;
  std::unique_ptr<Editor::TRecoveryKeeper> keeper;
  if (State.range(1))
    keeper = std::make_unique<Editor::TRecoveryKeeper>(*window.Doc, folder.path());
  window.Doc->SetCurrentItem(window.Last);
  TypeInto(window, Editor::TPropertyId::Caption, 'a');
  TypeInto(window, Editor::TPropertyId::Caption, 'b');
  // The views of a large menu read it once the user pauses after it came: that read is the
  // menu's arrival, not typing, and is not timed.
  QTest::qWait(Editor::kPauseBeforeRefreshMs * 2);
  Settle();
  QWidget* line = window.Grid->OpenEditor();
  bool letter = false;
  for (auto _ : State) {
    QTest::keyClick(line, letter ? Qt::Key_B : Qt::Key_Backspace);
    letter = !letter;
    Settle();
  }
  if (keeper) {
    keeper->Flush();
    if (!QFileInfo::exists(keeper->CopyPath())) State.SkipWithError("no copy was kept");
  }
  if (window.Doc->History().count() != 1) State.SkipWithError("typing was not one step");
}
BENCHMARK(BM_Typing)
    ->ArgNames({"items", "recovery"})
    ->ArgsProduct({{kSmallMenu, kLargeMenu}, {0, 1}})
    ->MinTime(3.0)
    ->Unit(benchmark::kMicrosecond);

// The copy itself, taken on the main thread once the user pauses: what a pause costs.
void BM_RecoverySnapshot(benchmark::State& State) {
  std::unique_ptr<Model::TMenuTree> tree = MenuWithItems(static_cast<int>(State.range(0)), kFlat);
  size_t bytes = 0;
  for (auto _ : State) {
    bytes = Model::WriteSnapshot(*tree, Model::TMenuOptions{}, "menu.h", 0).size();
  }
  State.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecoverySnapshot)
    ->ArgName("items")
    ->Arg(kSmallMenu)
    ->Arg(kLargeMenu)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BareViewAndGrid)
    ->ArgNames({"items", "keystroke"})
    ->ArgsProduct({{kSmallMenu, kLargeMenu}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The Device Preview after one keystroke typed into the Caption cell of the last of Rows items
// under the root: the edited row's bytes rewritten and the display redrawn. The keystroke,
// with the property editor's own work, is not timed; turns of 'x' and Backspace keep the
// caption from growing.
void BM_PreviewRefresh(benchmark::State& State) {
  TWindow window(static_cast<int>(State.range(0)), kFlat);
  auto* preview =
      window.Form->findChild<Editor::TDevicePreview*>(QLatin1String(Editor::ObjectName::Preview));
  auto* line = qobject_cast<QLineEdit*>(window.Grid->EditValue(Editor::TPropertyId::Caption));
  if (!preview || !line) qFatal("no preview or caption editor");
  line->end(false);
  preview->Refresh();
  const int rebuilds = preview->Rebuilds();
  bool typeLetter = true;
  for (auto _ : State) {
    State.PauseTiming();
    if (typeLetter) {
      QTest::keyClick(line, 'x');
    } else {
      QTest::keyClick(line, Qt::Key_Backspace);
    }
    typeLetter = !typeLetter;
    State.ResumeTiming();
    preview->Refresh();
    preview->Display()->repaint();
  }
  if (preview->Rebuilds() != rebuilds) State.SkipWithError("the preview read the tables again");
  if (!preview->DisplayLines().join(QString()).contains(QStringLiteral("Item"))) {
    State.SkipWithError("the preview does not show the edited item");
  }
}
BENCHMARK(BM_PreviewRefresh)->ArgName("rows")->Arg(10)->Arg(255)->Unit(benchmark::kMicrosecond);

// The document's list of problems read again as a whole, with the status bar shown again, for
// a menu of Rows items: what a burst of edits that can change the tables costs once.
void BM_ExportStatusRecount(benchmark::State& State) {
  TWindow window(static_cast<int>(State.range(0)), kFlat);
  auto* status = window.Form->findChild<Editor::TExportStatus*>(
      QLatin1String(Editor::ObjectName::ExportStatusLabel));
  if (!status) qFatal("no export status");
  Model::TMenuDocument& document = window.Doc->Document();
  for (auto _ : State) {
    document.SetOptions(document.Options);  // the list must be read again
    window.Doc->Problems().Refresh();
  }
  // A menu of more rows than a table numbers is refused; a small one must be ready.
  if (status->Ready() != (State.range(0) <= 255)) State.SkipWithError("the count is wrong");
}
BENCHMARK(BM_ExportStatusRecount)
    ->ArgName("rows")
    ->Arg(10)
    ->Arg(255)
    ->Arg(kLargeMenu)
    ->Unit(benchmark::kMicrosecond);

// The Device Preview reading the tables afresh, as it does once after items are added, removed
// or moved: for a large menu, the work that waits for the user's pause.
void BM_PreviewRebuild(benchmark::State& State) {
  TWindow window(static_cast<int>(State.range(0)), kFlat);
  auto* preview =
      window.Form->findChild<Editor::TDevicePreview*>(QLatin1String(Editor::ObjectName::Preview));
  if (!preview) qFatal("no preview");
  const int rebuilds = preview->Rebuilds();
  Model::TMenuDocument& document = window.Doc->Document();
  for (auto _ : State) {
    document.SetOptions(document.Options);  // tells the preview its tables are stale
    preview->Refresh();
  }
  if (preview->Rebuilds() <= rebuilds) State.SkipWithError("the preview did not read the tables");
}
BENCHMARK(BM_PreviewRebuild)
    ->ArgName("rows")
    ->Arg(255)
    ->Arg(kLargeMenu)
    ->Unit(benchmark::kMicrosecond);

// Start-up as the user meets it: from starting a whole program to its first window on
// screen. Each probe program writes one line (its processor time so far) when its window is
// shown; the clock stops there, and the program's exit is not timed.
void RunProgram(benchmark::State& State, const char* Path, char* const* Environment = environ) {
  double cpuNanoseconds = 0;
  for (auto _ : State) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      State.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>(Path), nullptr};
    const int spawned = posix_spawn(&pid, Path, &actions, nullptr, argv, Environment);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char line[64] = {};
    ssize_t got = 0;
    while (spawned == 0 && got < static_cast<ssize_t>(sizeof line) - 1) {
      const ssize_t n = read(pipeEnds[0], line + got, sizeof line - 1 - static_cast<size_t>(got));
      if (n <= 0) break;
      got += n;
      if (line[got - 1] == '\n') break;
    }

    State.PauseTiming();
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    State.ResumeTiming();
    if (spawned != 0 || got == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      State.SkipWithError("the probe program failed");
      break;
    }
    cpuNanoseconds += std::strtod(line, nullptr);
  }
  // The program's own processor time until shown, which other load does not inflate.
  State.counters["program_cpu_ms"] =
      benchmark::Counter(cpuNanoseconds / 1e6 / static_cast<double>(State.iterations()));
}

void BM_StartupEditor(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_EDITOR); }
BENCHMARK(BM_StartupEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The editor's start-up with a list of recent files of 8 entries and of 100,000 (settings in a
// folder of the benchmark's own): only the list's first bytes are read, so the two cost the
// same.
void BM_StartupEditorRecentFiles(benchmark::State& State) {
  QTemporaryDir config;
  const auto entries = static_cast<int>(State.range(0));
  QByteArray list;
  for (int i = 0; i < entries; ++i) {
    list += QStringLiteral("/home/someone/projects/menus/firmware-%1/menu.h\n").arg(i).toUtf8();
  }
  QFile file(config.filePath(QStringLiteral("Quintrel/recent-files")));
  if (!config.isValid() || !QDir().mkpath(config.filePath(QStringLiteral("Quintrel"))) ||
      !file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
    State.SkipWithError("cannot write the list of recent files");
    return;
  }
  // This process's environment with the settings in the folder above.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    if (std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0) variables.emplace_back(*variable);
  }
  variables.push_back("XDG_CONFIG_HOME=" + config.path().toStdString());
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  RunProgram(State, STARTUP_PROBE_EDITOR, environment.data());
}
BENCHMARK(BM_StartupEditorRecentFiles)
    ->ArgName("entries")
    ->Arg(8)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The reference: a minimal Qt Widgets program showing an empty main window.
void BM_StartupEmptyMainWindow(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_EMPTY); }
BENCHMARK(BM_StartupEmptyMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A main window with one line of text: the font system's set-up, which the empty window
// never needs, is part of any window that shows text.
void BM_StartupOneLineOfText(benchmark::State& State) { RunProgram(State, STARTUP_PROBE_TEXT); }
BENCHMARK(BM_StartupOneLineOfText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The editor's toolbar, tree view, grid and status bar as plain Qt widgets, with none of the
// editor's code: what those widgets cost by themselves.
void BM_StartupSameWidgetsPlainQt(benchmark::State& State) {
  RunProgram(State, STARTUP_PROBE_WIDGETS);
}
BENCHMARK(BM_StartupSameWidgetsPlainQt)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterInteractions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
