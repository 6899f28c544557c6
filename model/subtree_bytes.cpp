#include "model/subtree_bytes.h"

namespace Model {

namespace {

constexpr uint32_t kMagic = 0x51535431;  // "QST1"
constexpr uint32_t kNoText = 0xFFFFFFFF;
// Depth, style and the two lengths: the least an item takes.
constexpr size_t kLeastItemBytes = 16;
constexpr size_t kMebibyte = size_t{1} << 20;

const char kDamaged[] = "The menu items on the clipboard are damaged.";

// "300 bytes", or "100 MiB" from a mebibyte on (rounded down, so it never reads as the bound).
std::string SizeText(uint64_t Bytes) {
  if (Bytes < kMebibyte) return std::to_string(Bytes) + " bytes";
  return std::to_string(Bytes / kMebibyte) + " MiB";
}

void PutNumber(std::string& Out, uint32_t Value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    Out.push_back(static_cast<char>((Value >> shift) & 0xFF));
  }
}

void PutText(std::string& Out, const std::string& Text) {
  PutNumber(Out, static_cast<uint32_t>(Text.size()));
  Out += Text;
}

// Reads the fields in order; every read checks that the bytes hold it.
class TFieldReader {
 public:
  explicit TFieldReader(std::string_view Bytes) : rest_(Bytes) {}

  size_t Remaining() const { return rest_.size(); }

  uint32_t Number() {
    if (rest_.size() < 4) throw ESubtreeBytesError(kDamaged);
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(rest_[i]);
    rest_.remove_prefix(4);
    return value;
  }

  int32_t SignedNumber() { return static_cast<int32_t>(Number()); }

  // A caption or define; Name says which, for the message that refuses a long one.
  std::string Text(const char* Name) {
    const uint32_t length = Number();
    if (length == kNoText) return std::string();
    if (length > kMostClipboardText) {
      throw ESubtreeBytesError("An item on the clipboard has a " + std::string(Name) + " of " +
                               std::to_string(length) + " bytes; a paste takes at most " +
                               std::to_string(kMostClipboardText) + ".");
    }
    if (length > rest_.size()) throw ESubtreeBytesError(kDamaged);
    std::string text(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return text;
  }

 private:
  std::string_view rest_;
};

}  // namespace

std::string SubtreeBytes(const std::vector<TNodeRecord>& Records) {
  if (Records.size() > kMostClipboardItems) {
    throw ESubtreeBytesError("The subtree has " + std::to_string(Records.size()) +
                             " items; the clipboard carries at most " +
                             std::to_string(kMostClipboardItems) + ".");
  }
  size_t size = 8;
  for (const TNodeRecord& record : Records) {
    for (const std::string* text : {&record.Caption, &record.Define}) {
      if (text->size() > kMostClipboardText) {
        throw ESubtreeBytesError("An item of the subtree has a " +
                                 std::string(text == &record.Caption ? "caption" : "define") +
                                 " of " + std::to_string(text->size()) +
                                 " bytes; the clipboard carries at most " +
                                 std::to_string(kMostClipboardText) + ".");
      }
    }
    size += kLeastItemBytes + record.Caption.size() + record.Define.size();
  }
  if (size > kMostClipboardBytes) {
    throw ESubtreeBytesError("The subtree takes " + SizeText(size) +
                             "; the clipboard carries at most " + SizeText(kMostClipboardBytes) +
                             ".");
  }
  std::string bytes;
  bytes.reserve(size);
  PutNumber(bytes, kMagic);
  PutNumber(bytes, static_cast<uint32_t>(Records.size()));
  for (const TNodeRecord& record : Records) {
    PutNumber(bytes, static_cast<uint32_t>(record.Depth));
    PutNumber(bytes, static_cast<uint32_t>(record.Style));
    PutText(bytes, record.Caption);
    PutText(bytes, record.Define);
  }
  return bytes;
}

void CheckSubtreeByteCount(uint64_t Size) {
  if (Size > kMostClipboardBytes) {
    throw ESubtreeBytesError("The clipboard holds " + SizeText(Size) +
                             " of menu items; a paste takes at most " +
                             SizeText(kMostClipboardBytes) + ".");
  }
}

std::vector<TNodeRecord> SubtreeFromBytes(std::string_view Bytes) {
  CheckSubtreeByteCount(Bytes.size());
  TFieldReader in(Bytes);
  const uint32_t magic = in.Number();
  const uint32_t count = in.Number();
  if (magic != kMagic || count == 0) throw ESubtreeBytesError(kDamaged);
  if (count > kMostClipboardItems) {
    throw ESubtreeBytesError("The clipboard holds " + std::to_string(count) +
                             " menu items; a paste takes at most " +
                             std::to_string(kMostClipboardItems) + ".");
  }
  // A count the bytes cannot hold is damage, found before room is made for the items.
  if (count > in.Remaining() / kLeastItemBytes) throw ESubtreeBytesError(kDamaged);
  std::vector<TNodeRecord> records;
  records.reserve(count);
  int previousDepth = -1;
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t depth = in.SignedNumber();
    const int32_t style = in.SignedNumber();
    // The first item is the top; each next one is at most one level deeper than the one
    // before it, and no other item is at the top's level.
    const bool shapeOk = i == 0 ? depth == 0 : depth >= 1 && depth <= previousDepth + 1;
    if (!shapeOk) throw ESubtreeBytesError(kDamaged);
    std::string caption = in.Text("caption");
    std::string define = in.Text("define");
    records.push_back({depth, std::move(caption), style, std::move(define)});
    previousDepth = depth;
  }
  return records;
}

}  // namespace Model
