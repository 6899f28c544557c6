// The Problems panel and the tree's marks: one list, that of Export, with the device's table
// faults and the captions Export cuts; a double-click selects the item a problem names.

#include <QDockWidget>
#include <QStatusBar>

#include "model/menu_styles.h"
#include "tests/ui/window_test_support.h"
#include "ui/export_status.h"
#include "ui/problems_panel.h"

using namespace TestSupport;
using Model::TMenuTreeNode;

namespace {

// Two radio menus with items and, between them, an empty one: the bytes cannot say which pair
// each radio menu opens, so firmware cannot find their items.
struct TRadioMenusWindow : TWindow {
  TMenuTreeNode *First, *Empty, *Last;
  TRadioMenusWindow() {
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
    return Form->findChild<Editor::TProblemsPanel*>(QStringLiteral("problemsPanel"));
  }
  Editor::TExportStatus* Status() const {
    return Form->findChild<Editor::TExportStatus*>(QStringLiteral("lblExportStatus"));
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
    const auto& marks = Model()->Marks();
    const auto mark = marks.find(Node);
    if (mark == marks.end()) return QString();
    if (Model()->IndexOf(Node).data(Qt::DecorationRole).isNull()) return QStringLiteral("no icon");
    return mark->second.Error ? QStringLiteral("error") : QStringLiteral("warning");
  }
};

}  // namespace

class ProblemsPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void IsADockOfTheViewMenu() {
    TRadioMenusWindow w;
    auto* dock = w.Form->findChild<QDockWidget*>(QStringLiteral("dckProblems"));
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
    QVERIFY(!w.Action("actExport")->isEnabled());
    QCOMPARE(w.Status()->ProblemCount(), static_cast<int>(w.Status()->Problems().size()));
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
    QVERIFY(w.Action("actExport")->isEnabled());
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
    QVERIFY2(w.Lines().first().startsWith("\"Light of the display\": "),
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
    w.Run("actDelete");
    // Before the recount: nothing names the deleted item.
    for (const Problems::TProblem& problem : w.Status()->Problems())
      QVERIFY(problem.Node != w.Empty);
    for (int i = 0; i < w.Panel()->topLevelItemCount(); ++i)
      QVERIFY(w.Panel()->NodeOfLine(i) != w.Empty);
    QVERIFY(w.Model()->Marks().count(w.Empty) == 0);
    w.Settle();
    QCOMPARE(w.Lines(), QStringList());
    w.History().undo();
    w.Settle();
    QVERIFY(!w.Lines().isEmpty());
  }
};

QTEST_MAIN(ProblemsPanelTest)
#include "problems_panel_test.moc"
