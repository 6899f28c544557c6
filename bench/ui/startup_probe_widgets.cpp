// The editor's layout built from the same Qt widgets with none of the editor's code: a text
// toolbar of six buttons, a tree view beside a two-column grid, a status bar. Shows how much
// of the editor's start-up the widgets themselves take.

#include <QApplication>
#include <QMainWindow>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeView>

#include "startup_probe_signal.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  QToolBar* toolbar = window.addToolBar(QStringLiteral("Commands"));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (const char* caption : {"Import", "Export", "Add", "Add Child", "Delete", "Exit"}) {
    toolbar->addAction(QString::fromLatin1(caption));
  }
  auto* splitter = new QSplitter;
  auto* tree = new QTreeView;
  auto* model = new QStandardItemModel(tree);
  model->appendRow(new QStandardItem(QStringLiteral("Main Menu")));
  tree->setModel(model);
  tree->setHeaderHidden(true);
  auto* grid = new QTableWidget(1, 2);
  grid->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("MaxCaptionLength")));
  grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("16")));
  splitter->addWidget(tree);
  splitter->addWidget(grid);
  window.setCentralWidget(splitter);
  window.statusBar();
  window.resize(516, 391);
  return ReportFirstShown(window);
}
