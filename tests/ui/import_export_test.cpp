// Import and Export through their commands: the dialogs answer with files in a temporary
// folder, and the window shows what came of it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "model/menu_styles.h"
#include "ui/text/file_names.h"
#include "window_test_support.h"

using Model::TMenuTreeNode;
using TestSupport::ChildCaptions;
using TestSupport::ReadFile;
using TestSupport::TWindow;
using TestSupport::WriteFile;

namespace {

// File(Open, Exit) with defines, Sound (check), Mode (radio menu) with Fast and Slow.
void BuildSampleMenu(TWindow& W) {
  // The nodes go straight into the tree instead of through the Add command, so a test that needs
  // the window to count as modified runs AddAction itself.
  Model::TMenuTree& t = W.MenuTree();
  // Returns the new node so that children can be hung below it. The order of the calls is the
  // order of the children, and tests rely on it: Sound is the root's Child(1), Exit is
  // Child(0)->Child(1).
  const auto add = [&t](TMenuTreeNode* Parent, const char* Caption, int32_t Style,
                        const char* Define) {
    TMenuTreeNode* node = t.AddChild(Parent, Caption);
    t.SetStyle(node, Style);
    t.SetDefine(node, Define);
    return node;
  };
  // File is built as plain MENU_TEXT although it gets children; the export writes such a node as
  // ST:7, so after a round trip its style reads 7, while Mode keeps its 6.
  TMenuTreeNode* file = add(W.Root(), "File", Model::MENU_TEXT, "file");
  add(file, "Open", Model::MENU_TEXT, "");
  add(file, "Exit", Model::MENU_TEXT, "exit");
  add(W.Root(), "Sound", Model::MENU_CHECK, "");
  TMenuTreeNode* mode = add(W.Root(), "Mode", Model::MENU_RADIOMENU, "");
  add(mode, "Fast", Model::MENU_RADIO, "");
  add(mode, "Slow", Model::MENU_RADIO, "");
  // A width other than the 16 a fresh document exports with, so a width that got lost on the way
  // shows up in the comparisons.
  W.Doc->Document().Options.CaptionWidth = 8;
}

// The tree as "caption[style](children...)" text.
QString Shape(const TMenuTreeNode* Node) {
  // Works from the node down, children in tree order, so one string comparison covers captions,
  // styles, nesting and order: File with its two items gives "File[7](Open[2],Exit[2])" after an
  // import. Defines and the caption width are not part of the text; tests that care about them
  // check them separately.
  QString text = TestSupport::CaptionOf(Node) + "[" + QString::number(Node->Style()) + "]";
  if (!Node->HasChildren()) return text;
  QStringList children;
  for (int i = 0; i < Node->ChildCount(); ++i) children.append(Shape(Node->Child(i)));
  return text + "(" + children.join(",") + ")";
}

}  // namespace

// The tests share one folder but make their own windows, so each uses file names of its own. The
// answers in a window's Log are set before a command is run, because the command asks for them
// while it runs.
class ImportExportTest : public QObject {
  Q_OBJECT

 private:
  // Removed with everything in it when the test object is destroyed.
  QTemporaryDir dir_;
  QString PathOf(const QString& Name) const { return dir_.filePath(Name); }

 private slots:
  // Qt Test runs this once before the tests, and a failure here keeps them from running without a
  // folder.
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void ExportWritesTheMenuFileAndSaysSo() {
    TWindow w;
    BuildSampleMenu(w);
    w.Log->ExportAnswer = PathOf("export.h");
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->Errors, QStringList());
    QCOMPARE(w.Log->Messages, QStringList({"Export Success"}));
    const QByteArray text = ReadFile(PathOf("export.h"));
    QVERIFY(text.startsWith("/*************************************/\r\n"));
    // "File" is padded with four blanks to the caption width of 8, PD:00 puts it below the root,
    // and its define travels in the comment at the end of the row.
    QVERIFY(text.contains(
        "/*MENU  ST:7, PD:00, ID:01*/ \"File    \", MENU_SUBITEM+1,/*DEF file*/\r\n"));
    QVERIFY(text.endsWith("#endif\r\n"));
  }

  void ExportReplacesAnExistingFileWithoutAsking() {
    TWindow w;
    QVERIFY(WriteFile(PathOf("existing.h"), "old contents that are longer than nothing\n"));
    w.Log->ExportAnswer = PathOf("existing.h");
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->Messages, QStringList({"Export Success"}));
    const QByteArray text = ReadFile(PathOf("existing.h"));
    // Looks through the whole file, so neither appending to the old text nor overwriting only a
    // part of it would pass.
    QVERIFY(!text.contains("old contents"));
    // Nothing was added to this window's menu: an empty menu still exports a complete file, with a
    // count of 0.
    QVERIFY(text.contains("#define MENU_COUNT 0\r\n"));
  }

  void CancelledDialogsChangeNothing() {
    TWindow w;
    BuildSampleMenu(w);
    const QString before = Shape(w.Root());
    // An empty answer stands for a dialog that was cancelled.
    w.Log->ImportAnswer.clear();
    w.Log->ExportAnswer.clear();
    w.Run(Editor::ObjectName::ExportAction);
    w.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(w.Log->ExportAsked, 1);
    QCOMPARE(w.Log->ImportAsked, 1);
    QCOMPARE(Shape(w.Root()), before);
    QCOMPARE(w.Log->Messages + w.Log->Errors, QStringList());
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files).filter("cancel"), QStringList());
  }

  // A file that cannot be created: the error box, and no success message.
  void ExportFailureShowsTheErrorOnly_data() {
    // Both targets lie in the shared folder: the first is the name of a folder which the test
    // makes, the second lies in a folder that does not exist.
    QTest::addColumn<QString>("target");
    QTest::newRow("a folder") << "folder.h";
    QTest::newRow("missing folder") << "missing/out.h";
  }

  void ExportFailureShowsTheErrorOnly() {
    QFETCH(QString, target);
    // mkpath also succeeds when the folder is already there, so running it for each data row does
    // no harm.
    QVERIFY(QDir(dir_.path()).mkpath("folder.h"));
    TWindow w;
    w.Log->ExportAnswer = PathOf(target);
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->Messages, QStringList());
    QCOMPARE(w.Log->Errors.size(), 1);
    // Only the fixed start is compared; the reason that follows it is left open.
    QVERIFY2(w.Log->Errors.first().startsWith("Cannot create file \"" + PathOf(target) + "\". "),
             qPrintable(w.Log->Errors.first()));
    QVERIFY(w.Form->isVisible());  // the program goes on
  }

  // A device is written where it is, never replaced: one that takes the bytes is exported to
  // as a file is; a full one shows the error box, and the changes stay unexported.
  void ExportToADeviceWritesItWhereItIs() {
    // On Linux, device 1,3 swallows whatever is written and 1,7 answers writes with "no space
    // left". Making nodes of them in the temporary folder keeps the system's own devices out of
    // the test; without the right to make nodes the test is skipped.
    const QString null = PathOf("null.h"), full = PathOf("full.h");
    if (::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
      QSKIP("device nodes need root");
    }
    TWindow w;
    w.Doc->SetCurrentItem(w.Root());
    w.Run(Editor::ObjectName::AddAction);
    QVERIFY(w.Form->isWindowModified());
    // The full device has to come first: its failure leaves no current file, so the second Export
    // asks again and gets the other device. After a successful export, the command would write to
    // the current file without a dialog.
    w.Log->ExportAnswer = full;
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->Errors,
             QStringList({"Cannot write to \"" + full + "\". No space left on device"}));
    QCOMPARE(w.Log->Messages, QStringList());
    QVERIFY(w.Form->isWindowModified());
    QVERIFY(w.Doc->FileName().isEmpty());
    w.Log->ExportAnswer = null;
    w.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(w.Log->Messages, QStringList({"Export Success"}));
    QVERIFY(!w.Form->isWindowModified());
    // An export that wrote a new file and renamed it over the target would leave a regular file
    // here. lstat looks at the entry itself, so a symbolic link in its place would not pass
    // either.
    for (const QString& device : {null, full}) {
      struct stat info;
      QCOMPARE(::lstat(QFile::encodeName(device).constData(), &info), 0);
      QVERIFY2(S_ISCHR(info.st_mode), qPrintable(device));
    }
  }

  // What one window exports, another imports: the same tree, the root shown expanded.
  void ImportReadsBackWhatExportWrote() {
    TWindow writer;
    BuildSampleMenu(writer);
    writer.Log->ExportAnswer = PathOf("roundtrip.h");
    writer.Run(Editor::ObjectName::ExportAction);

    TWindow reader;
    reader.Run(Editor::ObjectName::AddAction);  // something to replace, which the user agrees to
                                                // throw away
    reader.Log->UnexportedAnswer = Editor::TUnexportedAnswer::Discard;
    reader.Log->ImportAnswer = PathOf("roundtrip.h");
    reader.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(reader.Log->UnexportedAsked, QStringList({"importing"}));
    QCOMPARE(reader.Log->Errors, QStringList());
    QCOMPARE(reader.Log->Messages, QStringList());
    // A node with children comes back as a submenu (style 7).
    QCOMPARE(Shape(reader.Root()), QStringLiteral("Main Menu[1](File[7](Open[2],Exit[2]),Sound[4],"
                                                  "Mode[6](Fast[3],Slow[3]))"));
    // Shape leaves defines out, so one is checked here.
    QCOMPARE(reader.Root()->Child(0)->Child(1)->Define(), std::string("exit"));
    QCOMPARE(reader.Doc->Document().Options.CaptionWidth, 8);

    // The root is selected, its properties shown, and it is expanded one level.
    QCOMPARE(reader.Doc->CurrentItem(), reader.Root());
    QCOMPARE(reader.Grid()->Value(Editor::TPropertyId::CaptionWidth), QStringLiteral("8"));
    const Editor::TMenuTreeModel& model = *reader.Model();
    QVERIFY(reader.Tree()->isExpanded(model.IndexOf(reader.Root())));
    QVERIFY(!reader.Tree()->isExpanded(model.IndexOf(reader.Root()->Child(0))));

    // Exporting the imported tree elsewhere gives the same file.
    reader.Log->ExportAnswer = PathOf("again.h");
    // The import made roundtrip.h the current file, so a plain Export would write there without
    // asking; Export As asks for the new name.
    reader.Run(Editor::ObjectName::ExportAsAction);
    QCOMPARE(ReadFile(PathOf("again.h")), ReadFile(PathOf("roundtrip.h")));
  }

  // A file name goes to the core as UTF-8 whatever the system's 8-bit encoding (on Windows, a
  // code page): the file made bears the name's UTF-8 bytes, reads back under the same name,
  // and a message of the core quotes it as the user chose it.
  void NamesBeyondAsciiCrossAsUtf8_data() {
    QTest::addColumn<QByteArray>("utf8");
    // The u with umlaut is the two bytes C3 BC in UTF-8 but the single byte FC in Latin-1, so a
    // name converted the wrong way gives other bytes. The second name has characters that Latin-1
    // cannot hold at all.
    QTest::newRow("Latin-1") << QByteArray("Men\xC3\xBC \xC3\xA9t\xC3\xA9.h");
    QTest::newRow("beyond Latin-1") << QByteArray("\xE8\x8F\x9C\xE5\x8D\x95 \xE2\x82\xAC.h");
  }

  void NamesBeyondAsciiCrossAsUtf8() {
    QFETCH(QByteArray, utf8);
    const QString name = QString::fromUtf8(utf8);
    // The two conversions are checked alone first, one in each direction, before whole commands
    // depend on them.
    QCOMPARE(QByteArray::fromStdString(Editor::CoreFileName(name)), utf8);
    QCOMPARE(Editor::WindowFileName(utf8.toStdString()), name);

    TWindow writer;
    BuildSampleMenu(writer);
    writer.Log->ExportAnswer = PathOf(name);
    writer.Run(Editor::ObjectName::ExportAction);
    QCOMPARE(writer.Log->Errors, QStringList());
    // Looks the name up by its raw bytes, without Qt's own file name conversion, which could hide
    // a wrong name by making the same mistake twice.
    QVERIFY(std::filesystem::is_regular_file(dir_.path().toStdString() + "/" + utf8.toStdString()));

    TWindow reader;
    reader.Log->ImportAnswer = PathOf(name);
    reader.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(reader.Log->Errors, QStringList());
    QCOMPARE(reader.Doc->FileName(), PathOf(name));
    QVERIFY2(reader.Form->windowTitle().contains(name), qPrintable(reader.Form->windowTitle()));
    QCOMPARE(Shape(reader.Root()), QStringLiteral("Main Menu[1](File[7](Open[2],Exit[2]),Sound[4],"
                                                  "Mode[6](Fast[3],Slow[3]))"));

    const QString other = PathOf("other " + name);
    // A file without menu rows makes the import fail with a message that quotes its name.
    QVERIFY(WriteFile(other, "#define OTHER 1\r\n"));
    reader.Log->ImportAnswer = other;
    reader.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(reader.Log->Errors.size(), 1);
    QVERIFY2(reader.Log->Errors.first().startsWith("\"" + other + "\" holds no menu"),
             qPrintable(reader.Log->Errors.first()));
  }

  // A file that cannot be read leaves the tree, the selection and the width as they were.
  void FailedImportChangesNothing_data() {
    QTest::addColumn<QByteArray>("contents");  // empty: the file does not exist
    QTest::addColumn<QString>("error");        // the message's first line, or how it starts
    QTest::addColumn<QString>("where");        // the message's second line
    QTest::newRow("bad style") << QByteArray(
                                      "/*OPTION CPL:12*/\r\n"
                                      "/*MENU  ST:2, PD:00, ID:01*/ \"A\", MENU_TEXT,\r\n"
                                      "/*MENU  ST:q, PD:00, ID:02*/ \"B\", MENU_TEXT,\r\n")
                               << "'q' is not a valid integer value"
                               << "Line 3 of the file.";
    QTest::newRow("negative parent")
        << QByteArray("/*MENU  ST:2, PD:-1, ID:01*/ \"A\", MENU_TEXT,\r\n") << "Invalid index"
        << "Line 1 of the file.";
    QTest::newRow("missing file") << QByteArray() << "Cannot open file \"" << QString();
    // This message begins with the quoted path, which differs from run to run, so only the opening
    // quote is compared.
    QTest::newRow("nothing of a menu") << QByteArray("#define OTHER 1\r\nint x;\r\n") << "\""
                                       << "Nothing was imported.";
    // Row k under row k - 1: the row on line 1001 would lie deeper than a menu may be.
    for (const int levels : {1001, 50000}) {
      QByteArray chain;
      for (int k = 1; k <= levels; ++k) {
        chain +=
            "/*MENU  ST:2, PD:" + QByteArray::number(k - 1) + ", ID:01*/ \"N\", MENU_TEXT,\r\n";
      }
      QTest::newRow(qPrintable(QStringLiteral("%1 levels").arg(levels)))
          << chain << "A menu may be at most 1000 levels deep."
          << "Line 1001 of the file.";
    }
  }

  void FailedImportChangesNothing() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);
    QFETCH(QString, where);
    // Each data row gets its own file, named after its tag: "bad style" becomes bad_bad_style.h.
    // For the missing file nothing is written under that name.
    const QString path =
        PathOf(QStringLiteral("bad_%1.h").arg(QTest::currentDataTag()).replace(' ', '_'));
    if (!contents.isEmpty()) QVERIFY(WriteFile(path, contents));

    TWindow w;
    BuildSampleMenu(w);
    TMenuTreeNode* sound = w.Root()->Child(1);
    // Selects something other than the root, so that a selection reset by the failed import would
    // be noticed.
    w.Doc->SetCurrentItem(sound);
    const QString before = Shape(w.Root());
    w.Log->ImportAnswer = path;
    w.Run(Editor::ObjectName::ImportAction);

    QCOMPARE(w.Log->Errors.size(), 1);
    const QStringList message = w.Log->Errors.first().split('\n');
    QVERIFY2(message.first().startsWith(error), qPrintable(w.Log->Errors.first()));
    // value(1) gives an empty string when the message has only one line, so a missing second line
    // fails the comparison instead of reading past the list.
    if (!where.isEmpty()) QCOMPARE(message.value(1), where);
    QCOMPARE(Shape(w.Root()), before);
    QCOMPARE(w.Doc->CurrentItem(), sound);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Caption), QStringLiteral("Sound"));
    QCOMPARE(w.Doc->Document().Options.CaptionWidth, 8);
  }

  void SkippedRowsAreListedAfterTheImport() {
    const QString path = PathOf("skips.h");
    // The second row names row 5 as its parent in a file of three rows, so it is skipped; the
    // third still finds its parent, row 1.
    QVERIFY(WriteFile(path,
                      "/*MENU  ST:2, PD:00, ID:01*/ \"A\", MENU_TEXT,\r\n"
                      "/*MENU  ST:2, PD:05, ID:02*/ \"far\", MENU_TEXT,\r\n"
                      "/*MENU  ST:2, PD:01, ID:03*/ \"A1\", MENU_TEXT,\r\n"));
    TWindow w;
    w.Log->ImportAnswer = path;
    w.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(w.Log->Errors, QStringList());
    QCOMPARE(Shape(w.Root()), QStringLiteral("Main Menu[1](A[2](A1[2]))"));
    QCOMPARE(w.Log->Messages.size(), 1);
    const QStringList lines = w.Log->Messages.first().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(1).startsWith("Line 2: "), qPrintable(lines.at(1)));
  }

  void ManySkippedRowsAreSummarised() {
    QByteArray text = "/*MENU  ST:2, PD:00, ID:01*/ \"A\", MENU_TEXT,\r\n";
    for (int i = 0; i < 25; ++i) text += "/*MENU  ST:2, PD:99, ID:02*/ \"far\", MENU_TEXT,\r\n";
    const QString path = PathOf("many_skips.h");
    QVERIFY(WriteFile(path, text));
    TWindow w;
    w.Log->ImportAnswer = path;
    w.Run(Editor::ObjectName::ImportAction);
    QCOMPARE(w.Log->Messages.size(), 1);
    const QStringList lines = w.Log->Messages.first().split('\n');
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QVERIFY(lines.at(20).startsWith("Line 21: "));
    QCOMPARE(lines.last(), QStringLiteral("... and 5 more."));
  }

  void ImportedCaptionsAreLatinOneText() {
    const QString path = PathOf("latin1.h");
    // The bytes FC and E9 are written as they are; alone they are not valid UTF-8, so reading the
    // file as UTF-8 would not give the expected letters.
    QVERIFY(
        WriteFile(path, "/*MENU  ST:2, PD:00, ID:01*/ \"Men\xFC\", MENU_TEXT,/*DEF m\xE9*/\r\n"));
    TWindow w;
    w.Log->ImportAnswer = path;
    w.Run(Editor::ObjectName::ImportAction);
    TMenuTreeNode* item = w.Root()->Child(0);
    QCOMPARE(w.Model()->IndexOf(item).data().toString(), QString::fromUtf8("Men\xC3\xBC"));
    // The grid shows the properties of the current item, so the item is selected before its define
    // is read there.
    w.Doc->SetCurrentItem(item);
    QCOMPARE(w.Grid()->Value(Editor::TPropertyId::Define), QString::fromUtf8("m\xC3\xA9"));
  }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT is included at the
// end, after the class.
QTEST_MAIN(ImportExportTest)
#include "import_export_test.moc"
