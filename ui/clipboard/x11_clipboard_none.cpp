// Without X11 there is no other program's clipboard to read here: the window asks Qt.
#include "ui/clipboard/x11_clipboard.h"

namespace Editor {

struct TX11Clipboard::TImpl {};

TX11Clipboard::TX11Clipboard(std::unique_ptr<TImpl> Impl) : impl_(std::move(Impl)) {}

TX11Clipboard::~TX11Clipboard() = default;

std::unique_ptr<TX11Clipboard> TX11Clipboard::Connect() { return nullptr; }

int TX11Clipboard::SocketDescriptor() const { return -1; }

void TX11Clipboard::AskFormats() {}

void TX11Clipboard::DropFormatsQuestion() {}

std::optional<std::vector<std::string>> TX11Clipboard::ReadEvents() { return std::nullopt; }

std::optional<std::string> TX11Clipboard::Fetch(const std::string&, std::chrono::milliseconds,
                                                const std::function<void(uint64_t)>&) {
  return std::nullopt;
}

}  // namespace Editor
