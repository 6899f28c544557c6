/* A program that owns the X clipboard for the window tests, as another program would: it
 * takes the CLIPBOARD selection and then answers what it is asked, late, wrongly or never.
 *
 * Usage: clipboard_owner [--hang] [--offer MIME FILE] [--text TEXT] [--claim-incr BYTES]
 *                        [--parts BYTES]
 *   --hang        answers nothing until a line "answer" arrives on standard input (never, if
 *                 none comes)
 *   --offer       offers FILE's bytes as MIME
 *   --text        offers TEXT as UTF8_STRING and text/plain
 *   --claim-incr  answers a request for the offered MIME with an incremental transfer of
 *                 BYTES bytes, and then sends none of them
 *   --parts       sends the offered MIME's bytes in an incremental transfer, BYTES at a time
 *
 * Writes "ready" once it owns the clipboard and "request TARGET" for each request it gets,
 * one line each on standard output, so that a test can count them. Exits when standard
 * input ends or when another program takes the clipboard. */

#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_connection_t* connection;

static xcb_atom_t Atom(const char* Name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, (uint16_t)strlen(Name), Name), NULL);
  if (!reply) {
    fprintf(stderr, "clipboard_owner: cannot intern %s\n", Name);
    exit(2);
  }
  xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

static void PrintAtomName(xcb_atom_t Atom) {
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, Atom), NULL);
  if (reply) {
    printf("request %.*s\n", xcb_get_atom_name_name_length(reply), xcb_get_atom_name_name(reply));
    free(reply);
  } else {
    printf("request ?\n");
  }
  fflush(stdout);
}

static char* ReadWholeFile(const char* Path, uint32_t* Size) {
  FILE* file = fopen(Path, "rb");
  if (!file) {
    perror(Path);
    exit(2);
  }
  fseek(file, 0, SEEK_END);
  long size = ftell(file);
  fseek(file, 0, SEEK_SET);
  char* bytes = malloc(size > 0 ? (size_t)size : 1);
  if (!bytes || fread(bytes, 1, (size_t)size, file) != (size_t)size) exit(2);
  fclose(file);
  *Size = (uint32_t)size;
  return bytes;
}

struct TOffer {
  xcb_atom_t Target;
  const char* Bytes;
  uint32_t Size;
};

static struct TOffer offers[8];
static int offerCount;
static uint32_t claimIncr;
static uint32_t partSize;
/* The transfer in parts under way: the next part goes when the requestor deletes the last. */
static struct {
  xcb_window_t Requestor;
  xcb_atom_t Property;
  const struct TOffer* Offer;
  uint32_t Sent;
  int Done;
} transfer = {XCB_NONE, XCB_NONE, NULL, 0, 1};
static xcb_atom_t targetsAtom, incrAtom, offeredMime;

/* The requestor took the last part (or the announcement): the next one, or the empty end. */
static void SendNextPart(const xcb_property_notify_event_t* Change) {
  if (transfer.Done || Change->window != transfer.Requestor || Change->atom != transfer.Property ||
      Change->state != XCB_PROPERTY_DELETE) {
    return;
  }
  uint32_t size = transfer.Offer->Size - transfer.Sent;
  if (size > partSize) size = partSize;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.Requestor, transfer.Property,
                      transfer.Offer->Target, 8, size, transfer.Offer->Bytes + transfer.Sent);
  transfer.Sent += size;
  if (size == 0) transfer.Done = 1;
  xcb_flush(connection);
}

static void Answer(const xcb_selection_request_event_t* Request) {
  xcb_selection_notify_event_t notify;
  memset(&notify, 0, sizeof notify);
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = Request->time;
  notify.requestor = Request->requestor;
  notify.selection = Request->selection;
  notify.target = Request->target;
  notify.property = XCB_NONE;
  const xcb_atom_t property = Request->property != XCB_NONE ? Request->property : Request->target;
  if (Request->target == targetsAtom) {
    xcb_atom_t targets[9];
    int count = 0;
    targets[count++] = targetsAtom;
    for (int i = 0; i < offerCount; ++i) targets[count++] = offers[i].Target;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, Request->requestor, property,
                        XCB_ATOM_ATOM, 32, (uint32_t)count, targets);
    notify.property = property;
  } else if (claimIncr && Request->target == offeredMime) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, Request->requestor, property, incrAtom,
                        32, 1, &claimIncr);
    notify.property = property;
  } else if (partSize && Request->target == offeredMime && transfer.Done) {
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, Request->requestor, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, Request->requestor, property, incrAtom,
                        32, 1, &offers[0].Size);
    transfer.Requestor = Request->requestor;
    transfer.Property = property;
    transfer.Offer = &offers[0];
    transfer.Sent = 0;
    transfer.Done = 0;
    notify.property = property;
  } else {
    for (int i = 0; i < offerCount; ++i) {
      if (offers[i].Target != Request->target) continue;
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, Request->requestor, property,
                          offers[i].Target, 8, offers[i].Size, offers[i].Bytes);
      notify.property = property;
    }
  }
  xcb_send_event(connection, 0, Request->requestor, XCB_EVENT_MASK_NO_EVENT, (const char*)&notify);
  xcb_flush(connection);
}

int main(int argc, char** argv) {
  int hang = 0;
  const char* textOffer = NULL;
  const char* mimeName = NULL;
  const char* mimeFile = NULL;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--hang") == 0) {
      hang = 1;
    } else if (strcmp(argv[i], "--offer") == 0 && i + 2 < argc) {
      mimeName = argv[++i];
      mimeFile = argv[++i];
    } else if (strcmp(argv[i], "--text") == 0 && i + 1 < argc) {
      textOffer = argv[++i];
    } else if (strcmp(argv[i], "--claim-incr") == 0 && i + 1 < argc) {
      claimIncr = (uint32_t)strtoul(argv[++i], NULL, 10);
    } else if (strcmp(argv[i], "--parts") == 0 && i + 1 < argc) {
      partSize = (uint32_t)strtoul(argv[++i], NULL, 10);
    } else {
      fprintf(stderr, "clipboard_owner: unknown argument %s\n", argv[i]);
      return 2;
    }
  }

  int screenNumber = 0;
  connection = xcb_connect(NULL, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    fprintf(stderr, "clipboard_owner: no X display\n");
    return 2;
  }
  const xcb_setup_t* setup = xcb_get_setup(connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, NULL);

  targetsAtom = Atom("TARGETS");
  incrAtom = Atom("INCR");
  if (mimeName) {
    offeredMime = Atom(mimeName);
    offers[offerCount].Target = offeredMime;
    offers[offerCount].Bytes = ReadWholeFile(mimeFile, &offers[offerCount].Size);
    ++offerCount;
  }
  if (textOffer) {
    const char* textTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
    for (int i = 0; i < 3; ++i) {
      offers[offerCount].Target = Atom(textTargets[i]);
      offers[offerCount].Bytes = textOffer;
      offers[offerCount].Size = (uint32_t)strlen(textOffer);
      ++offerCount;
    }
  }

  /* A timestamp of the server's for taking the selection: a property change of our own. */
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, 0, "");
  xcb_flush(connection);
  xcb_timestamp_t now = XCB_CURRENT_TIME;
  for (xcb_generic_event_t* event;
       now == XCB_CURRENT_TIME && (event = xcb_wait_for_event(connection)); free(event)) {
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      now = ((xcb_property_notify_event_t*)event)->time;
    }
  }
  const xcb_atom_t clipboard = Atom("CLIPBOARD");
  xcb_set_selection_owner(connection, window, clipboard, now);
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, clipboard), NULL);
  if (!owner || owner->owner != window) {
    fprintf(stderr, "clipboard_owner: could not take the clipboard\n");
    return 2;
  }
  free(owner);
  printf("ready\n");
  fflush(stdout);

  xcb_selection_request_event_t pending[256];
  int pendingCount = 0;
  struct pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                          {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    for (xcb_generic_event_t* event; (event = xcb_poll_for_event(connection)); free(event)) {
      const int type = event->response_type & 0x7f;
      if (type == XCB_SELECTION_CLEAR) return 0;
      if (type == XCB_PROPERTY_NOTIFY) SendNextPart((xcb_property_notify_event_t*)event);
      if (type != XCB_SELECTION_REQUEST) continue;
      const xcb_selection_request_event_t* request = (xcb_selection_request_event_t*)event;
      PrintAtomName(request->target);
      if (!hang) {
        Answer(request);
      } else if (pendingCount < 256) {
        pending[pendingCount++] = *request;
      }
    }
    if (xcb_connection_has_error(connection)) return 1;
    if (poll(fds, 2, -1) < 0) return 1;
    if (fds[1].revents) {
      char line[64];
      if (!fgets(line, sizeof line, stdin)) return 0;
      if (strncmp(line, "answer", 6) == 0) {
        hang = 0;
        for (int i = 0; i < pendingCount; ++i) Answer(&pending[i]);
        pendingCount = 0;
      }
    }
  }
}
