#pragma once
// What the window tests share: dialogs that answer from a script and record what the window
// showed, and small helpers to read the tree.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include "model/menu_tree_node.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/document/document_edits.h"
#include "ui/document/open_document.h"
#include "ui/main_window.h"
#include "ui/properties/property_panel.h"
#include "ui/widgets/menu_tree_model.h"
#include "ui/widgets/object_names.h"

namespace TestSupport {

// Types Text key by key into Widget; characters beyond ASCII arrive as key events carrying
// their text, as a keyboard layout or input method delivers them.
inline void TypeText(QWidget* Widget, const QString& Text) {
  for (QChar c : Text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(Widget, c.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(Widget, &press);
    QApplication::sendEvent(Widget, &release);
  }
}

// What the scripted dialogs record; the test keeps it after the window took the dialogs.
struct TDialogLog {
  QString ImportAnswer;       // file name the next Import dialog returns ("" = cancel)
  QString ExportAnswer;       // likewise for Export
  QString ProjectAnswer;      // the folder Export Firmware Project is given ("" = cancel)
  QStringList ProjectStarts;  // where each folder dialog opened
  // What the question about unexported changes answers.
  Editor::TUnexportedAnswer UnexportedAnswer = Editor::TUnexportedAnswer::Cancel;
  int ImportAsked = 0;
  int ExportAsked = 0;
  QStringList UnexportedAsked;  // the action each question named
  // What the question about recovered changes answers, and each question asked.
  Editor::TRecoveryAnswer RecoveryAnswer = Editor::TRecoveryAnswer::Restore;
  QStringList RecoveryAsked;
  // What the questions before replacing a file changed on disk, or creating a gone one again,
  // answer, and the files each named.
  Editor::TChangedFileAnswer ChangedFileAnswer = Editor::TChangedFileAnswer::Cancel;
  bool RecreateAnswer = false;
  // What the question about look-alikes for a change of character set answers, and each
  // question asked.
  bool LookAlikeAnswer = false;
  QStringList LookAlikesAsked;
  std::function<void()> WhileAskingLookAlikes;  // run while the question is open, if set
  QStringList ChangedFileAsked, GoneFileAsked;
  QStringList UnknownFileAsked;      // files Export would replace without knowing what they hold
  QString ImportStart, ExportStart;  // where the file dialogs last opened
  QStringList Messages;
  QStringList Errors;
};

class TScriptedDialogs : public Editor::IUserDialogs {
 public:
  explicit TScriptedDialogs(std::shared_ptr<TDialogLog> Log) : log_(std::move(Log)) {}
  QString AskImportFileName(QWidget*, const QString& StartFolder) override {
    ++log_->ImportAsked;
    log_->ImportStart = StartFolder;
    return log_->ImportAnswer;
  }
  QString AskExportFileName(QWidget*, const QString& StartFile) override {
    ++log_->ExportAsked;
    log_->ExportStart = StartFile;
    return log_->ExportAnswer;
  }
  QString AskProjectFolder(QWidget*, const QString& StartFolder) override {
    log_->ProjectStarts.append(StartFolder);
    return log_->ProjectAnswer;
  }
  Editor::TUnexportedAnswer AskUnexportedChanges(QWidget*, const QString& Action) override {
    log_->UnexportedAsked.append(Action);
    return log_->UnexportedAnswer;
  }
  Editor::TRecoveryAnswer AskRestoreChanges(QWidget*, const QString& Question) override {
    log_->RecoveryAsked.append(Question);
    return log_->RecoveryAnswer;
  }
  Editor::TChangedFileAnswer AskReplaceChangedFile(QWidget*, const QString& FileName) override {
    log_->ChangedFileAsked.append(FileName);
    return log_->ChangedFileAnswer;
  }
  Editor::TChangedFileAnswer AskReplaceUnknownFile(QWidget*, const QString& FileName) override {
    log_->UnknownFileAsked.append(FileName);
    return log_->ChangedFileAnswer;
  }
  bool AskRecreateGoneFile(QWidget*, const QString& FileName) override {
    log_->GoneFileAsked.append(FileName);
    return log_->RecreateAnswer;
  }
  bool AskWriteLookAlikes(QWidget*, const QString& Question) override {
    log_->LookAlikesAsked.append(Question);
    if (log_->WhileAskingLookAlikes) log_->WhileAskingLookAlikes();
    return log_->LookAlikeAnswer;
  }
  void ShowMessage(QWidget*, const QString& Text) override { log_->Messages.append(Text); }
  void ShowError(QWidget*, const QString& Text) override { log_->Errors.append(Text); }

 private:
  std::shared_ptr<TDialogLog> log_;
};

// Keeps the window's settings (last folder, recent files, geometry) in a folder of the test
// run's own, never in the user's.
inline void UseScratchSettings() {
  static QTemporaryDir folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

// A shown window with scripted dialogs on an open document of its own, and handles on its parts.
struct TWindow {
  TWindow()
      : Log((UseScratchSettings(), std::make_shared<TDialogLog>())),
        Doc(std::make_unique<Editor::TOpenDocument>()),
        Form(std::make_unique<Editor::TMainWindow>(*Doc, std::make_unique<TScriptedDialogs>(Log))) {
    Form->show();
    if (!QTest::qWaitForWindowExposed(Form.get())) qWarning("window not exposed");
  }

  QTreeView* Tree() const {
    return Form->findChild<QTreeView*>(QLatin1String(Editor::ObjectName::MenuTree));
  }
  Editor::TPropertyPanel* Grid() const {
    return Form->findChild<Editor::TPropertyPanel*>(
        QLatin1String(Editor::ObjectName::PropertyPanel));
  }
  Editor::TMenuTreeModel* Model() const {
    return static_cast<Editor::TMenuTreeModel*>(Tree()->model());
  }
  QAction* Action(const char* Name) const {
    return Form->findChild<QAction*>(QString::fromLatin1(Name));
  }
  void Run(const char* ActionName) const { Action(ActionName)->trigger(); }
  Model::TMenuTree& MenuTree() const { return Doc->Tree(); }
  Editor::TEditHistory& History() const { return Doc->History(); }
  Model::TMenuTreeNode* Root() const { return MenuTree().Root(); }

  // The line edit of the value cell of Id, opened for editing.
  QLineEdit* EditLine(Editor::TPropertyId Id) const {
    QWidget* editor = Grid()->EditValue(Id);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
  }
  // Replaces the value of Id by typing: the old text is selected, then Text typed key by key.
  void Retype(Editor::TPropertyId Id, const QString& Text) const {
    QLineEdit* line = EditLine(Id);
    QVERIFY2(line, qPrintable("no editor for " + Editor::TPropertyPanel::Label(Id)));
    line->selectAll();
    if (Text.isEmpty()) {
      QTest::keyClick(line, Qt::Key_Delete);
    } else {
      TypeText(line, Text);
    }
  }

  std::shared_ptr<TDialogLog> Log;
  std::unique_ptr<Editor::TOpenDocument> Doc;
  std::unique_ptr<Editor::TMainWindow> Form;
};

inline QStringList ChildCaptions(const Model::TMenuTreeNode* Node) {
  QStringList captions;
  for (int i = 0; i < Node->ChildCount(); ++i) {
    captions.append(QString::fromLatin1(Node->Child(i)->Caption().c_str()));
  }
  return captions;
}

// Writes Bytes as the whole file at Path; false when it cannot.
inline bool WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile file(Path);
  return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

// The bytes of the file at Path; empty when it cannot be read.
inline QByteArray ReadFile(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Action's text as its menu shows it: without the mark of its access key ("&Undo" is "Undo",
// "&&" one "&").
inline QString MenuText(const QAction* Action) {
  const QString text = Action->text();
  QString shown;
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text.at(i);
  }
  return shown;
}

inline QString CaptionOf(const Model::TMenuTreeNode* Node) {
  return Node ? QString::fromLatin1(Node->Caption().c_str()) : QStringLiteral("<none>");
}

}  // namespace TestSupport
