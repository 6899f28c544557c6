// The Problems panel and the tree's marks: one list, that of Export, with the device's table
// faults and the captions Export cuts; a double-click selects the item a problem names.

#include <QDockWidget>
#include <QStatusBar>

#include "model/menu_styles.h"
#include "tests/ui/window_test_support.h"
#include "ui/widgets/export_status.h"
#include "ui/widgets/problems_panel.h"

using namespace TestSupport;
using Model::TMenuTreeNode;

namespace {

// Two radio menus with items and, between them, an empty one: the bytes cannot say which pair
// each radio menu opens, so firmware cannot find their items.
struct TRadioMenusWindow : TWindow {
  TMenuTreeNode *First, *Empty, *Last;
  TRadioMenusWindow() {
    // A display the width of 16 fits: the list holds the radio menus' problems alone.
    Doc->Document().Options.Display = {20, 4};
    Model::TMenuTree& t = MenuTree();
    const auto add = [&t](TMenuTreeNode* Parent, const char* Caption, int32_t Style) {
      TMenuTreeNode* node = t.AddChild(Parent, Caption);
      t.SetStyle(node, Style);
      return node;
    };
    First = add(Root(), "Speed", Model::MENU_RADIOMENU);
    add(First, "Fast", Model::MENU_RADIO);
    add(First, "Slow", Model::MENU_RADIO);
    Empty = add(Root(), "Volume", Model::MENU_RADIOMENU);
    Last = add(Root(), "Light", Model::MENU_RADIOMENU);
    add(Last, "On", Model::MENU_RADIO);
    add(Last, "Off", Model::MENU_RADIO);
    Settle();
  }
  void Settle() const { QCoreApplication::processEvents(); }
  Editor::TProblemsPanel* Panel() const {
    return Form->findChild<Editor::TProblemsPanel*>(
        QLatin1String(Editor::ObjectName::ProblemsPanel));
  }
  Editor::TExportStatus* Status() const {
    return Form->findChild<Editor::TExportStatus*>(
        QLatin1String(Editor::ObjectName::ExportStatusLabel));
  }
  // The panel's lines as "item: problem".
  QStringList Lines() const {
    QStringList lines;
    for (int i = 0; i < Panel()->topLevelItemCount(); ++i) {
      lines.append(Panel()->topLevelItem(i)->text(0) + ": " + Panel()->topLevelItem(i)->text(1));
    }
    return lines;
  }
  // The tree's mark on Node: "error", "warning" or "".
  QString MarkOf(const TMenuTreeNode* Node) const {
    const Document::TSeverity* worst = Doc->Problems().WorstOf(Node);
    const bool icon = !Model()->IndexOf(Node).data(Qt::DecorationRole).isNull();
    if (!worst) return icon ? QStringLiteral("icon without a problem") : QString();
    if (!icon) return QStringLiteral("no icon");
    return *worst == Document::TSeverity::Error ? QStringLiteral("error")
                                                : QStringLiteral("warning");
  }
  QString TipOf(const TMenuTreeNode* Node) const {
    return Model()->IndexOf(Node).data(Qt::ToolTipRole).toString();
  }
};

}  // namespace

class ProblemsPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void IsADockOfTheViewMenu() {
    TRadioMenusWindow w;
    auto* dock = w.Form->findChild<QDockWidget*>(QLatin1String(Editor::ObjectName::ProblemsDock));
    QVERIFY(dock && dock->isVisible());
    QCOMPARE(dock->windowTitle(), QStringLiteral("Problems"));
    QVERIFY(w.Panel());
  }

  // The table fault that Export once let through is an error everywhere: the panel lists it
  // against the item, the tree marks it, the status bar counts it and Export is off.
  void TableFaultIsListedMarkedAndRefused() {
    TRadioMenusWindow w;
    QVERIFY(!w.Lines().isEmpty());
    QVERIFY(!w.Status()->Ready());
    QVERIFY(!w.Action(Editor::ObjectName::ExportAction)->isEnabled());
    QCOMPARE(w.Status()->ProblemCount(), static_cast<int>(w.Doc->Problems().List().size()));
    bool named = false;
    for (int i = 0; i < w.Panel()->topLevelItemCount(); ++i) {
      named = named || w.Panel()->NodeOfLine(i) == w.Empty;
    }
    QVERIFY2(named, qPrintable(w.Lines().join('\n')));
    QCOMPARE(w.MarkOf(w.Empty), QStringLiteral("error"));

    // An item in the empty radio menu mends it: the list, the marks and Export follow.
    w.MenuTree().SetStyle(w.MenuTree().AddChild(w.Empty, "Loud"), Model::MENU_RADIO);
    w.Settle();
    QCOMPARE(w.Lines(), QStringList());
    QCOMPARE(w.MarkOf(w.Empty), QString());
    QVERIFY(w.Status()->Ready());
    QVERIFY(w.Action(Editor::ObjectName::ExportAction)->isEnabled());
  }

  // A caption Export cuts is a warning: listed and marked, but Export stays on.
  void CutCaptionIsAWarning() {
    TRadioMenusWindow w;
    w.MenuTree().SetStyle(w.MenuTree().AddChild(w.Empty, "Loud"), Model::MENU_RADIO);
    w.Settle();
    w.Doc->SetCurrentItem(w.Last);
    w.Retype(Editor::TPropertyId::Caption, QStringLiteral("Light of the display"));
    w.Settle();
    QCOMPARE(w.Lines().size(), 1);
    QVERIFY2(w.Lines().first().startsWith("\"Light of the display\" (MenuID 3): "),
             qPrintable(w.Lines().first()));
    QCOMPARE(w.MarkOf(w.Last), QStringLiteral("warning"));
    QVERIFY(w.Status()->Ready());
    // Typed short again, the warning goes.
    w.Retype(Editor::TPropertyId::Caption, QStringLiteral("Light"));
    w.Settle();
    QCOMPARE(w.Lines(), QStringList());
    QCOMPARE(w.MarkOf(w.Last), QString());
  }

  // A double-click (or Return) on a problem selects its item in the tree.
  void ActivatingAProblemSelectsItsItem() {
    TRadioMenusWindow w;
    w.Doc->SetCurrentItem(w.Root());
    int line = -1;
    for (int i = 0; i < w.Panel()->topLevelItemCount(); ++i) {
      if (w.Panel()->NodeOfLine(i) == w.Empty) line = i;
    }
    QVERIFY(line >= 0);
    emit w.Panel()->itemActivated(w.Panel()->topLevelItem(line), 0);
    QCOMPARE(w.Doc->CurrentItem(), w.Empty);
    QCOMPARE(w.Model()->NodeOf(w.Tree()->currentIndex()), w.Empty);
  }

  // Deleting a marked item leaves neither the panel nor the tree holding it.
  void DeletedItemLeavesTheListAtOnce() {
    TRadioMenusWindow w;
    w.Doc->SetCurrentItem(w.Empty);
    w.Run(Editor::ObjectName::DeleteAction);
    // Before the recount: nothing names the deleted item.
    for (const Document::TProblem& problem : w.Doc->Problems().List())
      QVERIFY(problem.Node != w.Empty);
    for (int i = 0; i < w.Panel()->topLevelItemCount(); ++i)
      QVERIFY(w.Panel()->NodeOfLine(i) != w.Empty);
    QCOMPARE(w.Doc->Problems().WorstOf(w.Empty), nullptr);
    w.Settle();
    QCOMPARE(w.Lines(), QStringList());
    w.History().undo();
    w.Settle();
    QVERIFY(!w.Lines().isEmpty());
  }

  // Every problem at once: a define two items write does not hide the empty radio menu's
  // fault, and the status bar counts both.
  void ProblemsOfEveryKindAreListedTogether() {
    TRadioMenusWindow w;
    Model::TMenuTree& tree = w.MenuTree();
    tree.SetDefine(w.First, "same");
    tree.SetDefine(w.Last, "same");
    w.Settle();
    const QString lines = w.Lines().join('\n');
    QVERIFY2(lines.contains(QStringLiteral("\"Speed\" (MenuID 1): its define writes the name "
                                           "MN_SAME")),
             qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("\"Volume\" (MenuID 2): the device tables: this "
                                           "radio menu has no items")),
             qPrintable(lines));
    QCOMPARE(w.MarkOf(w.Empty), QStringLiteral("error"));
    QCOMPARE(w.MarkOf(w.First), QStringLiteral("error"));
    QCOMPARE(w.Status()->ProblemCount(), static_cast<int>(w.Doc->Problems().ErrorCount()));
    QVERIFY(w.Status()->ProblemCount() >= 4);
  }

  // Typed key by key, a caption longer than the width is quoted as it is after each key, in
  // the panel, the tree's tooltip and the property editor's mark alike.
  void ACutCaptionIsTrueAfterEveryKeystroke() {
    TRadioMenusWindow w;
    w.MenuTree().SetStyle(w.MenuTree().AddChild(w.Empty, "Loud"), Model::MENU_RADIO);
    Model::TMenuOptions options = w.Doc->Document().Options;
    options.CaptionWidth = 14;
    w.Doc->Document().SetOptions(options);
    w.MenuTree().SetCaption(w.Last, "Backlight");
    w.Settle();
    w.Doc->SetCurrentItem(w.Last);
    QLineEdit* line = w.EditLine(Editor::TPropertyId::Caption);
    QVERIFY(line);
    line->end(false);
    const QString typed = QStringLiteral(" of the screen");
    for (int i = 0; i < typed.size(); ++i) {
      QTest::keyClick(line, typed[i].toLatin1());
      w.Settle();
      const int length = 9 + i + 1;
      if (length <= 14) {
        QCOMPARE(w.Lines(), QStringList());
        QCOMPARE(w.MarkOf(w.Last), QString());
        continue;
      }
      const QString said = QStringLiteral(
                               "its caption is %1 characters, but the caption width "
                               "is 14: Export cuts it to \"Backlight of t\".")
                               .arg(length);
      QCOMPARE(w.Lines().size(), 1);
      QCOMPARE(
          w.Lines().first(),
          QStringLiteral("\"%1\" (MenuID 3): ").arg(QString::fromStdString(w.Last->Caption())) +
              said);
      QCOMPARE(w.TipOf(w.Last), said);
      QCOMPARE(w.MarkOf(w.Last), QStringLiteral("warning"));
    }
  }

  // The menu's own problems name the menu once, in the item column.
  void TheMenuIsNamedOnce() {
    TRadioMenusWindow w;
    w.MenuTree().SetStyle(w.MenuTree().AddChild(w.Empty, "Loud"), Model::MENU_RADIO);
    Model::TMenuOptions options = w.Doc->Document().Options;
    options.CaptionWidth = 0;
    w.Doc->Document().SetOptions(options);
    w.Settle();
    QCOMPARE(w.Lines(), QStringList({QStringLiteral(
                            "The menu: its caption width is 0, so no caption can be shown: the "
                            "width must be 1 or more.")}));
    QVERIFY(!w.Status()->Ready());
    QVERIFY(!w.Action(Editor::ObjectName::ExportAction)->isEnabled());
  }

  // "1 row", "2 rows".
  void TheStatusBarCountsRowsInTheirNumber() {
    TWindow w;
    Model::TMenuTree& tree = w.MenuTree();
    TMenuTreeNode* only = tree.AddChild(w.Root(), "Only");
    tree.SetStyle(only, Model::MENU_TEXT);
    QCoreApplication::processEvents();
    auto* status = w.Form->findChild<Editor::TExportStatus*>(
        QLatin1String(Editor::ObjectName::ExportStatusLabel));
    QVERIFY2(status->text().startsWith(QStringLiteral("1 row \u00b7 ")),
             qPrintable(status->text()));
    tree.SetStyle(tree.AddChild(w.Root(), "Next"), Model::MENU_TEXT);
    QCoreApplication::processEvents();
    QVERIFY2(status->text().startsWith(QStringLiteral("2 rows \u00b7 ")),
             qPrintable(status->text()));
  }
};

QTEST_MAIN(ProblemsPanelTest)
#include "problems_panel_test.moc"
