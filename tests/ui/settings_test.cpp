// What the window keeps between sessions: the recent files, read from the first bytes of their
// list however far it has grown, the list an earlier version kept in the settings file taken
// over, and a settings folder that cannot be written said once.

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>

#include "ui/settings/app_settings.h"
#include "ui/settings/recent_file_list.h"
#include "window_test_support.h"

using TestSupport::TWindow;

namespace {

QString ListPath() { return Editor::SettingsFolder() + QStringLiteral("/recent-files"); }

QStringList Listed(const Editor::TMainWindow& Form) {
  QStringList paths;
  for (QAction* action :
       Form.findChild<QMenu*>(QLatin1String(Editor::ObjectName::RecentMenu))->actions()) {
    paths.append(action->toolTip());
  }
  return paths;
}

bool WriteFile(const QString& Path, const QByteArray& Bytes) {
  if (!QDir().mkpath(QFileInfo(Path).absolutePath())) return false;
  QFile file(Path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(Bytes) == Bytes.size();
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  // Paths in dir_; the first Existing of them are files that are there.
  QStringList Paths(int Count, int Existing) const {
    QStringList paths;
    for (int i = 0; i < Count; ++i) {
      paths.append(dir_.filePath(QStringLiteral("menu%1.h").arg(i)));
      if (i < Existing && !WriteFile(paths.last(), QByteArray())) return {};
    }
    return paths;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    TestSupport::UseScratchSettings();
  }

  void cleanup() {
    QFile::remove(ListPath());
    Editor::AppSettings().remove(QStringLiteral("files/recent"));
  }

  // A list of 100,000 entries, the first twenty of them files that are there: the menu offers
  // the first eight.
  void RecentFilesOfAHugeListAreTheFirstEight() {
    const QStringList paths = Paths(100000, 20);
    QVERIFY(!paths.isEmpty());
    QVERIFY(WriteFile(ListPath(), paths.join(QLatin1Char('\n')).toUtf8()));
    TWindow w;
    QCOMPARE(Listed(*w.Form), paths.mid(0, Editor::kRecentFileCount));
  }

  // What the list's reading takes: the first eight paths, from no more than its first 64 KiB.
  void ReadingTakesTheFirstBytesOnly_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("paths");
    QStringList many;
    for (int i = 0; i < 100000; ++i) many.append(QStringLiteral("/a/folder/menu%1.h").arg(i));
    QTest::newRow("100,000 entries") << many.join(QLatin1Char('\n')).toUtf8() << many.mid(0, 8);
    QTest::newRow("blank lines, no last line break")
        << QByteArray("/a.h\n\n/b \xc3\xbc.h\n\n/c.h") << QStringList{"/a.h", "/b ü.h", "/c.h"};
    QTest::newRow("a first line of 100 KiB") << QByteArray(100 * 1024, 'x') + "\n/a.h\n"
                                             << QStringList();
  }

  void ReadingTakesTheFirstBytesOnly() {
    QFETCH(QByteArray, list);
    QFETCH(QStringList, paths);
    QBuffer device(&list);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(Editor::ReadRecentFiles(device), paths);
    QVERIFY2(device.pos() <= 64 * 1024, qPrintable(QString::number(device.pos())));
  }

  // The list an earlier version kept in the settings file is taken over once, and goes from
  // there.
  void ListInTheSettingsFileIsTakenOver() {
    const QStringList paths = Paths(3, 3);
    QFile::remove(paths.at(1));
    Editor::AppSettings().setValue(QStringLiteral("files/recent"), paths);
    {
      TWindow w;
      QCOMPARE(Listed(*w.Form), (QStringList{paths.at(0), paths.at(2)}));
    }
    QVERIFY(!Editor::AppSettings().contains(QStringLiteral("files/recent")));
    QFile list(ListPath());
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(list.readAll()), paths.join(QLatin1Char('\n')) + "\n");
  }

  // A settings folder that cannot be written (a file stands where it would be) is said once,
  // at the start, and not again when an export cannot be remembered; the session keeps its
  // recent files all the same.
  void SettingsFolderThatCannotBeWrittenIsSaidOnce() {
    const QString blocker = dir_.filePath(QStringLiteral("not a folder"));
    QVERIFY(WriteFile(blocker, "a file where the settings folder would be"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker);
    const QString message =
        QStringLiteral("Settings cannot be saved: the folder \"%1/Quintrel\" cannot be written.")
            .arg(blocker);
    auto log = std::make_shared<TestSupport::TDialogLog>();
    Editor::TOpenDocument document;
    Editor::TMainWindow form(document, std::make_unique<TestSupport::TScriptedDialogs>(log));
    QSignalSpy shown(form.statusBar(), &QStatusBar::messageChanged);
    QCOMPARE(form.statusBar()->currentMessage(), message);

    log->ExportAnswer = dir_.filePath(QStringLiteral("exported.h"));
    form.findChild<QAction*>(QLatin1String(Editor::ObjectName::AddAction))->trigger();
    form.findChild<QAction*>(QLatin1String(Editor::ObjectName::ExportAction))->trigger();
    QCOMPARE(log->Messages, QStringList{"Export Success"});
    QCOMPARE(Listed(form), QStringList{log->ExportAnswer});
    for (const QList<QVariant>& signal : shown) QVERIFY(signal.at(0).toString() != message);
    TestSupport::UseScratchSettings();
  }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
