// Renders the editor window with a small menu into a PNG file, for the README.
// Usage (on a display, e.g. under xvfb-run): render_screenshot OUTPUT.png [preview]
// With "preview", the Device Preview has the keyboard and shows the radio menu's items with
// one picked; otherwise the menu has a caption Export cuts and a define two items write, the
// Problems panel lists them, and the Help menu is open.

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <cstdio>

#include "model/menu_styles.h"
#include "ui/document/open_document.h"
#include "ui/main_window.h"
#include "ui/widgets/device_preview.h"
#include "ui/widgets/lcd_view.h"
#include "ui/widgets/object_names.h"
#include "ui/properties/property_panel.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool preview = argc == 3 && QString::fromLocal8Bit(argv[2]) == QLatin1String("preview");
  if (argc != 2 && !preview) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [preview]\n", argv[0]);
    return 2;
  }
  QApplication::setApplicationName(QStringLiteral("Quintrel"));
  Editor::TOpenDocument document;
  Editor::TMainWindow form(document);

  // A small device menu: File with Open and Exit, a check item, a radio menu.
  Model::TMenuTree& tree = document.Tree();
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
  if (!preview) {
    // What the Problems panel is for: a caption too long for the width, a define taken twice.
    add(mode, "Slow and very quiet", Model::MENU_RADIO, "");
    add(root, "Exit", Model::MENU_TEXT, "exit");
  }
  form.findChild<QTreeView*>(QLatin1String(Editor::ObjectName::MenuTree))->expandAll();
  document.SetCurrentItem(file);

  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  if (preview) {
    // Down to the radio menu, into it, pick Fast, then down to Slow: the tree follows.
    auto* panel =
        form.findChild<Editor::TDevicePreview*>(QLatin1String(Editor::ObjectName::Preview));
    if (!panel) return 1;
    panel->Display()->setFocus();
    for (const Qt::Key key :
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Return, Qt::Key_Down}) {
      QTest::keyClick(panel->Display(), key);
    }
  } else {
    // The Help menu open over the window: a grab of the screen, which holds the menu too.
    for (QAction* menu : form.menuBar()->actions()) {
      if (menu->text() == QStringLiteral("&Help")) form.menuBar()->setActiveAction(menu);
    }
    QTest::qWait(300);
    const QRect frame = form.frameGeometry();
    return QGuiApplication::primaryScreen()
                   ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                   .save(QString::fromLocal8Bit(argv[1]))
               ? 0
               : 1;
  }
  QTest::qWait(200);
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
