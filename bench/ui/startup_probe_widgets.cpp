// The editor's window built from the same Qt widgets with none of the editor's code: the File,
// Edit, View and Help menus with their actions and keys, a toolbar of drawn icons, the tree
// (two columns) over a hidden find bar and reload bar beside the property grid, the Device
// Preview dock (a drawn display in a scroll area, its rows list, four keys and a note), the
// Problems dock and the status bar. Shows how much of the editor's start-up the widgets
// themselves take.

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "startup_probe_signal.h"

namespace {

// An icon drawn at the toolbar's size, as the editor draws its own.
QIcon DrawnIcon(int Seed) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(45, 62, 80), 2));
  painter.setBrush(QColor(36, 130, 200));
  painter.drawRoundedRect(4 + Seed % 3, 4, 16, 16 - Seed % 4, 3, 3);
  return QIcon(pixmap);
}

// A character display drawn dot by dot, as the preview draws it.
class TDisplay : public QWidget {
 public:
  TDisplay() { setFixedSize(16 * 6 * 3 + 8, 2 * 8 * 3 + 8); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 90, 200));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 240, 255));
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 16; ++column) {
        for (int dot = 0; dot < 35; dot += 3) {
          painter.drawRect(4 + column * 18 + (dot % 5) * 3, 4 + row * 24 + (dot / 5) * 3, 2, 2);
        }
      }
    }
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;

  const char* fileActions[] = {"New",   "Import\u2026", nullptr, "Export", "Export As\u2026",
                               nullptr, "Exit"};
  const char* editActions[] = {
      "Undo",      "Redo",   nullptr,     "Cut",    "Copy",         "Paste",     "Duplicate",
      nullptr,     "Add",    "Add Child", "Delete", "Edit Caption", nullptr,     "Move Up",
      "Move Down", "Indent", "Outdent",   nullptr,  "Find\u2026",   "Find Next", "Find Previous"};
  QList<QAction*> actions;
  const auto fill = [&window, &actions](QMenu* Menu, const auto& Names) {
    for (const char* name : Names) {
      if (!name) {
        Menu->addSeparator();
        continue;
      }
      QAction* action =
          Menu->addAction(DrawnIcon(static_cast<int>(actions.size())), QString::fromUtf8(name));
      action->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_A + static_cast<int>(actions.size()))));
      action->setToolTip(action->text() + QStringLiteral(" (Ctrl+X)"));
      QObject::connect(action, &QAction::triggered, &window, [] {});
      actions.append(action);
    }
  };
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  fill(file, fileActions);
  file->insertMenu(actions.at(2), new QMenu(QStringLiteral("Recent Files"), file));
  fill(window.menuBar()->addMenu(QStringLiteral("&Edit")), editActions);

  QToolBar* toolbar = window.addToolBar(QStringLiteral("Commands"));
  toolbar->setMovable(false);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (int i : {1, 2, -1, 5, 6, -1, 11, 12, 13, -1, 15, 16, 17, 18}) {
    if (i < 0) {
      toolbar->addSeparator();
    } else {
      toolbar->addAction(actions.at(i));
    }
  }

  // The tree with the find bar under it and the reload bar over it, both hidden.
  auto* splitter = new QSplitter;
  auto* treePane = new QWidget;
  auto* treeLayout = new QVBoxLayout(treePane);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  auto* reloadBar = new QWidget;
  auto* reloadLayout = new QHBoxLayout(reloadBar);
  reloadLayout->addWidget(new QLabel);
  reloadLayout->addWidget(new QPushButton(QStringLiteral("&Import Again")));
  reloadLayout->addWidget(new QPushButton(QStringLiteral("Dismiss")));
  reloadBar->hide();
  treeLayout->addWidget(reloadBar);
  auto* tree = new QTreeView;
  auto* model = new QStandardItemModel(0, 2, tree);
  model->appendRow({new QStandardItem(QStringLiteral("Main Menu")), new QStandardItem});
  tree->setModel(model);
  tree->setHeaderHidden(true);
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree->setUniformRowHeights(true);
  treeLayout->addWidget(tree);
  auto* findBar = new QWidget;
  auto* findLayout = new QHBoxLayout(findBar);
  findLayout->addWidget(new QLineEdit);
  findLayout->addWidget(new QLabel);
  findBar->hide();
  treeLayout->addWidget(findBar);
  splitter->addWidget(treePane);

  // The root's rows: the caption width, the character set and the display.
  auto* grid = new QTableWidget(3, 2);
  grid->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  const char* rows[][2] = {
      {"MaxCaptionLength", "16"}, {"Character set", "Latin-1"}, {"Display", ""}};
  for (int row = 0; row < 3; ++row) {
    grid->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(rows[row][0])));
    grid->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(rows[row][1])));
  }
  splitter->addWidget(grid);
  window.setCentralWidget(splitter);

  // The Device Preview.
  auto* preview = new QWidget;
  auto* previewLayout = new QVBoxLayout(preview);
  auto* displayArea = new QScrollArea;
  displayArea->setWidget(new TDisplay);
  displayArea->setAlignment(Qt::AlignCenter);
  previewLayout->addWidget(displayArea);
  auto* keys = new QHBoxLayout;
  for (const char* key : {"Up", "Down", "Enter", "Back"}) {
    auto* button = new QToolButton;
    button->setText(QString::fromLatin1(key));
    keys->addWidget(button);
  }
  previewLayout->addLayout(keys);
  auto* rowsBox = new QComboBox;
  rowsBox->addItems({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
  previewLayout->addWidget(rowsBox);
  previewLayout->addWidget(new QLabel(QStringLiteral("Enter runs ExecuteMenu(n).")));
  auto* previewDock = new QDockWidget(QStringLiteral("Device Preview"), &window);
  previewDock->setWidget(preview);
  window.addDockWidget(Qt::RightDockWidgetArea, previewDock);

  // The Problems panel.
  auto* problems = new QTreeWidget;
  problems->setHeaderLabels({QStringLiteral("Problem"), QStringLiteral("Item")});
  auto* problemsDock = new QDockWidget(QStringLiteral("Problems"), &window);
  problemsDock->setWidget(problems);
  window.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
  window.addDockWidget(Qt::BottomDockWidgetArea, problemsDock);

  QMenu* view = window.menuBar()->addMenu(QStringLiteral("&View"));
  view->addAction(previewDock->toggleViewAction());
  view->addAction(problemsDock->toggleViewAction());
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&Keyboard Shortcuts"));
  help->addAction(QStringLiteral("&About"));

  window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Ready to export")));
  window.resize(1040, 480);
  return ReportFirstShown(window);
}
