// The Device Preview panel and the status bar's export figures in the real window: they follow
// every edit, the selection and the preview's own keys, and Export is offered only for a menu
// it would write.

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "menusim/device_key.h"
#include "model/menu_styles.h"
#include "tests/ui/window_test_support.h"
#include "ui/document/refresh_delay.h"
#include "ui/widgets/device_preview.h"
#include "ui/widgets/export_status.h"
#include "ui/widgets/lcd_view.h"

using namespace TestSupport;

namespace {

// A window holding the worked example: File (Open, Exit), Sound (check), Mode (radio menu of
// Fast and Slow); caption width 8.
struct TPreviewWindow : TWindow {
  TPreviewWindow() {
    Model::TMenuTree& tree = MenuTree();
    const auto add = [&tree](Model::TMenuTreeNode* Parent, const char* Caption, int32_t Style) {
      Model::TMenuTreeNode* node = tree.AddChild(Parent, Caption);
      tree.SetStyle(node, Style);
      return node;
    };
    File = add(Root(), "File", Model::MENU_SUMITEM);
    Open = add(File, "Open", Model::MENU_TEXT);
    Exit = add(File, "Exit", Model::MENU_TEXT);
    Sound = add(Root(), "Sound", Model::MENU_CHECK);
    Mode = add(Root(), "Mode", Model::MENU_RADIOMENU);
    Fast = add(Mode, "Fast", Model::MENU_RADIO);
    Slow = add(Mode, "Slow", Model::MENU_RADIO);
    Model::TMenuOptions options = Doc->Document().Options;
    options.CaptionWidth = 8;
    Doc->Document().SetOptions(options);
    Tree()->expandAll();
    QCoreApplication::processEvents();
  }

  Editor::TDevicePreview* Preview() const {
    return Form->findChild<Editor::TDevicePreview*>(QLatin1String(Editor::ObjectName::Preview));
  }
  Editor::TExportStatus* Status() const {
    return Form->findChild<Editor::TExportStatus*>(
        QLatin1String(Editor::ObjectName::ExportStatusLabel));
  }
  QStringList Lines() const { return Preview()->DisplayLines(); }
  void Key(Qt::Key Key) const { QTest::keyClick(Preview()->Display(), Key); }

  Model::TMenuTreeNode *File, *Open, *Exit, *Sound, *Mode, *Fast, *Slow;
};

const QString kBlank(10, QLatin1Char(' '));

}  // namespace

class DevicePreviewTest : public QObject {
  Q_OBJECT
 private slots:
  void PanelIsADockBesideTheTree() {
    TPreviewWindow w;
    auto* dock = w.Form->findChild<QDockWidget*>(QLatin1String(Editor::ObjectName::PreviewDock));
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Device Preview"));
    QCOMPARE(w.Form->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QVERIFY(dock->isVisible());
  }

  void ShowsTheMainMenuOfTheDocument() {
    TPreviewWindow w;
    QCOMPARE(w.Lines(), QStringList({">File    >", " Sound   .", " Mode    >", kBlank}));
  }

  void CaptionKeystrokeRewritesItsRowAlone() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Sound);
    QCoreApplication::processEvents();
    const int rebuilds = w.Preview()->Rebuilds();
    w.Retype(Editor::TPropertyId::Caption, QStringLiteral("Beeper"));
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({" File    >", ">Beeper  .", " Mode    >", kBlank}));
    QCOMPARE(w.Preview()->Rebuilds(), rebuilds);
  }

  void StyleTypedChangesTheMark() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Sound);
    w.Retype(Editor::TPropertyId::Style, QStringLiteral("menu_radio"));
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines().at(1), QStringLiteral(">Sound   o"));
  }

  void AddAndUndoChangeTheLevelShown() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Exit);
    w.Run(Editor::ObjectName::AddAction);
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({" Open     ", " Exit     ", ">New Item ", kBlank}));
    w.History().undo();
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({" Open     ", ">Exit     ", kBlank, kBlank}));
  }

  void WidthChangeRedrawsEveryRow() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Root());
    w.Retype(Editor::TPropertyId::CaptionWidth, QStringLiteral("3"));
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({">Fil>", " Sou.", " Mod>", QStringLiteral("     ")}));
  }

  void AWidthTooLargeForAnyTableShowsNoMenuAndCostsNoMemory() {
    // Rows of 2^31 - 1 caption bytes would take gigabytes: the tables are never made.
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Root());
    w.Retype(Editor::TPropertyId::CaptionWidth, QStringLiteral("2147483647"));
    QCoreApplication::processEvents();
    QVERIFY(w.Preview()->Device().Columns() < 100);
    const QLabel* note =
        w.Preview()->findChild<QLabel*>(QLatin1String(Editor::ObjectName::PreviewNoteLabel));
    QVERIFY(note->text().startsWith(QStringLiteral("The device cannot show this menu")));
    QVERIFY2(w.Status()->text().endsWith(QStringLiteral("\u00b7 1 problem")),
             qPrintable(w.Status()->text()));
    w.Retype(Editor::TPropertyId::CaptionWidth, QStringLiteral("3"));
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({">Fil>", " Sou.", " Mod>", QStringLiteral("     ")}));
    QVERIFY(note->text().isEmpty());
  }

  void SelectingATreeItemMovesThePreviewToIt() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Slow);
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({" Fast    o", ">Slow    o", kBlank, kBlank}));
    w.Doc->SetCurrentItem(w.Root());
    QCoreApplication::processEvents();
    QCOMPARE(w.Preview()->Device().Depth(), 0);
  }

  void ArrowKeysDriveThePreviewAndSelectTheItem() {
    TPreviewWindow w;
    w.Preview()->Display()->setFocus();
    w.Key(Qt::Key_Down);
    QCOMPARE(w.Doc->CurrentItem(), w.Sound);
    w.Key(Qt::Key_Return);  // the check item toggles and stays selected
    QCOMPARE(w.Lines().at(1), QStringLiteral(">Sound   X"));
    w.Key(Qt::Key_Up);
    w.Key(Qt::Key_Right);
    QCOMPARE(w.Doc->CurrentItem(), w.Open);
    w.Key(Qt::Key_Down);
    QCOMPARE(w.Doc->CurrentItem(), w.Exit);
    w.Key(Qt::Key_Left);
    QCOMPARE(w.Doc->CurrentItem(), w.File);
    QCOMPARE(w.Lines(), QStringList({">File    >", " Sound   X", " Mode    >", kBlank}));
  }

  void ButtonsDriveThePreview() {
    TPreviewWindow w;
    const auto click = [&w](const char* Name) {
      auto* button = w.Preview()->findChild<QToolButton*>(QString::fromLatin1(Name));
      QVERIFY2(button, Name);
      button->click();
    };
    click(Editor::ObjectName::PreviewDownButton);
    click(Editor::ObjectName::PreviewDownButton);
    click(Editor::ObjectName::PreviewEnterButton);
    click(Editor::ObjectName::PreviewEnterButton);
    QCOMPARE(w.Lines(), QStringList({">Fast    *", " Slow    o", kBlank, kBlank}));
    QCOMPARE(w.Doc->CurrentItem(), w.Fast);
    click(Editor::ObjectName::PreviewBackButton);
    click(Editor::ObjectName::PreviewUpButton);
    QCOMPARE(w.Doc->CurrentItem(), w.Sound);
  }

  void RowsOfTheDisplayArePicked() {
    TPreviewWindow w;
    auto* rows =
        w.Preview()->findChild<QComboBox*>(QLatin1String(Editor::ObjectName::PreviewRowsBox));
    QVERIFY(rows);
    rows->setCurrentIndex(rows->findData(2));
    QCOMPARE(w.Lines(), QStringList({">File    >", " Sound   ."}));
    rows->setCurrentIndex(rows->findData(8));
    QCOMPARE(w.Lines().size(), 8);
  }

  // A taller display shows the rows above the cursor, not blank lines under the last one.
  void MoreRowsFillTheDisplay() {
    TPreviewWindow w;
    auto* rows =
        w.Preview()->findChild<QComboBox*>(QLatin1String(Editor::ObjectName::PreviewRowsBox));
    rows->setCurrentIndex(rows->findData(2));
    w.Doc->SetCurrentItem(w.Mode);
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({" Sound   .", ">Mode    >"}));
    rows->setCurrentIndex(rows->findData(8));
    QCOMPARE(w.Lines().mid(0, 4), QStringList({" File    >", " Sound   .", ">Mode    >", kBlank}));
  }

  // The display's frame shows when it has the keyboard, as a focused field does.
  void FocusOfTheDisplayIsVisible() {
    TPreviewWindow w;
    w.Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.Form.get()));
    auto* area =
        w.Preview()->findChild<QWidget*>(QLatin1String(Editor::ObjectName::PreviewDisplayArea));
    QVERIFY(area);
    const QColor highlight = area->palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(area->palette().color(QPalette::WindowText) != highlight);
    w.Preview()->Display()->setFocus();
    QTRY_COMPARE(area->palette().color(QPalette::WindowText), highlight);
    w.Tree()->setFocus();
    QTRY_VERIFY(area->palette().color(QPalette::WindowText) != highlight);
  }

  // However wide the captions, the display scrolls inside the panel: the window asks for no
  // more room than with narrow captions, and keeps its width.
  void WideDisplayScrollsAndTheWindowKeepsItsWidth() {
    TPreviewWindow w;
    const QSize hint = w.Form->sizeHint(), least = w.Form->minimumSizeHint();
    const int windowWidth = w.Form->width();
    // Seven rows of 4,000 characters are about the most a Menu table compiles to.
    for (const char* width : {"300", "1000", "4000"}) {
      w.Doc->SetCurrentItem(w.Root());
      w.Retype(Editor::TPropertyId::CaptionWidth, QString::fromLatin1(width));
      QCoreApplication::processEvents();
      QCOMPARE(w.Lines().at(0).size(), QString::fromLatin1(width).toInt() + 2);
      QCOMPARE(w.Form->sizeHint().width(), hint.width());
      QCOMPARE(w.Form->minimumSizeHint().width(), least.width());
      QCOMPARE(w.Form->width(), windowWidth);
      QVERIFY2(w.Preview()->Display()->width() > w.Preview()->width(), width);
    }
  }

  // At the window's first size the preview shows its display whole: a new menu's 16
  // characters, the cursor and the mark. A display too wide for the window scrolls, and a
  // wider window then gives it the room it needs.
  void TheDisplayShowsWholeAtTheStartAndAWiderWindowGivesItRoom() {
    TWindow w;
    auto* preview =
        w.Form->findChild<Editor::TDevicePreview*>(QLatin1String(Editor::ObjectName::Preview));
    auto* area =
        w.Form->findChild<QScrollArea*>(QLatin1String(Editor::ObjectName::PreviewDisplayArea));
    QVERIFY(preview && area);
    QCOMPARE(preview->DisplayLines().at(0).size(), 18);
    const auto whole = [&] { return area->viewport()->width() >= preview->Display()->width(); };
    QTRY_VERIFY(whole());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    const int treeWidth = w.Tree()->width();

    w.Doc->SetCurrentItem(w.Root());
    w.Retype(Editor::TPropertyId::CaptionWidth, QStringLiteral("30"));
    w.Grid()->FinishEditing();
    QCoreApplication::processEvents();
    QCOMPARE(preview->DisplayLines().at(0).size(), 32);
    QVERIFY(!whole());
    QCOMPARE(w.Tree()->width(), treeWidth);  // the window keeps its layout until it grows
    w.Form->resize(w.Form->width() + 400, w.Form->height());
    QTRY_VERIFY(whole());
    QVERIFY(w.Tree()->width() >= 240);
  }

  void StatusShowsTheTablesAndReady() {
    TPreviewWindow w;
    QCOMPARE(
        w.Status()->text(),
        QStringLiteral("7 rows \u00b7 Menu 64 bytes \u00b7 SubMenuDefine 7 bytes \u00b7 ready"));
    QVERIFY(w.Action(Editor::ObjectName::ExportAction)->isEnabled());
    QVERIFY(w.Action(Editor::ObjectName::ExportAsAction)->isEnabled());
  }

  void RefusedMenuTurnsExportOffWithTheReason() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Open);
    w.Retype(Editor::TPropertyId::Define, QStringLiteral("op-en"));
    QCoreApplication::processEvents();
    QVERIFY2(w.Status()->text().endsWith(QStringLiteral("\u00b7 1 problem")),
             qPrintable(w.Status()->text()));
    QVERIFY(w.Status()->toolTip().contains(QStringLiteral("\"Open\" (MenuID 4): its define name")));
    for (const char* name : {Editor::ObjectName::ExportAction, Editor::ObjectName::ExportAsAction,
                             Editor::ObjectName::ExportProjectAction}) {
      QVERIFY(!w.Action(name)->isEnabled());
      QVERIFY(w.Action(name)->toolTip().contains(QStringLiteral("\"OP-EN\" holds \"-\"")));
    }
    w.History().undo();
    QCoreApplication::processEvents();
    QVERIFY(w.Status()->text().endsWith(QStringLiteral("ready")));
    QVERIFY(w.Action(Editor::ObjectName::ExportAction)->isEnabled());
    QVERIFY(w.Action(Editor::ObjectName::ExportProjectAction)->isEnabled());
    QCOMPARE(w.Action(Editor::ObjectName::ExportAction)->toolTip(),
             QStringLiteral("Export (Ctrl+S)"));
  }

  void AnEmptyRadioMenuBesideRadioMenusWithItemsTurnsExportOff() {
    // The device cannot tell whose items are whose: the status bar counts what the preview
    // finds, and Export is refused, as quintrel-cli check refuses the file.
    TPreviewWindow w;
    Model::TMenuTree& tree = w.MenuTree();
    tree.SetStyle(tree.InsertChild(w.Root(), 2, "Empty"), Model::MENU_RADIOMENU);
    QCoreApplication::processEvents();
    // The pairs the radio menus share, and the empty radio menu that is to blame.
    QVERIFY2(w.Status()->text().endsWith(QStringLiteral("\u00b7 2 problems")),
             qPrintable(w.Status()->text()));
    QVERIFY(
        w.Status()->toolTip().contains(QStringLiteral("the tables cannot say which have items")));
    QVERIFY(w.Status()->toolTip().contains(QStringLiteral("this radio menu has no items")));
    QVERIFY(!w.Action(Editor::ObjectName::ExportAction)->isEnabled());
    QVERIFY(!w.Action(Editor::ObjectName::ExportAsAction)->isEnabled());
    // With an item of its own, the radio menu takes its pair in order.
    tree.SetStyle(tree.AddChild(w.Root()->Child(2), "Only"), Model::MENU_RADIO);
    QCoreApplication::processEvents();
    QVERIFY2(w.Status()->text().endsWith(QStringLiteral("ready")), qPrintable(w.Status()->text()));
    QVERIFY(w.Action(Editor::ObjectName::ExportAction)->isEnabled());
  }

  // A caption or a define is checked on its own as it is typed: the menu is not read again,
  // and the count is right all the same.
  void CaptionsAndDefinesAreCheckedWithoutReadingTheMenu() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Sound);
    QCoreApplication::processEvents();
    const int refreshes = w.Doc->Problems().Refreshes();
    w.Retype(Editor::TPropertyId::Caption, QStringLiteral("Beeper"));
    QCoreApplication::processEvents();
    QCOMPARE(w.Doc->Problems().Refreshes(), refreshes);
    w.Retype(Editor::TPropertyId::Define, QStringLiteral("be ep"));
    QCoreApplication::processEvents();
    QCOMPARE(w.Doc->Problems().Refreshes(), refreshes);
    QVERIFY2(w.Status()->text().endsWith(QStringLiteral("\u00b7 1 problem")),
             qPrintable(w.Status()->text()));
    w.Retype(Editor::TPropertyId::Define, QStringLiteral("beep"));
    QCoreApplication::processEvents();
    QCOMPARE(w.Doc->Problems().Refreshes(), refreshes);
    QVERIFY(w.Status()->Ready());
  }

  void BurstOfEditsIsCountedOnce() {
    TPreviewWindow w;
    const int recounts = w.Doc->Problems().Refreshes();
    const int rebuilds = w.Preview()->Rebuilds();
    for (int i = 0; i < 20; ++i) w.Run(Editor::ObjectName::AddAction);
    QCoreApplication::processEvents();
    QCOMPARE(w.Doc->Problems().Refreshes(), recounts + 1);
    QCOMPARE(w.Preview()->Rebuilds(), rebuilds + 1);
    QVERIFY(w.Status()->text().startsWith(QStringLiteral("27 rows")));
  }

  void RemovedItemLeavesThePreviewOnItsNeighbour() {
    TPreviewWindow w;
    w.Doc->SetCurrentItem(w.Fast);
    w.Run(Editor::ObjectName::DeleteAction);
    QCoreApplication::processEvents();
    QCOMPARE(w.Lines(), QStringList({">Slow    o", kBlank, kBlank, kBlank}));
  }

  // A menu beyond what any table numbers is read whole only once the user pauses: the edit
  // itself returns without that read, and the views catch up afterwards.
  void LargeMenusAreReadAgainAfterAPause() {
    TPreviewWindow w;
    Model::TMenuTree& tree = w.MenuTree();
    for (int i = 0; i < Editor::kPromptRefreshItems; ++i) tree.AddChild(w.Root(), "Item");
    QTRY_VERIFY(
        w.Status()->text().startsWith(QString::number(tree.Count() - 1) + QStringLiteral(" rows")));
    const int recounts = w.Doc->Problems().Refreshes();
    const int rebuilds = w.Preview()->Rebuilds();
    w.Doc->SetCurrentItem(w.Sound);
    w.Run(Editor::ObjectName::AddAction);
    QCoreApplication::processEvents();
    QCOMPARE(w.Doc->Problems().Refreshes(), recounts);
    QCOMPARE(w.Preview()->Rebuilds(), rebuilds);
    QTRY_COMPARE(w.Doc->Problems().Refreshes(), recounts + 1);
    QTRY_COMPARE(w.Preview()->Rebuilds(), rebuilds + 1);
    QVERIFY(w.Status()->text().startsWith(QString::number(tree.Count() - 1) + " rows"));
  }
};

QTEST_MAIN(DevicePreviewTest)
#include "device_preview_test.moc"
