// Built only where X11 is, which is never Windows (see ui/CMakeLists.txt); elsewhere
// x11_clipboard_none.cpp stands in.
#include "ui/clipboard/x11_clipboard.h"

#ifndef _WIN32
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace Editor {

namespace {

using TClock = std::chrono::steady_clock;

// A transfer in parts may take this many times the patience for one answer, in all.
constexpr int kTransferPatienceFactor = 8;
// Far more formats than any program offers for one thing; the rest are not looked at.
constexpr uint32_t kMostFormats = 256;

const char kNoAnswer[] = "The clipboard's owner does not answer.";
const char kDisplayGone[] = "The connection to the display is lost.";

// xcb hands out replies and events in malloc'ed blocks.
struct TFree {
  void operator()(void* Block) const { std::free(Block); }
};
template <typename T>
using TXcbPtr = std::unique_ptr<T, TFree>;

int EventType(const xcb_generic_event_t& Event) { return Event.response_type & 0x7f; }

}  // namespace

struct TX11Clipboard::TImpl {
  xcb_connection_t* Connection = nullptr;
  xcb_window_t Root = XCB_NONE;
  xcb_atom_t Clipboard = XCB_NONE, Targets = XCB_NONE, Incr = XCB_NONE, Property = XCB_NONE;
  // The window that asked for the formats, while the question is open.
  xcb_window_t FormatsRequestor = XCB_NONE;
  std::optional<std::vector<std::string>> Formats;  // an answer not yet taken

  ~TImpl() {
    if (Connection) xcb_disconnect(Connection);
  }

  xcb_atom_t Intern(const std::string& Name) const {
    TXcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, static_cast<uint16_t>(Name.size()), Name.data()),
        nullptr));
    return reply ? reply->atom : XCB_NONE;
  }

  // Each request gets a window of its own, so that an answer to an older one, which a slow
  // owner may still send, never passes for the answer to a newer one: its window is gone.
  xcb_window_t NewRequestor() const {
    const xcb_window_t window = xcb_generate_id(Connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(Connection, XCB_COPY_FROM_PARENT, window, Root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    return window;
  }

  void Ask(xcb_window_t Requestor, xcb_atom_t Target) const {
    xcb_convert_selection(Connection, Requestor, Clipboard, Target, Property, XCB_CURRENT_TIME);
    xcb_flush(Connection);
  }

  void DropFormatsQuestion() {
    if (FormatsRequestor == XCB_NONE) return;
    xcb_destroy_window(Connection, FormatsRequestor);
    xcb_flush(Connection);
    FormatsRequestor = XCB_NONE;
  }

  // The names of the targets the owner wrote to Requestor's property, at most kMostFormats.
  std::vector<std::string> TargetNames(xcb_window_t Requestor) const {
    TXcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection,
        xcb_get_property(Connection, 1, Requestor, Property, XCB_ATOM_ATOM, 0, kMostFormats),
        nullptr));
    std::vector<std::string> names;
    if (!reply || reply->format != 32) return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto count = static_cast<size_t>(xcb_get_property_value_length(reply.get())) / 4;
    // All questions first, then the answers: one wait for the server, not one per name.
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (size_t i = 0; i < count; ++i) cookies.push_back(xcb_get_atom_name(Connection, atoms[i]));
    for (const xcb_get_atom_name_cookie_t& cookie : cookies) {
      TXcbPtr<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(Connection, cookie, nullptr));
      if (!name) continue;
      names.emplace_back(xcb_get_atom_name_name(name.get()),
                         static_cast<size_t>(xcb_get_atom_name_name_length(name.get())));
    }
    return names;
  }

  // Takes what concerns the formats question; other events are of no interest here.
  void Handle(const xcb_generic_event_t& Event) {
    if (EventType(Event) != XCB_SELECTION_NOTIFY) return;
    const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(Event);
    if (FormatsRequestor == XCB_NONE || notify.requestor != FormatsRequestor) return;
    Formats =
        notify.property == XCB_NONE ? std::vector<std::string>() : TargetNames(FormatsRequestor);
    DropFormatsQuestion();
  }

  // Waits for an event that Wanted accepts, handling the others, until Deadline; then
  // EClipboardOwnerError.
  TXcbPtr<xcb_generic_event_t> WaitFor(
      const std::function<bool(const xcb_generic_event_t&)>& Wanted, TClock::time_point Deadline) {
    for (;;) {
      while (TXcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(Connection)}) {
        if (Wanted(*event)) return event;
        Handle(*event);
      }
      if (xcb_connection_has_error(Connection)) throw EClipboardOwnerError(kDisplayGone);
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now());
      if (left.count() <= 0) throw EClipboardOwnerError(kNoAnswer);
      pollfd socket{xcb_get_file_descriptor(Connection), POLLIN, 0};
      poll(&socket, 1, static_cast<int>(left.count()) + 1);
    }
  }

  // The property's type and size in bytes, without taking any of it.
  std::pair<xcb_atom_t, uint64_t> PropertySize(xcb_window_t Requestor) const {
    TXcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection,
        xcb_get_property(Connection, 0, Requestor, Property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr));
    if (!reply) throw EClipboardOwnerError(kDisplayGone);
    return {reply->type, reply->bytes_after};
  }

  // Appends the property's Size bytes to Out and deletes it, which asks the owner for more
  // in a transfer in parts.
  void TakeProperty(xcb_window_t Requestor, uint64_t Size, std::string& Out) const {
    TXcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection,
        xcb_get_property(Connection, 1, Requestor, Property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         static_cast<uint32_t>((Size + 3) / 4)),
        nullptr));
    if (!reply) throw EClipboardOwnerError(kDisplayGone);
    const auto length = static_cast<size_t>(xcb_get_property_value_length(reply.get()));
    Out.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
  }

  std::optional<std::string> Fetch(xcb_window_t Requestor, xcb_atom_t Target,
                                   std::chrono::milliseconds Patience,
                                   const std::function<void(uint64_t)>& CheckSize) {
    Ask(Requestor, Target);
    TXcbPtr<xcb_generic_event_t> answer = WaitFor(
        [Requestor](const xcb_generic_event_t& Event) {
          return EventType(Event) == XCB_SELECTION_NOTIFY &&
                 reinterpret_cast<const xcb_selection_notify_event_t&>(Event).requestor ==
                     Requestor;
        },
        TClock::now() + Patience);
    if (reinterpret_cast<xcb_selection_notify_event_t*>(answer.get())->property == XCB_NONE) {
      return std::nullopt;
    }
    const auto [type, size] = PropertySize(Requestor);
    std::string bytes;
    if (type != Incr) {
      CheckSize(size);
      TakeProperty(Requestor, size, bytes);
      return bytes;
    }
    // A transfer in parts: the property holds the least size the owner will send. Taking
    // (deleting) it asks for the first part; each part taken asks for the next, and an empty
    // one ends it.
    std::string announced;
    TakeProperty(Requestor, size, announced);
    uint32_t least = 0;
    if (announced.size() >= sizeof least) std::memcpy(&least, announced.data(), sizeof least);
    CheckSize(least);
    xcb_flush(Connection);
    const TClock::time_point end = TClock::now() + Patience * kTransferPatienceFactor;
    for (;;) {
      WaitFor(
          [this, Requestor](const xcb_generic_event_t& Event) {
            if (EventType(Event) != XCB_PROPERTY_NOTIFY) return false;
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(Event);
            return change.window == Requestor && change.atom == Property &&
                   change.state == XCB_PROPERTY_NEW_VALUE;
          },
          std::min(TClock::now() + Patience, end));
      const uint64_t part = PropertySize(Requestor).second;
      if (part == 0) {
        xcb_delete_property(Connection, Requestor, Property);
        xcb_flush(Connection);
        return bytes;
      }
      CheckSize(bytes.size() + part);
      TakeProperty(Requestor, part, bytes);
      xcb_flush(Connection);
    }
  }
};

TX11Clipboard::TX11Clipboard(std::unique_ptr<TImpl> Impl) : impl_(std::move(Impl)) {}

TX11Clipboard::~TX11Clipboard() = default;

std::unique_ptr<TX11Clipboard> TX11Clipboard::Connect() {
  auto impl = std::make_unique<TImpl>();
  int screenNumber = 0;
  impl->Connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(impl->Connection)) return nullptr;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(impl->Connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return nullptr;
  impl->Root = screens.data->root;
  // The names are asked for all at once and the answers read after: the window's start waits
  // for the display once rather than once a name.
  const std::pair<const char*, xcb_atom_t*> names[] = {{"CLIPBOARD", &impl->Clipboard},
                                                       {"TARGETS", &impl->Targets},
                                                       {"INCR", &impl->Incr},
                                                       {"QUINTREL_CLIPBOARD", &impl->Property}};
  std::vector<xcb_intern_atom_cookie_t> asked;
  for (const auto& name : names) {
    asked.push_back(xcb_intern_atom(impl->Connection, 0,
                                    static_cast<uint16_t>(std::strlen(name.first)), name.first));
  }
  for (size_t i = 0; i < asked.size(); ++i) {
    TXcbPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(impl->Connection, asked[i], nullptr));
    *names[i].second = reply ? reply->atom : XCB_NONE;
  }
  if (impl->Property == XCB_NONE) return nullptr;
  return std::unique_ptr<TX11Clipboard>(new TX11Clipboard(std::move(impl)));
}

int TX11Clipboard::SocketDescriptor() const { return xcb_get_file_descriptor(impl_->Connection); }

void TX11Clipboard::AskFormats() {
  impl_->DropFormatsQuestion();
  impl_->Formats.reset();
  impl_->FormatsRequestor = impl_->NewRequestor();
  impl_->Ask(impl_->FormatsRequestor, impl_->Targets);
}

void TX11Clipboard::DropFormatsQuestion() { impl_->DropFormatsQuestion(); }

std::optional<std::vector<std::string>> TX11Clipboard::ReadEvents() {
  while (TXcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(impl_->Connection)}) {
    impl_->Handle(*event);
  }
  std::optional<std::vector<std::string>> formats = std::move(impl_->Formats);
  impl_->Formats.reset();
  return formats;
}

std::optional<std::string> TX11Clipboard::Fetch(const std::string& Target,
                                                std::chrono::milliseconds Patience,
                                                const std::function<void(uint64_t)>& CheckSize) {
  const xcb_atom_t target = impl_->Intern(Target);
  if (target == XCB_NONE) throw EClipboardOwnerError(kDisplayGone);
  const xcb_window_t requestor = impl_->NewRequestor();
  // The window goes, whatever happens: an owner still sending to it gets an error, not us.
  struct TDestroy {
    xcb_connection_t* Connection;
    xcb_window_t Window;
    ~TDestroy() {
      xcb_destroy_window(Connection, Window);
      xcb_flush(Connection);
    }
  } destroy{impl_->Connection, requestor};
  return impl_->Fetch(requestor, target, Patience, CheckSize);
}

}  // namespace Editor

#endif  // _WIN32
