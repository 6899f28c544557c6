#pragma once
// The bytes that carry a subtree on the clipboard from one window of the editor to another,
// also through other programs. Clipboard data comes from anywhere: reading checks every
// field, and refuses a payload beyond the bounds below before it allocates anything for it.
//
// The layout, all numbers big-endian: "QST1", the item count (32 bits), then for each item in
// pre-order its depth and style (signed 32 bits) and its caption and define, each as a 32-bit
// length and that many bytes (a length of 0xFFFFFFFF stands for an empty text too).
//
// Items with a value or a kept mark add a section after the items, which readers that know
// nothing of it pass over as they pass over any bytes after the items: "QSV1", the count of
// entries (32 bits), then for each such item, in pre-order: its index among the items, kept
// (0 or 1) and the value's kind (0 none, 1 number, 2 choice); the minimum, maximum, step,
// default and decimals (signed 32 bits); the unit as a text; the count of choices (32 bits),
// each choice as a text, and the default choice (signed 32 bits). A subtree without values or
// kept marks is carried in the same bytes as before values existed.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/subtree_records.h"

namespace Model {

// Far more items than the tables of a menu number, and texts far longer than the widest
// caption a table holds; a menu never comes near them.
constexpr uint32_t kMostClipboardItems = 1000000;
constexpr uint32_t kMostClipboardChoices = 1000000;  // of all the choice items together
constexpr size_t kMostClipboardBytes = size_t{64} << 20;
constexpr size_t kMostClipboardText = 65536;  // bytes of one caption, define, unit or choice

// A subtree that the clipboard cannot carry, or clipboard bytes that hold none; the message
// is the one the user sees.
class ESubtreeBytesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes that carry Records. Throws ESubtreeBytesError when they are beyond the bounds.
std::string SubtreeBytes(const std::vector<TNodeRecord>& Records);

// Throws ESubtreeBytesError when a payload of Size bytes is beyond the bounds: for a check
// before the bytes are fetched from the clipboard's owner.
void CheckSubtreeByteCount(uint64_t Size);

// The items Bytes carry, in a shape BuildSubtree accepts. Throws ESubtreeBytesError for
// bytes beyond the bounds and for bytes that are no subtree.
std::vector<TNodeRecord> SubtreeFromBytes(std::string_view Bytes);

}  // namespace Model
