// The program's own dialogs: the file dialogs offer menu files as designed, and an answer
// comes back as a file name (with ".h" added to a bare name) or as nothing on cancel.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/dialogs/qt_user_dialogs.h"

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
      // A failed check returns early: the dialog must not stay open and hang the test.
      if (dialog->isVisible()) dialog->reject();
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
        [&] { return dialogs.AskImportFileName(nullptr, dir_.path()); },
        [&](QFileDialog& d) {
          QCOMPARE(d.objectName(), QStringLiteral("dlgOpen1"));
          QCOMPARE(d.directory().absolutePath(), QDir(dir_.path()).absolutePath());
          QCOMPARE(d.nameFilters(), QStringList({"Menu File (*.h)", "All File(*.*)"}));
          // A name typed without ".h" is looked for as typed: "/etc/passwd" is not "passwd.h".
          QCOMPARE(d.defaultSuffix(), QString());
          QCOMPARE(d.fileMode(), QFileDialog::ExistingFile);
          // "All File(*.*)", picked from its list, lists every file, those without a dot too.
          auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
          auto* files = d.findChild<QFileSystemModel*>();
          QVERIFY(types && files);
          QCOMPARE(files->nameFilters(), QStringList({"*.h"}));
          types->setFocus();
          QTest::keyClick(types, Qt::Key_Down);
          QCOMPARE(types->currentText(), QStringLiteral("All File(*.*)"));
          QCOMPARE(files->nameFilters(), QStringList());
          QCOMPARE(d.acceptMode(), QFileDialog::AcceptOpen);
          d.selectFile(existing);
          static_cast<QDialog&>(d).accept();  // as the OK button does
        });
    QCOMPARE(chosen, existing);
  }

  void ExportDialogAddsTheSuffixAndAsksBeforeReplacing() {
    Editor::TQtUserDialogs dialogs;
    QFile existing(dir_.filePath("menu.h"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // The question about the existing file, answered Yes.
    QString asked;
    QTimer answerQuestion;
    QObject::connect(&answerQuestion, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !asked.isEmpty()) return;
      asked = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    answerQuestion.start(10);
    const QString chosen = AnswerFileDialog(
        [&] { return dialogs.AskExportFileName(nullptr, dir_.filePath("last.h")); },
        [&](QFileDialog& d) {
          QCOMPARE(d.objectName(), QStringLiteral("dlgSave1"));
          // It opens on the file last used, in its folder.
          QCOMPARE(d.directory().absolutePath(), QDir(dir_.path()).absolutePath());
          QCOMPARE(d.nameFilters(), QStringList({"Menu File (*.h)", "All File(*.*)"}));
          QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
          QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
          QCOMPARE(d.defaultSuffix(), QStringLiteral("h"));
          d.selectFile(dir_.filePath("menu"));
          static_cast<QDialog&>(d).accept();  // as the OK button does
        });
    QCOMPARE(chosen, dir_.filePath("menu.h"));
    QVERIFY2(asked.contains(QStringLiteral("menu.h")), qPrintable(asked));
  }

  void CancelAnswersNothing() {
    Editor::TQtUserDialogs dialogs;
    const auto cancel = [](QFileDialog& d) { d.reject(); };
    QCOMPARE(AnswerFileDialog([&] { return dialogs.AskImportFileName(nullptr, {}); }, cancel),
             QString());
    QCOMPARE(AnswerFileDialog([&] { return dialogs.AskExportFileName(nullptr, {}); }, cancel),
             QString());
  }

  void UnexportedChangesQuestionAnswersWithTheButtonPressed() {
    Editor::TQtUserDialogs dialogs;
    using Editor::TUnexportedAnswer;
    const QList<QPair<QString, TUnexportedAnswer>> buttons = {
        {"Export", TUnexportedAnswer::Export},
        {"Discard", TUnexportedAnswer::Discard},
        {"Cancel", TUnexportedAnswer::Cancel},
        {"", TUnexportedAnswer::Cancel}};  // Escape
    for (const auto& [caption, answer] : buttons) {
      QTimer timer;
      QString shown;
      bool mnemonics = true;
      QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !shown.isEmpty()) return;
        shown = box->text() + " " + box->informativeText();
        if (caption.isEmpty()) {
          QTest::keyClick(box, Qt::Key_Escape);
          return;
        }
        for (QAbstractButton* button : box->buttons()) {
          // Every button has a mnemonic, its first letter: Alt+E, Alt+D, Alt+C.
          const QString text = button->text().remove('&');
          if (button->text() != QStringLiteral("&") + text) mnemonics = false;
          if (text == caption) button->click();
        }
      });
      timer.start(10);
      QCOMPARE(dialogs.AskUnexportedChanges(nullptr, QStringLiteral("closing")), answer);
      QVERIFY(mnemonics);
      QCOMPARE(shown, QStringLiteral("The menu has changes that were not exported. Export them "
                                     "before closing?"));
    }
  }

  // Escape keeps the copy for the next start (Later), as Return restores it.
  void RestoreQuestionAnswersWithTheKeyOrButtonPressed() {
    Editor::TQtUserDialogs dialogs;
    using Editor::TRecoveryAnswer;
    const QList<QPair<QString, TRecoveryAnswer>> presses = {{"Return", TRecoveryAnswer::Restore},
                                                            {"Escape", TRecoveryAnswer::Later},
                                                            {"Discard", TRecoveryAnswer::Discard},
                                                            {"Later", TRecoveryAnswer::Later}};
    for (const auto& [press, answer] : presses) {
      QTimer timer;
      int ticks = 0;
      QObject::connect(&timer, &QTimer::timeout, [&, press = press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (ticks++ > 0) {
          // A key the box ignored must not hang the test: Restore, the first button, answers.
          box->buttons().first()->click();
          return;
        }
        if (press == QStringLiteral("Return")) {
          QTest::keyClick(box, Qt::Key_Return);
        } else if (press == QStringLiteral("Escape")) {
          QTest::keyClick(box, Qt::Key_Escape);
        } else {
          for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove('&') == press) button->click();
          }
        }
      });
      timer.start(10);
      QCOMPARE(dialogs.AskRestoreChanges(nullptr, QStringLiteral("Found.")), answer);
    }
  }

  // The question before look-alikes are written: only Yes writes them; Return (the default
  // button) and Escape both answer No.
  void LookAlikeQuestionWritesThemOnlyOnYes() {
    Editor::TQtUserDialogs dialogs;
    const struct {
      std::function<void(QMessageBox&)> answer;
      bool expected;
    } cases[] = {
        {[](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
        {[](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
        {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
    };
    for (const auto& c : cases) {
      QTimer timer;
      QString shown;
      QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !shown.isEmpty()) return;
        shown = box->text();
        QCOMPARE(box->objectName(), QStringLiteral("dlgLookAlikes"));
        c.answer(*box);
        if (box->isVisible()) box->reject();  // a failed check must not leave it open
      });
      timer.start(10);
      QCOMPARE(dialogs.AskWriteLookAlikes(nullptr, QStringLiteral("ß → β?")), c.expected);
      QCOMPARE(shown, QStringLiteral("ß → β?"));
    }
  }
};

QTEST_MAIN(QtUserDialogsTest)
#include "qt_user_dialogs_test.moc"
