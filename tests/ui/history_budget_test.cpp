// The history's memory bound: the steps that keep whole documents or subtrees count by what
// they keep, the oldest go once the budget the settings give is passed, every step still kept
// undoes and redoes, and the title's mark of unexported changes stays right, also once the
// step that matched the file has gone.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/document/edit_history.h"
#include "window_test_support.h"

using TestSupport::TWindow;
using TestSupport::WriteFile;

namespace {

constexpr size_t kMegabyte = size_t{1} << 20;

// The budget the next window reads at its start; an invalid Megabytes removes it.
void SetBudgetSetting(const QVariant& Megabytes) {
  TestSupport::UseScratchSettings();
  QSettings settings(QStringLiteral("Quintrel"), QStringLiteral("Quintrel"));
  const QString key = QLatin1String(Editor::TDocumentEdits::kBudgetSetting);
  if (Megabytes.isValid()) {
    settings.setValue(key, Megabytes);
  } else {
    settings.remove(key);
  }
}

QByteArray Row(int Parent, const QByteArray& Caption) {
  return "/*MENU  ST:2, PD:" + QByteArray::number(Parent) + ", ID:01*/ \"" + Caption +
         "\", MENU_TEXT,\r\n";
}

// Submenus submenus below the root, each with Items items, captioned after Tag.
QByteArray MenuText(const QByteArray& Tag, int Submenus, int Items) {
  QByteArray text;
  for (int s = 0; s < Submenus; ++s) {
    const int submenu = 1 + s * (Items + 1);
    text += Row(0, Tag + " " + QByteArray::number(s + 1));
    for (int i = 0; i < Items; ++i) text += Row(submenu, Tag + " item");
  }
  return text;
}

}  // namespace

class HistoryBudgetTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void TheBudgetComesFromTheSettings_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<qulonglong>("budget");
    const qulonglong standard = Editor::TEditHistory::kDefaultBudget;
    QTest::newRow("none") << QVariant() << standard;
    QTest::newRow("4") << QVariant(4) << qulonglong{4 * kMegabyte};
    QTest::newRow("2048") << QVariant(QStringLiteral("2048")) << qulonglong{2048 * kMegabyte};
    QTest::newRow("0") << QVariant(0) << standard;
    QTest::newRow("negative") << QVariant(-5) << standard;
    QTest::newRow("no number") << QVariant(QStringLiteral("much")) << standard;
  }

  void TheBudgetComesFromTheSettings() {
    QFETCH(QVariant, setting);
    QFETCH(qulonglong, budget);
    SetBudgetSetting(setting);
    TWindow w;
    QCOMPARE(qulonglong{w.History().Budget()}, budget);
  }

  // Each Import keeps the document it replaced, some 1.5 MB here: four megabytes hold two.
  void ImportsPastTheBudgetDropTheOldestAndTheRestUndo() {
    constexpr int kImports = 8;
    SetBudgetSetting(4);
    TWindow w;
    QStringList files;
    for (int i = 1; i <= kImports; ++i) {
      files << dir_.filePath(QStringLiteral("menu%1.h").arg(i));
      QVERIFY(WriteFile(files.last(), MenuText("m" + QByteArray::number(i), 1, 10000)));
      w.Log->ImportAnswer = files.last();
      w.Run(Editor::ObjectName::ImportAction);
      QVERIFY(w.History().KeptBytes() <= 4 * kMegabyte);
      QVERIFY(!w.Form->isWindowModified());
    }
    QCOMPARE(w.Log->Errors, QStringList());
    const int kept = w.History().count();
    QVERIFY2(kept >= 2 && kept < kImports, qPrintable(QString::number(kept)));
    QCOMPARE(TestSupport::MenuText(w.Action(Editor::ObjectName::UndoAction)),
             QStringLiteral("Undo Import \"menu8.h\""));

    // Every step kept goes back to the file imported before it, which it matches.
    for (int i = kImports - 1; i >= kImports - kept; --i) {
      QVERIFY(w.Action(Editor::ObjectName::UndoAction)->isEnabled());
      w.Run(Editor::ObjectName::UndoAction);
      QCOMPARE(TestSupport::CaptionOf(w.Root()->FirstChild()), QStringLiteral("m%1 1").arg(i));
      QCOMPARE(w.Doc->FileName(), files.at(i - 1));
      QVERIFY(!w.Form->isWindowModified());
    }
    QVERIFY(!w.Action(Editor::ObjectName::UndoAction)->isEnabled());
    for (int step = 0; step < kept; ++step) w.Run(Editor::ObjectName::RedoAction);
    QCOMPARE(TestSupport::CaptionOf(w.Root()->FirstChild()), QStringLiteral("m8 1"));
    QVERIFY(!w.Form->isWindowModified());
  }

  // Each Delete keeps its submenu of some 1.2 MB: two megabytes hold one.
  void TheFileMarkGoesWithTheStepThatMatchedTheFile() {
    SetBudgetSetting(2);
    TWindow w;
    const QString file = dir_.filePath(QStringLiteral("submenus.h"));
    QVERIFY(WriteFile(file, MenuText("s", 4, 8000)));
    w.Log->ImportAnswer = file;
    w.Run(Editor::ObjectName::ImportAction);
    QVERIFY(!w.Form->isWindowModified());
    for (int deleted = 1; deleted <= 2; ++deleted) {
      w.Doc->SetCurrentItem(w.Root()->FirstChild());
      w.Run(Editor::ObjectName::DeleteAction);
      QVERIFY(w.Form->isWindowModified());
    }
    // The Import and the first Delete went, and with them the way back to the file.
    QCOMPARE(w.History().count(), 1);
    QCOMPARE(w.History().cleanIndex(), -1);
    QCOMPARE(TestSupport::MenuText(w.Action(Editor::ObjectName::UndoAction)),
             QStringLiteral("Undo Delete \"s 2\""));
    w.Run(Editor::ObjectName::UndoAction);
    QCOMPARE(TestSupport::CaptionOf(w.Root()->FirstChild()), QStringLiteral("s 2"));
    QCOMPARE(w.Root()->ChildCount(), 3);
    QVERIFY(w.Form->isWindowModified());
    QVERIFY(!w.Action(Editor::ObjectName::UndoAction)->isEnabled());
    w.Run(Editor::ObjectName::RedoAction);
    QVERIFY(w.Form->isWindowModified());
    QCOMPARE(w.Root()->ChildCount(), 2);
  }
};

QTEST_MAIN(HistoryBudgetTest)
#include "history_budget_test.moc"
