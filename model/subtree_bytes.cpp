#include "model/subtree_bytes.h"

namespace Model {

namespace {

constexpr uint32_t kMagic = 0x51535431;        // "QST1"
constexpr uint32_t kValuesMagic = 0x51535631;  // "QSV1"
constexpr uint32_t kNoText = 0xFFFFFFFF;
// Depth, style and the two lengths: the least an item takes.
constexpr size_t kLeastItemBytes = 16;
// The index, kept, kind, five numbers, the unit's length, the count of choices and the default
// choice: the least a value entry takes.
constexpr size_t kLeastValueBytes = 44;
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

  // A caption, define, unit or choice; Name says which, for the message that refuses a long one.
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

bool HasValueEntry(const TNodeRecord& Record) {
  return Record.Kept || Record.Value != TItemValue{};
}

// Refuses a text of Record's that the clipboard does not carry; Name says which.
void CheckCarried(const std::string& Text, const char* Name) {
  if (Text.size() > kMostClipboardText) {
    throw ESubtreeBytesError(
        "An item of the subtree has a " + std::string(Name) + " of " + std::to_string(Text.size()) +
        " bytes; the clipboard carries at most " + std::to_string(kMostClipboardText) + ".");
  }
}

// The bytes of Record's value entry beyond what every entry takes.
size_t ValueTextBytes(const TNodeRecord& Record) {
  size_t size = Record.Value.Unit.size();
  for (const std::string& choice : Record.Value.Choices) size += 4 + choice.size();
  return size;
}

void PutValueSection(std::string& Out, const std::vector<TNodeRecord>& Records, uint32_t Entries) {
  PutNumber(Out, kValuesMagic);
  PutNumber(Out, Entries);
  for (size_t i = 0; i < Records.size(); ++i) {
    const TNodeRecord& record = Records[i];
    if (!HasValueEntry(record)) continue;
    const TItemValue& value = record.Value;
    PutNumber(Out, static_cast<uint32_t>(i));
    PutNumber(Out, record.Kept ? 1u : 0u);
    PutNumber(Out, static_cast<uint32_t>(value.Kind));
    for (const int32_t number :
         {value.Minimum, value.Maximum, value.Step, value.Default, value.Decimals}) {
      PutNumber(Out, static_cast<uint32_t>(number));
    }
    PutText(Out, value.Unit);
    PutNumber(Out, static_cast<uint32_t>(value.Choices.size()));
    for (const std::string& choice : value.Choices) PutText(Out, choice);
    PutNumber(Out, static_cast<uint32_t>(value.DefaultChoice));
  }
}

// Reads the value section into Records, the items read before it, when the bytes after the
// items hold one; other bytes there are passed over, as readers before values did.
void ReadValueSection(TFieldReader& In, std::vector<TNodeRecord>& Records) {
  if (In.Remaining() < 4 || In.Number() != kValuesMagic) return;
  uint64_t allChoices = 0;
  const uint32_t entries = In.Number();
  if (entries > Records.size() || entries > In.Remaining() / kLeastValueBytes) {
    throw ESubtreeBytesError(kDamaged);
  }
  int64_t previous = -1;
  for (uint32_t e = 0; e < entries; ++e) {
    const uint32_t index = In.Number();
    const uint32_t kept = In.Number();
    const uint32_t kind = In.Number();
    if (index >= Records.size() || static_cast<int64_t>(index) <= previous || kept > 1 ||
        kind > static_cast<uint32_t>(TValueKind::Choice)) {
      throw ESubtreeBytesError(kDamaged);
    }
    previous = index;
    TNodeRecord& record = Records[index];
    record.Kept = kept == 1;
    TItemValue& value = record.Value;
    value.Kind = static_cast<TValueKind>(kind);
    for (int32_t* number :
         {&value.Minimum, &value.Maximum, &value.Step, &value.Default, &value.Decimals}) {
      *number = In.SignedNumber();
    }
    value.Unit = In.Text("unit");
    const uint32_t choices = In.Number();
    // Each choice takes its length at least: a count the bytes cannot hold is damage.
    if (choices > In.Remaining() / 4) throw ESubtreeBytesError(kDamaged);
    allChoices += choices;
    if (allChoices > kMostClipboardChoices) {
      throw ESubtreeBytesError(
          "The clipboard holds more than " + std::to_string(kMostClipboardChoices) +
          " choices; a paste takes at most " + std::to_string(kMostClipboardChoices) + ".");
    }
    value.Choices.reserve(choices);
    for (uint32_t c = 0; c < choices; ++c) value.Choices.push_back(In.Text("choice"));
    value.DefaultChoice = In.SignedNumber();
  }
}

}  // namespace

std::string SubtreeBytes(const std::vector<TNodeRecord>& Records) {
  if (Records.size() > kMostClipboardItems) {
    throw ESubtreeBytesError("The subtree has " + std::to_string(Records.size()) +
                             " items; the clipboard carries at most " +
                             std::to_string(kMostClipboardItems) + ".");
  }
  size_t size = 8;
  uint32_t entries = 0;
  size_t allChoices = 0;
  for (const TNodeRecord& record : Records) {
    CheckCarried(record.Caption, "caption");
    CheckCarried(record.Define, "define");
    size += kLeastItemBytes + record.Caption.size() + record.Define.size();
    if (!HasValueEntry(record)) continue;
    CheckCarried(record.Value.Unit, "unit");
    for (const std::string& choice : record.Value.Choices) CheckCarried(choice, "choice");
    ++entries;
    size += kLeastValueBytes + ValueTextBytes(record);
    allChoices += record.Value.Choices.size();
  }
  if (allChoices > kMostClipboardChoices) {
    throw ESubtreeBytesError("The subtree has " + std::to_string(allChoices) +
                             " choices; the clipboard carries at most " +
                             std::to_string(kMostClipboardChoices) + ".");
  }
  if (entries > 0) size += 8;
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
  if (entries > 0) PutValueSection(bytes, Records, entries);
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
  ReadValueSection(in, records);
  return records;
}

}  // namespace Model
