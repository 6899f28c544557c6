#pragma once
// What the clipboard holds, followed for Paste without ever waiting for the clipboard's owner,
// and the items to paste, read with a bounded wait. What this program put on the clipboard is
// known without asking anyone. Another program's clipboard is asked through a display
// connection of our own (on X11): an owner that never answers costs nothing until the user
// pastes, and then a second and a half.

#include <QObject>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/subtree_records.h"
#include "ui/clipboard/clipboard_contents.h"

class QMimeData;
class QSocketNotifier;
class QTimer;

namespace Editor {

class TX11Clipboard;

// Why Paste takes nothing; the message is the one the user sees.
class ENothingToPaste : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TClipboardWatch : public QObject {
  Q_OBJECT
 public:
  explicit TClipboardWatch(QObject* Parent);
  ~TClipboardWatch() override;

  // As of the clipboard's last change: Unknown while another program has not said.
  const TClipboardContents& Contents() const { return contents_; }

  // The items on the clipboard. Throws ENothingToPaste when it holds none, when they are
  // damaged or beyond what a paste takes, or when their owner does not hand them over in time.
  std::vector<Model::TNodeRecord> ReadItems();

  // The clipboard's text, for a value editor. Throws ENothingToPaste when it holds none, more
  // than a value takes (64 KiB), or when its owner does not hand it over in time.
  QString ReadText();

 signals:
  void ContentsChanged();

 private:
  // Whether Qt's clipboard is asked: always off X11, and on it for data of this program's.
  bool AsksQt() const;
  void Follow();
  void TakeFormats();
  void SetContents(const TClipboardContents& Contents);
  std::vector<Model::TNodeRecord> ReadForeignItems();

  std::unique_ptr<TX11Clipboard> x11_;  // nullptr: Qt's clipboard is asked
  QSocketNotifier* answers_ = nullptr;
  QTimer* question_ = nullptr;  // how long the owner may take to name its formats
  TClipboardContents contents_;
};

}  // namespace Editor
