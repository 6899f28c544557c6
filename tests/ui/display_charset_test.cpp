// The display the menu is made for, in the window: captions typed and shown as text in the
// display's character set, the set and the size as properties of the root, each change one
// step of the history, Import taking both from the file, and the Device Preview drawing what
// the display's ROM shows at its size.

#include <QComboBox>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <iterator>

#include "menusim/menu_device.h"
#include "model/lcd_charset.h"
#include "model/menu_styles.h"
#include "ui/widgets/device_preview.h"
#include "ui/widgets/lcd_view.h"
#include "window_test_support.h"

using Editor::TPropertyId;
using Model::TCharset;
using Model::TMenuTreeNode;
using TestSupport::TWindow;

namespace {

// A window whose menu holds items of the given caption bytes under the root, with the first
// one current; caption width 8.
struct TMenuWindow : TWindow {
  explicit TMenuWindow(const std::vector<std::string>& Captions) {
    for (const std::string& caption : Captions) {
      MenuTree().SetStyle(MenuTree().AddChild(Root(), caption), Model::MENU_TEXT);
    }
    Model::TMenuOptions options = Doc->Document().Options;
    options.CaptionWidth = 8;
    Doc->Document().SetOptions(options);
    Doc->SetCurrentItem(Root()->Child(0));
    QCoreApplication::processEvents();
  }

  Editor::TDevicePreview* Preview() const {
    return Form->findChild<Editor::TDevicePreview*>(QLatin1String(Editor::ObjectName::Preview));
  }
  QString Shown(const TMenuTreeNode* Node) const {
    return Model()->IndexOf(Node).data().toString();
  }
  // Names Charset in the root's Character set cell.
  void ChooseCharset(TCharset Charset) const {
    Doc->SetCurrentItem(Root());
    Retype(TPropertyId::Charset, QString::fromLatin1(Model::CharsetName(Charset).data()));
    Grid()->FinishEditing();
  }
  QString StatusText() const { return Form->statusBar()->currentMessage(); }
};

QString Utf8(const char* Text) { return QString::fromUtf8(Text); }

// A display line: Text and blanks to Columns.
QString Line(const char* Text, int Columns) { return Utf8(Text).leftJustified(Columns); }

}  // namespace

class DisplayCharsetTest : public QObject {
  Q_OBJECT

 private slots:
  void TypedCaptionsAreStoredAsTheRomCodes_data() {
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    const auto add = [](const char* Name, TCharset Charset, const char* Typed,
                        const QByteArray& Stored, const char* Shown) {
      QTest::newRow(Name) << static_cast<int>(Charset) << Utf8(Typed) << Stored << Utf8(Shown);
    };
    add("u umlaut on A00", TCharset::HD44780A00, "Menü", "Men\xF5", "Menü");
    add("u umlaut on A02", TCharset::HD44780A02, "Menü", "Men\xFC", "Menü");
    add("u umlaut on ST7066-0B", TCharset::ST7066_0B, "Menü", "Men\x81", "Menü");
    // A00 has no degree sign: it is written with the katakana mark that looks like it, and
    // shown as that mark, as the display shows it.
    add("degree on A00", TCharset::HD44780A00, "20°C",
        QByteArray("20\xDF"
                   "C"),
        "20ﾟC");
    // Beyond Latin-1, yet on the ROM: the arrow A00 has where ASCII has the tilde.
    add("arrow on A00", TCharset::HD44780A00, "a→b",
        QByteArray("a\x7E"
                   "b"),
        "a→b");
    add("Latin-1 as typed", TCharset::Latin1, "Menü", "Men\xFC", "Menü");
  }

  void TypedCaptionsAreStoredAsTheRomCodes() {
    QFETCH(int, charset);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    TMenuWindow w({"Item"});
    w.ChooseCharset(static_cast<TCharset>(charset));
    TMenuTreeNode* item = w.Root()->Child(0);
    w.Doc->SetCurrentItem(item);
    w.Retype(TPropertyId::Caption, typed);
    QCOMPARE(QByteArray::fromStdString(item->Caption()), stored);
    QCOMPARE(w.Grid()->Mark(TPropertyId::Caption), QString());
    // The tree and the cell show the text, not the codes.
    QCOMPARE(w.Shown(item), shown);
    w.Grid()->FinishEditing();
    QCOMPARE(w.Grid()->Value(TPropertyId::Caption), shown);
  }

  void ACharacterTheRomLacksIsMarkedAsItIsTyped() {
    TMenuWindow w({"Item"});
    w.ChooseCharset(TCharset::HD44780A00);
    TMenuTreeNode* item = w.Root()->Child(0);
    w.Doc->SetCurrentItem(item);
    w.Retype(TPropertyId::Caption, Utf8("Ü"));
    QCOMPARE(item->Caption(), std::string("Item"));  // nothing the display cannot show
    const QString mark = w.Grid()->Mark(TPropertyId::Caption);
    QVERIFY2(mark.startsWith(Utf8("Ü is not on an HD44780-A00 display")), qPrintable(mark));
    QCOMPARE(w.StatusText(), Utf8("Ü is not on an HD44780-A00 display"));
    // Typed on to a text the ROM has, the mark goes and the caption takes it.
    w.Retype(TPropertyId::Caption, Utf8("Menü"));
    QCOMPARE(item->Caption(), std::string("Men\xF5"));
    QCOMPARE(w.Grid()->Mark(TPropertyId::Caption), QString());
    // Under Latin-1 the editor refuses a character beyond it, as it always did.
    w.ChooseCharset(TCharset::Latin1);
    w.Doc->SetCurrentItem(item);
    w.Retype(TPropertyId::Caption, Utf8("a→"));
    QCOMPARE(item->Caption(), std::string("a"));
  }

  void ChangingTheCharsetKeepsTheTextAsOneStep() {
    TMenuWindow w({"Men\xFC",
                   "Gr\xF6\xDF"
                   "e",
                   "plain"});
    const int steps = w.History().count();
    w.ChooseCharset(TCharset::ST7066_0B);
    QCOMPARE(w.History().count(), steps + 1);
    QCOMPARE(w.Log->LookAlikesAsked, QStringList());  // nothing to ask: the text is kept
    QCOMPARE(w.Doc->Document().Options.Charset, TCharset::ST7066_0B);
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Men\x81"));
    QCOMPARE(w.Root()->Child(1)->Caption(), std::string("Gr\x94\xE0"
                                                        "e"));
    QCOMPARE(w.Shown(w.Root()->Child(0)), Utf8("Menü"));
    QCOMPARE(w.Grid()->Value(TPropertyId::Charset), QStringLiteral("ST7066-0B"));

    w.History().undo();
    QCOMPARE(w.Doc->Document().Options.Charset, TCharset::Latin1);
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Men\xFC"));
    QCOMPARE(w.Root()->Child(1)->Caption(), std::string("Gr\xF6\xDF"
                                                        "e"));
    QCOMPARE(w.Grid()->Value(TPropertyId::Charset), QStringLiteral("Latin-1"));
    w.History().redo();
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Men\x81"));
    QCOMPARE(w.Shown(w.Root()->Child(1)), Utf8("Größe"));
  }

  // A change that keeps the text only with look-alikes asks first, listing them: No leaves
  // everything as it was, Yes writes them as one step that Undo takes back whole.
  void LookAlikesAreWrittenOnlyWhenTheUserSaysYes() {
    TMenuWindow w(
        {"Gr\xFC\xDF"
         "e",
         "20\xB0"
         "C",
         "plain"});
    const int steps = w.History().count();
    const QString question = Utf8(
        "The captions keep their text on an HD44780-A00 display only with look-alikes:\n"
        "\"Grüße\" (MenuID 1): ß → β.\n"
        "\"20°C\" (MenuID 2): ° → ﾟ.\n"
        "Write the look-alikes? Undo takes them back.");

    w.Log->LookAlikeAnswer = false;
    w.ChooseCharset(TCharset::HD44780A00);
    QCOMPARE(w.Log->LookAlikesAsked, QStringList({question}));
    QCOMPARE(w.History().count(), steps);
    QCOMPARE(w.Doc->Document().Options.Charset, TCharset::Latin1);
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Gr\xFC\xDF"
                                                        "e"));
    QCOMPARE(w.Root()->Child(1)->Caption(), std::string("20\xB0"
                                                        "C"));
    QCOMPARE(w.Shown(w.Root()->Child(0)), Utf8("Grüße"));
    QCOMPARE(w.Grid()->Value(TPropertyId::Charset), QStringLiteral("Latin-1"));

    w.Log->LookAlikeAnswer = true;
    w.ChooseCharset(TCharset::HD44780A00);
    QCOMPARE(w.Log->LookAlikesAsked.size(), 2);
    QCOMPARE(w.History().count(), steps + 1);
    QCOMPARE(w.Doc->Document().Options.Charset, TCharset::HD44780A00);
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Gr\xF5\xE2"
                                                        "e"));
    QCOMPARE(w.Root()->Child(1)->Caption(), std::string("20\xDF"
                                                        "C"));
    QCOMPARE(w.Shown(w.Root()->Child(0)), Utf8("Grüβe"));
    QCOMPARE(w.Shown(w.Root()->Child(1)), Utf8("20ﾟC"));
    QCOMPARE(w.Grid()->Value(TPropertyId::Charset), QStringLiteral("HD44780-A00"));

    w.History().undo();
    QCOMPARE(w.History().index(), steps);
    QCOMPARE(w.Doc->Document().Options.Charset, TCharset::Latin1);
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Gr\xFC\xDF"
                                                        "e"));
    QCOMPARE(w.Root()->Child(1)->Caption(), std::string("20\xB0"
                                                        "C"));
    QCOMPARE(w.Root()->Child(2)->Caption(), std::string("plain"));
    QCOMPARE(w.Shown(w.Root()->Child(0)), Utf8("Grüße"));
    QCOMPARE(w.Grid()->Value(TPropertyId::Charset), QStringLiteral("Latin-1"));
    w.History().redo();
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Gr\xF5\xE2"
                                                        "e"));
    QCOMPARE(w.Doc->Document().Options.Charset, TCharset::HD44780A00);
  }

  // The question is a modal box: the cell's editor loses the focus to it while the keystroke
  // that asked is still being handled, and its drop-down hands the name in once more.
  void TheLookAlikeQuestionIsAskedOnceWhileItIsOpen() {
    TMenuWindow w(
        {"Gr\xFC\xDF"
         "e"});
    const int steps = w.History().count();
    for (const bool answer : {false, true}) {
      w.Log->LookAlikeAnswer = answer;
      w.Log->LookAlikesAsked.clear();
      w.Log->WhileAskingLookAlikes = [&w] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quintrel"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No, w.Form.get());
        QTimer::singleShot(50, &box, [&box] { box.done(QMessageBox::No); });
        box.exec();
      };
      w.Doc->SetCurrentItem(w.Root());
      w.Retype(TPropertyId::Charset, QStringLiteral("HD44780-A00"));
      QCOMPARE(w.Log->LookAlikesAsked.size(), 1);
      QCOMPARE(w.History().count(), answer ? steps + 1 : steps);
      QCOMPARE(w.Doc->Document().Options.Charset, answer ? TCharset::HD44780A00 : TCharset::Latin1);
      w.Grid()->FinishEditing();
      QCOMPARE(w.Log->LookAlikesAsked.size(), 1);
    }
  }

  void ACharsetChangeThatWouldLoseACharacterIsRefusedWhole() {
    TMenuWindow w({"Men\xFC", "\xC4pfel",
                   "20\xB0"
                   "C"});
    const int steps = w.History().count();
    w.Log->LookAlikeAnswer = true;
    w.Doc->SetCurrentItem(w.Root());
    w.Retype(TPropertyId::Charset, QStringLiteral("HD44780-A00"));
    // Nothing to ask: the change cannot be made, look-alikes or not.
    QCOMPARE(w.Log->LookAlikesAsked, QStringList());
    QCOMPARE(w.History().count(), steps);
    QCOMPARE(w.Doc->Document().Options.Charset, TCharset::Latin1);
    QCOMPARE(w.Root()->Child(0)->Caption(), std::string("Men\xFC"));
    const QString mark = w.Grid()->Mark(TPropertyId::Charset);
    QVERIFY2(mark.contains(Utf8("\"Äpfel\" (MenuID 2): Ä is not on an HD44780-A00 display")),
             qPrintable(mark));
    QVERIFY2(mark.contains(Utf8("\"20°C\" (MenuID 3): ° → ﾟ")), qPrintable(mark));
    QVERIFY2(w.StatusText().contains(Utf8("Ä is not on")), qPrintable(w.StatusText()));
    w.Grid()->FinishEditing();
    QCOMPARE(w.Grid()->Value(TPropertyId::Charset), QStringLiteral("Latin-1"));
  }

  void ImportShowsTheCaptionsAsTheFilesDisplayShowsThem() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a00.h"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "/*OPTION CPL:8*/\r\n/*OPTION CHARSET:A00*/\r\n/*OPTION DISPLAY:16x2*/\r\n"
        "/*MENU  ST:2, PD:00, ID:01*/ \"Men\xF5\", MENU_TEXT,\r\n"
        "/*MENU  ST:2, PD:00, ID:02*/ \"20\xDF"
        "C\", MENU_TEXT,\r\n");
    file.close();
    TMenuWindow w({"Old"});
    w.Log->UnexportedAnswer = Editor::TUnexportedAnswer::Discard;
    w.Log->ImportAnswer = path;
    w.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(w.Log->Errors, QStringList());
    QCOMPARE(w.Shown(w.Root()->Child(0)), Utf8("Menü"));
    QCOMPARE(w.Shown(w.Root()->Child(1)), Utf8("20ﾟC"));
    w.Doc->SetCurrentItem(w.Root());
    QCOMPARE(w.Grid()->Value(TPropertyId::Charset), QStringLiteral("HD44780-A00"));
    QCOMPARE(w.Grid()->Value(TPropertyId::Display), QStringLiteral("16x2"));
    w.Preview()->Refresh();
    QCOMPARE(w.Preview()->DisplayLines(), QStringList({Line(">Menü", 16), Line(" 20ﾟC", 16)}));
    w.Doc->SetCurrentItem(w.Root()->Child(0));
    QCOMPARE(w.Grid()->Value(TPropertyId::Caption), Utf8("Menü"));
  }

  void ThePreviewDrawsWhatTheRomShows() {
    // 0x5C is a backslash in Latin-1 and the yen sign on A00; 0xF5 is õ on A02.
    TMenuWindow w({"a\\b", "Men\xF5"});
    w.Doc->Document().Options.Charset = TCharset::HD44780A00;  // the bytes as they are
    w.Doc->Document().Tree.NotifyOptionsChanged();
    w.Preview()->Refresh();
    QCOMPARE(w.Preview()->Display()->Charset(), TCharset::HD44780A00);
    QCOMPARE(w.Preview()->DisplayLines().mid(0, 2),
             QStringList({Line(">a¥b", 10), Line(" Menü", 10)}));
    w.Doc->Document().Options.Charset = TCharset::HD44780A02;
    w.Doc->Document().Tree.NotifyOptionsChanged();
    w.Preview()->Refresh();
    QCOMPARE(w.Preview()->DisplayLines().at(1), Line(" Menõ", 10));
    // ST7066-0B's ü lies among Latin-1's control codes: the display still gets the byte.
    w.Doc->Document().Options.Charset = TCharset::ST7066_0B;
    w.Doc->Document().Tree.NotifyOptionsChanged();
    w.MenuTree().SetCaption(w.Root()->Child(1), "Men\x81");
    w.Preview()->Refresh();
    QCOMPARE(w.Preview()->DisplayLines().at(1), Line(" Menü", 10));
  }

  void ThePreviewsSizeFollowsTheDisplayOption() {
    TMenuWindow w({"File", "Sound", "Mode"});
    auto* rows =
        w.Preview()->findChild<QComboBox*>(QLatin1String(Editor::ObjectName::PreviewRowsBox));
    QVERIFY(rows);
    // Unset: as wide as a row needs, as many rows as the list says.
    w.Preview()->Refresh();
    QCOMPARE(w.Preview()->Device().Columns(), 10);
    QCOMPARE(w.Preview()->DisplayLines().size(), 4);
    QVERIFY(!rows->isHidden());

    const struct {
      const char* typed;
      int columns, rows;
    } sizes[] = {{"20x4", 20, 4}, {"16x2", 16, 2}, {"40x2", 40, 2}, {"8x1", 8, 1}};
    for (const auto& size : sizes) {
      w.Doc->SetCurrentItem(w.Root());
      w.Retype(TPropertyId::Display, QString::fromLatin1(size.typed));
      w.Grid()->FinishEditing();
      w.Preview()->Refresh();
      QCOMPARE(w.Preview()->Device().Columns(), size.columns);
      QCOMPARE(w.Preview()->Device().Rows(), size.rows);
      const QStringList lines = w.Preview()->DisplayLines();
      QCOMPARE(lines.size(), size.rows);
      QCOMPARE(lines.first().size(), size.columns);
      QVERIFY(rows->isHidden());
    }
    // 8 columns cut the row of caption width 8 and its marks: the cell says so.
    QVERIFY2(w.Grid()
                 ->Mark(TPropertyId::Display)
                 .contains("a caption of 8 and its marks need 10 columns; the display has 8"),
             qPrintable(w.Grid()->Mark(TPropertyId::Display)));
    QCOMPARE(w.Preview()->DisplayLines().first(), QStringLiteral(">File   "));

    // Each size was one step; undoing them all gives the derived size back.
    for (size_t i = 0; i < std::size(sizes); ++i) w.History().undo();
    QVERIFY(!w.Doc->Document().Options.Display.IsSet());
    w.Preview()->Refresh();
    QCOMPARE(w.Preview()->Device().Columns(), 10);
    QCOMPARE(w.Preview()->DisplayLines().size(), 4);
    QVERIFY(!rows->isHidden());
  }

  void ADisplaySizeThatIsNoneIsMarkedAndTheSizeStays() {
    TMenuWindow w({"File"});
    w.Doc->SetCurrentItem(w.Root());
    const int steps = w.History().count();
    w.Retype(TPropertyId::Display, QStringLiteral("16"));
    QCOMPARE(w.History().count(), steps);
    QVERIFY2(w.Grid()->Mark(TPropertyId::Display).startsWith("'16' is not a display size"),
             qPrintable(w.Grid()->Mark(TPropertyId::Display)));
    // Leaving the cell puts back the size in force, which is none, and says so in words.
    w.Grid()->FinishEditing();
    QCOMPARE(w.StatusText(),
             QStringLiteral("\"16\" could not be kept as Display; it is empty again."));
    w.Retype(TPropertyId::Display, QStringLiteral("16x2"));
    QCOMPARE(w.History().count(), steps + 1);
    QCOMPARE(w.Grid()->Mark(TPropertyId::Display), QString());
    QCOMPARE(w.Doc->Document().Options.Display, (Model::TDisplaySize{16, 2}));
  }

  // A display the caption width does not fit: the status bar names the width that fits, and
  // the width stays, as Export would cut captions to a narrower one; a display it fits says
  // nothing.
  void ADisplayTheWidthDoesNotFitOffersTheWidthThatFits() {
    TMenuWindow w({"File"});
    w.Doc->SetCurrentItem(w.Root());
    w.Retype(TPropertyId::CaptionWidth, QStringLiteral("16"));
    w.Grid()->FinishEditing();
    w.Form->statusBar()->clearMessage();
    w.Retype(TPropertyId::Display, QStringLiteral("20x4"));
    QCOMPARE(w.StatusText(), QString());
    w.Grid()->FinishEditing();
    w.Retype(TPropertyId::Display, QStringLiteral("16x2"));
    QCOMPARE(w.StatusText(), QStringLiteral("A 16x2 display shows a caption width of 14 at "
                                            "most; MaxCaptionLength is 16."));
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, 16);
    QVERIFY(w.Grid()->Mark(TPropertyId::Display).contains("need 18 columns"));
  }
};

QTEST_MAIN(DisplayCharsetTest)
#include "display_charset_test.moc"
