// The clipboard of another program, on a real X display: clipboard_owner holds it and answers
// late, never, in parts, with text, or with more than a paste takes. The window never waits
// for it on a selection change, an edit, a menu or a tooltip; Paste asks once, and gives up
// with its message when no answer comes. Run by on_x_display.sh under Xvfb.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include "model/subtree_bytes.h"
#include "ui/clipboard/subtree_clipboard.h"
#include "window_test_support.h"

using TestSupport::TWindow;

namespace {

const QString kTargets = QStringLiteral("TARGETS");

// clipboard_owner, running until the test ends, and the targets it has been asked for.
class TOwner {
 public:
  explicit TOwner(const QStringList& Arguments) {
    process_.setProgram(QStringLiteral(CLIPBOARD_OWNER));
    process_.setArguments(Arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();  // its standard input stays open: it holds the clipboard until then
  }
  ~TOwner() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished();
  }

  // Whether it holds the clipboard.
  bool Ready() {
    return QTest::qWaitFor([this] { return Lines().contains(QStringLiteral("ready")); }, 10000);
  }

  QStringList Requests() {
    QStringList targets;
    for (const QString& line : Lines()) {
      if (line.startsWith(QStringLiteral("request "))) targets.append(line.mid(8));
    }
    return targets;
  }

  // From now on it answers, the questions it kept first.
  void Answer() {
    process_.write("answer\n");
    process_.waitForBytesWritten();
  }

 private:
  QStringList Lines() {
    output_ += process_.readAllStandardOutput();
    return QString::fromLatin1(output_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QProcess process_;
  QByteArray output_;
};

}  // namespace

class ForeignClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(files_.isValid());
  }

  // An owner that never answers: the start, selection changes, Insert, the Edit menu and
  // the Undo button's tooltip ask it nothing beyond the one question at the start, which
  // waits for nothing. Paste asks once and gives up.
  void OwnerThatNeverAnswersCostsNothingUntilPaste() {
    TOwner owner({QStringLiteral("--hang")});
    QVERIFY(owner.Ready());
    TWindow w;
    QTRY_COMPARE(owner.Requests(), QStringList{kTargets});
    QAction* paste = w.Action(Editor::ObjectName::PasteAction);
    // Until the owner says what it holds, Paste may try.
    QVERIFY(paste->isEnabled());
    QCOMPARE(paste->toolTip(), QStringLiteral("Paste (Ctrl+V)"));

    w.Run(Editor::ObjectName::AddChildAction);
    w.Run(Editor::ObjectName::AddAction);
    w.Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.Form.get()));
    w.Tree()->setFocus();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Up, Qt::Key_Insert}) {
      QTest::keyClick(w.Tree(), key);
    }
    QCOMPARE(w.Root()->ChildCount(), 3);
    auto* edit = w.Form->findChild<QMenu*>(QLatin1String(Editor::ObjectName::EditMenu));
    edit->popup(w.Form->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    edit->hide();
    QWidget* undo = w.Form->findChild<QToolBar*>(QLatin1String(Editor::ObjectName::ToolBar))
                        ->widgetForAction(w.Action(Editor::ObjectName::UndoAction));
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), undo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(undo, &hover);

    w.Run(Editor::ObjectName::PasteAction);
    QCOMPARE(w.Form->statusBar()->currentMessage(),
             QStringLiteral("The clipboard's owner does not answer."));
    QCOMPARE(w.Root()->ChildCount(), 3);
    QTRY_COMPARE(owner.Requests(), (QStringList{kTargets, Editor::kSubtreeMimeType}));
  }

  // An owner that answers only once the window has gone on working: Paste takes its items.
  void LateOwnerIsPastedFrom() {
    TOwner owner({QStringLiteral("--hang"), QStringLiteral("--offer"), Editor::kSubtreeMimeType,
                  SubtreeFile({{0, "Pasted", 2, "pasted"}, {1, "Inner", 2, ""}})});
    QVERIFY(owner.Ready());
    TWindow w;
    QTRY_COMPARE(owner.Requests(), QStringList{kTargets});
    w.Run(Editor::ObjectName::AddChildAction);
    owner.Answer();
    w.Run(Editor::ObjectName::PasteAction);
    QCOMPARE(TestSupport::ChildCaptions(w.Root()),
             (QStringList{QStringLiteral("New Item01"), QStringLiteral("Pasted")}));
    QCOMPARE(TestSupport::ChildCaptions(w.Root()->Child(1)), QStringList{"Inner"});
  }

  // Paste follows each new owner: text is named in its tooltip, and menu items that come in
  // parts are pasted whole.
  void PasteFollowsEachOwner() {
    auto text = std::make_unique<TOwner>(QStringList{"--text", "some text"});
    QVERIFY(text->Ready());
    TWindow w;
    QAction* paste = w.Action(Editor::ObjectName::PasteAction);
    QTRY_COMPARE(paste->toolTip(),
                 QStringLiteral("Paste (Ctrl+V)\nThe clipboard holds text, not menu items."));
    QVERIFY(!paste->isEnabled());

    std::vector<Model::TNodeRecord> records = {{0, "Big", 2, ""}};
    for (int i = 0; i < 299; ++i) records.push_back({1, "Item " + std::to_string(i), 2, ""});
    TOwner items({"--offer", Editor::kSubtreeMimeType, SubtreeFile(records), "--parts", "1000"});
    QVERIFY(items.Ready());
    QTRY_VERIFY(paste->isEnabled());
    QCOMPARE(paste->toolTip(), QStringLiteral("Paste (Ctrl+V)"));
    w.Run(Editor::ObjectName::PasteAction);
    QCOMPARE(TestSupport::ChildCaptions(w.Root()), QStringList{"Big"});
    QCOMPARE(w.Root()->Child(0)->ChildCount(), 299);
    QCOMPARE(TestSupport::CaptionOf(w.Root()->Child(0)->LastChild()), QStringLiteral("Item 298"));
  }

  // The value editors: their context menu asks an owner that never answers nothing, their
  // Paste asks once and gives up with the message; text an owner hands over is pasted as
  // typed.
  void ValueEditorsPasteWithoutWaiting() {
    {
      TOwner owner({QStringLiteral("--hang")});
      QVERIFY(owner.Ready());
      TWindow w;
      w.Run(Editor::ObjectName::AddChildAction);
      QLineEdit* line = w.EditLine(Editor::TPropertyId::Caption);
      QVERIFY(line);
      QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                line->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(line, &menuKey);
      auto* menu = line->findChild<QMenu*>();
      QVERIFY(menu);
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      menu->close();
      QTRY_COMPARE(owner.Requests(), QStringList{kTargets});
      QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(w.Form->statusBar()->currentMessage(),
               QStringLiteral("The clipboard's owner does not answer."));
      QCOMPARE(TestSupport::CaptionOf(w.Root()->Child(0)), QStringLiteral("New Item01"));
      QTRY_COMPARE(owner.Requests(), (QStringList{kTargets, QStringLiteral("UTF8_STRING")}));
    }
    TOwner text({"--text", "Pasted text"});
    QVERIFY(text.Ready());
    TWindow w;
    w.Run(Editor::ObjectName::AddChildAction);
    QLineEdit* line = w.EditLine(Editor::TPropertyId::Caption);
    QVERIFY(line);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(TestSupport::CaptionOf(w.Root()->Child(0)), QStringLiteral("Pasted text"));
  }

  // An owner that announces more than a paste takes is refused before any byte comes.
  void AnnouncedSizeBeyondTheBoundIsRefusedUnread() {
    TOwner owner({"--offer", Editor::kSubtreeMimeType, SubtreeFile({{0, "Top", 2, ""}}),
                  "--claim-incr", QString::number(100 << 20)});
    QVERIFY(owner.Ready());
    TWindow w;
    w.Run(Editor::ObjectName::PasteAction);
    QCOMPARE(w.Form->statusBar()->currentMessage(),
             QStringLiteral("The clipboard holds 100 MiB of menu items; a paste takes at most "
                            "64 MiB."));
    QCOMPARE(w.Root()->ChildCount(), 0);
  }

 private:
  // A file of the bytes that carry Records, for the owner to offer.
  QString SubtreeFile(const std::vector<Model::TNodeRecord>& Records) {
    const QString path = files_.filePath(QStringLiteral("subtree%1").arg(++fileCount_));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(QByteArray::fromStdString(Model::SubtreeBytes(Records)));
    return path;
  }

  QTemporaryDir files_;
  int fileCount_ = 0;
};

QTEST_MAIN(ForeignClipboardTest)
#include "foreign_clipboard_test.moc"
