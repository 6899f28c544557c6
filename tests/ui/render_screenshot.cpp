// Renders the editor window with a small menu into a PNG file, for the README.
// Usage (on a display, e.g. under xvfb-run): render_screenshot OUTPUT.png

#include <QApplication>
#include <QTest>
#include <QTreeView>
#include <cstdio>

#include "model/menu_styles.h"
#include "ui/main_form.h"
#include "ui/value_list_editor.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  Editor::TForm1 form;

  // A small device menu: File with Open and Exit, a check item, a radio menu.
  Model::TMenuTree& tree = form.Document().Tree;
  Model::TMenuTreeNode* root = tree.Root();
  const auto add = [&tree](Model::TMenuTreeNode* Parent, const char* Caption, int32_t Style,
                           const char* Define) {
    Model::TMenuTreeNode* node = tree.AddChild(Parent, Caption);
    tree.SetStyle(node, Style);
    tree.SetDefine(node, Define);
    return node;
  };
  Model::TMenuTreeNode* file = add(root, "File", Model::MENU_SUMITEM, "file");
  add(file, "Open", Model::MENU_TEXT, "");
  add(file, "Exit", Model::MENU_TEXT, "exit");
  add(root, "Sound", Model::MENU_CHECK, "sound");
  Model::TMenuTreeNode* mode = add(root, "Mode", Model::MENU_RADIOMENU, "mode");
  add(mode, "Fast", Model::MENU_RADIO, "");
  add(mode, "Slow", Model::MENU_RADIO, "");
  form.findChild<QTreeView*>(QStringLiteral("tv1"))->expandAll();
  form.SelectNode(file);

  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  // Show the Style cell being edited, with its drop-down button.
  if (auto* grid = form.findChild<Editor::TValueListEditor*>(QStringLiteral("vet1"))) {
    grid->EditValue(QStringLiteral("Style"));
  }
  QTest::qWait(200);
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
