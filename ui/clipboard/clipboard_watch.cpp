/*
 * Tracks the kind of thing on the clipboard and fetches menu items or text when asked. Each change
 * runs Follow, which either reads Qt's clipboard at once or, for another program's data on X11,
 * sets Unknown and sends a question whose answer arrives later through the socket notifier in
 * TakeFormats. Both ways end in SetContents, which signals real changes only. ReadItems and
 * ReadText choose between the same two sources, and failures to fetch or decode reach the caller
 * as ENothingToPaste.
 */
#include "ui/clipboard/clipboard_watch.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>

#include "model/subtree_bytes.h"
#include "ui/clipboard/subtree_clipboard.h"
#include "ui/clipboard/x11_clipboard.h"

namespace Editor {

namespace {

// How long Paste waits for each answer of another program that holds the clipboard.
constexpr std::chrono::milliseconds kPastePatience{1500};
// How long the question about the formats stays open; the answer changes nothing but Paste's
// state, so a late one is not missed much.
constexpr std::chrono::milliseconds kFormatsPatience{3000};

const char kNoItems[] = "The clipboard holds no menu items to paste.";

// Null data becomes Empty, the default kind of TClipboardContents.
TClipboardContents ContentsOf(const QMimeData* Data) {
  return Data ? ContentsOfFormats(Data->formats()) : TClipboardContents{};
}

}  // namespace

TClipboardWatch::TClipboardWatch(QObject* Parent) : QObject(Parent) {
  // x11_ stays null on other platforms and also when Connect gives nothing; from then on AsksQt
  // sends everything to Qt.
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) x11_ = TX11Clipboard::Connect();
  if (x11_) {
    answers_ = new QSocketNotifier(x11_->SocketDescriptor(), QSocketNotifier::Read, this);
    connect(answers_, &QSocketNotifier::activated, this, &TClipboardWatch::TakeFormats);
    question_ = new QTimer(this);
    question_->setSingleShot(true);
    question_->setInterval(kFormatsPatience);
    // Only the question is dropped. The contents stay Unknown, so the user can still try to paste.
    connect(question_, &QTimer::timeout, this, [this] { x11_->DropFormatsQuestion(); });
  }
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TClipboardWatch::Follow);
  // What is already on the clipboard at start brings no change signal, so it is looked at once
  // here.
  Follow();
}

TClipboardWatch::~TClipboardWatch() {
  // The notifier goes before the connection whose socket it watches.
  delete answers_;
}

bool TClipboardWatch::AsksQt() const { return !x11_ || QApplication::clipboard()->ownsClipboard(); }

void TClipboardWatch::Follow() {
  if (AsksQt()) {
    // A question still open concerns the previous owner; its late answer would overwrite the
    // contents set below.
    if (x11_) {
      question_->stop();
      x11_->DropFormatsQuestion();
    }
    SetContents(ContentsOf(QApplication::clipboard()->mimeData()));
    return;
  }
  // Paste may try until the owner has named its formats.
  SetContents({TClipboardKind::Unknown, QString()});
  x11_->AskFormats();
  // Starting a running timer restarts it, so a new owner gets the full three seconds.
  question_->start();
}

void TClipboardWatch::TakeFormats() {
  const std::optional<std::vector<std::string>> formats = x11_->ReadEvents();
  // No list of formats yet: the question stays open and its timer keeps running.
  if (!formats) return;
  question_->stop();
  QStringList names;
  for (const std::string& format : *formats) names.append(QString::fromLatin1(format));
  SetContents(ContentsOfFormats(names));
}

void TClipboardWatch::SetContents(const TClipboardContents& Contents) {
  if (Contents.Kind == contents_.Kind && Contents.What == contents_.What) return;
  contents_ = Contents;
  emit ContentsChanged();
}

std::vector<Model::TNodeRecord> TClipboardWatch::ReadItems() {
  try {
    // Called inside the try, so damaged bytes from another program turn into ENothingToPaste just
    // as those from Qt's clipboard do.
    if (!AsksQt()) return ReadForeignItems();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString reason = NothingToPasteReason(ContentsOf(data));
    if (!reason.isEmpty()) throw ENothingToPaste(reason.toStdString());
    return SubtreeFromMimeData(data);
  } catch (const Model::ESubtreeBytesError& error) {
    throw ENothingToPaste(error.what());
  }
}

QString TClipboardWatch::ReadText() {
  if (AsksQt()) return QApplication::clipboard()->text();
  // Only Empty is refused up front. Other kinds may offer text as well, as copied menu items do,
  // so the owner is asked.
  if (contents_.Kind == TClipboardKind::Empty) {
    throw ENothingToPaste(NothingToPasteReason(contents_).toStdString());
  }
  const auto checkSize = [](uint64_t Size) {
    // A size equal to the limit passes; one byte more is refused.
    if (Size > Model::kMostClipboardText) {
      throw ENothingToPaste("The clipboard holds " + std::to_string(Size) +
                            " bytes of text; a value takes at most " +
                            std::to_string(Model::kMostClipboardText) + ".");
    }
  };
  // Queued before the fetch so that it runs on return to the event loop even when the fetch
  // throws; it picks up a formats answer read during the wait.
  QTimer::singleShot(0, this, &TClipboardWatch::TakeFormats);
  try {
    // UTF-8 is tried first because STRING is Latin-1 and cannot carry other characters. An empty
    // result moves on to STRING, while an owner error ends the attempt. Each request has its own
    // 1500 ms.
    if (std::optional<std::string> text = x11_->Fetch("UTF8_STRING", kPastePatience, checkSize)) {
      return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    if (std::optional<std::string> text = x11_->Fetch("STRING", kPastePatience, checkSize)) {
      return QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size()));
    }
  } catch (const EClipboardOwnerError& error) {
    throw ENothingToPaste(error.what());
  }
  throw ENothingToPaste("The clipboard holds no text.");
}

std::vector<Model::TNodeRecord> TClipboardWatch::ReadForeignItems() {
  const QString reason = NothingToPasteReason(contents_);
  if (!reason.isEmpty()) throw ENothingToPaste(reason.toStdString());
  // An answer about the formats read during the wait below does not wake the notifier.
  QTimer::singleShot(0, this, &TClipboardWatch::TakeFormats);
  std::optional<std::string> bytes;
  try {
    bytes = x11_->Fetch(kSubtreeMimeType.toStdString(), kPastePatience,
                        [](uint64_t Size) { Model::CheckSubtreeByteCount(Size); });
  } catch (const EClipboardOwnerError& error) {
    throw ENothingToPaste(error.what());
  }
  // Can happen when the paste was tried while the contents were still Unknown.
  if (!bytes) throw ENothingToPaste(kNoItems);
  return Model::SubtreeFromBytes(*bytes);
}

}  // namespace Editor
