// The program's own dialogs: the file dialogs offer menu files as designed, and an answer
// comes back as a file name (with ".h" added to a bare name) or as nothing on cancel.

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/qt_user_dialogs.h"

class QtUserDialogsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  // Runs Ask while a timer hands the file dialog it opens to Answer.
  static QString AnswerFileDialog(const std::function<QString()>& Ask,
                                  const std::function<void(QFileDialog&)>& Answer) {
    QTimer timer;
    bool answered = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || answered) return;
      answered = true;
      Answer(*dialog);
    });
    timer.start(10);
    return Ask();
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void ImportDialogOpensAnExistingMenuFile() {
    Editor::TQtUserDialogs dialogs;
    const QString existing = dir_.filePath("menu.h");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const QString chosen = AnswerFileDialog(
        [&] { return dialogs.AskImportFileName(nullptr); },
        [&](QFileDialog& d) {
          QCOMPARE(d.objectName(), QStringLiteral("dlgOpen1"));
          QCOMPARE(d.nameFilters(), QStringList({"Menu File (*.h)", "All File(*.*)"}));
          QCOMPARE(d.defaultSuffix(), QStringLiteral("h"));
          QCOMPARE(d.fileMode(), QFileDialog::ExistingFile);
          QCOMPARE(d.acceptMode(), QFileDialog::AcceptOpen);
          d.setDirectory(dir_.path());
          d.selectFile(existing);
          static_cast<QDialog&>(d).accept();  // as the OK button does
        });
    QCOMPARE(chosen, existing);
  }

  void ExportDialogAddsTheSuffixAndNeverAsksToReplace() {
    Editor::TQtUserDialogs dialogs;
    const QString chosen = AnswerFileDialog(
        [&] { return dialogs.AskExportFileName(nullptr); },
        [&](QFileDialog& d) {
          QCOMPARE(d.objectName(), QStringLiteral("dlgSave1"));
          QCOMPARE(d.nameFilters(), QStringList({"Menu File (*.h)", "All File(*.*)"}));
          QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
          QVERIFY(d.testOption(QFileDialog::DontConfirmOverwrite));
          d.setDirectory(dir_.path());
          d.selectFile(dir_.filePath("menu"));
          static_cast<QDialog&>(d).accept();  // as the OK button does
        });
    QCOMPARE(chosen, dir_.filePath("menu.h"));
  }

  void CancelAnswersNothing() {
    Editor::TQtUserDialogs dialogs;
    const auto cancel = [](QFileDialog& d) { d.reject(); };
    QCOMPARE(AnswerFileDialog([&] { return dialogs.AskImportFileName(nullptr); }, cancel),
             QString());
    QCOMPARE(AnswerFileDialog([&] { return dialogs.AskExportFileName(nullptr); }, cancel),
             QString());
  }
};

QTEST_MAIN(QtUserDialogsTest)
#include "qt_user_dialogs_test.moc"
