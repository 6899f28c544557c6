#pragma once
// The clipboard of another program on X11, read through a display connection of the editor's
// own. Qt's clipboard waits up to five seconds for an owner that does not answer, with the
// window frozen, and asks again on the next look. Here the question about the formats waits
// for nothing (its answer is read when it arrives), and a fetch of the data gives up after a
// time the caller sets, checking the size the owner announces before it takes any byte.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Editor {

// The owner did not answer in time, or the display is gone; the message is the user's.
class EClipboardOwnerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TX11Clipboard {
 public:
  // A connection to the display that DISPLAY names, which is the one Qt's X11 platform
  // shows the window on; nullptr when it cannot be reached or X11 is not built in.
  static std::unique_ptr<TX11Clipboard> Connect();
  ~TX11Clipboard();
  TX11Clipboard(const TX11Clipboard&) = delete;
  TX11Clipboard& operator=(const TX11Clipboard&) = delete;

  // The connection's socket: it turns readable when events arrive for ReadEvents.
  int SocketDescriptor() const;

  // Asks the clipboard's owner which formats it offers; the answer comes through ReadEvents.
  // A question still open is dropped.
  void AskFormats();
  // Drops the open question: an answer that comes after it is not taken.
  void DropFormatsQuestion();
  // Handles the events that have arrived. Returns the formats once the answer to AskFormats
  // is there: empty when nobody holds the clipboard or its owner names none.
  std::optional<std::vector<std::string>> ReadEvents();

  // The clipboard's data in format Target, or nothing when its owner does not offer it.
  // Each answer of the owner is awaited at most Patience, and the whole transfer a few times
  // that; then EClipboardOwnerError. CheckSize gets the size the owner announces before any
  // byte is taken, and during a transfer in parts the bytes so far; it raises to refuse them.
  std::optional<std::string> Fetch(const std::string& Target, std::chrono::milliseconds Patience,
                                   const std::function<void(uint64_t)>& CheckSize);

 private:
  struct TImpl;
  explicit TX11Clipboard(std::unique_ptr<TImpl> Impl);
  std::unique_ptr<TImpl> impl_;
};

}  // namespace Editor
