// Differential fuzzer for the clipboard's subtree bytes: any bytes are read by SubtreeFromBytes
// and by a reference written here from the layout's rules; both refuse them with the same
// message or read the same items, with their values and kept marks, and items read are written
// and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "model/subtree_bytes.h"

namespace {

using Model::TNodeRecord;

// Compared byte for byte with the message SubtreeFromBytes throws, so the two wordings must change
// together.
const std::string kDamaged = "The menu items on the clipboard are damaged.";

struct TOutcome {
  std::string Refusal;  // empty when the bytes were read
  std::vector<TNodeRecord> Records;
};

// The bytes as fields, front to back; a field the bytes do not hold is nothing.
class TFields {
 public:
  explicit TFields(const std::string& Bytes) : bytes_(Bytes) {}
  size_t Left() const { return bytes_.size() - at_; }
  // Most significant byte first: 00 00 01 02 gives 258. The cast to unsigned char keeps bytes from
  // 0x80 up from counting as negative. With fewer than four bytes left nothing is consumed.
  std::optional<uint32_t> Number() {
    if (Left() < 4) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes_[at_++]);
    return value;
  }
  // Count must not exceed Left(): past the end, at_ would outrun the size and Left() would wrap to
  // a huge number. Both callers check this first.
  std::string Take(size_t Count) {
    std::string taken = bytes_.substr(at_, Count);
    at_ += Count;
    return taken;
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

// A refusal carries no records, so items read before the damage was met are dropped.
TOutcome Refused(std::string Message) { return {std::move(Message), {}}; }

// The order of the checks is part of the result: bytes with several faults must be refused with
// the message of the first one met.
TOutcome Reference(const std::string& Bytes) {
  if (Bytes.size() > Model::kMostClipboardBytes) {
    return Refused("The clipboard holds " + std::to_string(Bytes.size() >> 20) +
                   " MiB of menu items; a paste takes at most 64 MiB.");
  }
  TFields in(Bytes);
  const std::optional<uint32_t> magic = in.Number(), count = in.Number();
  if (!magic || !count || *magic != 0x51535431 || *count == 0) return Refused(kDamaged);
  if (*count > 1000000) {
    return Refused("The clipboard holds " + std::to_string(*count) +
                   " menu items; a paste takes at most 1000000.");
  }
  // An item takes at least 16 bytes: depth, style and two text lengths. With 40 bytes left, a
  // count of 3 is refused before any item is read.
  if (*count > in.Left() / 16) return Refused(kDamaged);
  TOutcome read;
  for (uint32_t i = 0; i < *count; ++i) {
    const std::optional<uint32_t> depth = in.Number(), style = in.Number();
    if (!depth || !style) return Refused(kDamaged);
    const auto d = static_cast<int32_t>(*depth);
    const int previous = read.Records.empty() ? -1 : read.Records.back().Depth;
    // The first item is the only one at depth 0; a later one goes at most one level below the item
    // before it. After depth 2, depths 1 to 3 pass and 4 is refused. A depth of 0xFFFFFFFF has
    // become -1 and is refused too.
    if (i == 0 ? d != 0 : d < 1 || d > previous + 1) return Refused(kDamaged);
    std::string texts[2];
    for (int t = 0; t < 2; ++t) {
      const std::optional<uint32_t> length = in.Number();
      if (!length) return Refused(kDamaged);
      // This length marks an absent text, which reads as empty. It has to be tested before the
      // limit, which would refuse it as too long.
      if (*length == 0xFFFFFFFF) continue;
      if (*length > 65536) {
        return Refused("An item on the clipboard has a " +
                       std::string(t == 0 ? "caption" : "define") + " of " +
                       std::to_string(*length) + " bytes; a paste takes at most 65536.");
      }
      if (*length > in.Left()) return Refused(kDamaged);
      texts[t] = in.Take(*length);
    }
    read.Records.push_back({d, texts[0], static_cast<int32_t>(*style), texts[1]});
  }
  // After the items, anything but the values' section is passed over.
  const std::optional<uint32_t> valuesMagic = in.Number();
  // Fewer than four bytes left also end the reading here, with success. Once the marker matches,
  // any fault in the section refuses the items as well.
  if (!valuesMagic || *valuesMagic != 0x51535631) return read;
  const std::optional<uint32_t> entries = in.Number();
  // An entry takes at least 44 bytes: the eight numbers below, the unit's length, the number of
  // choices and the default choice, four bytes each.
  if (!entries || *entries > *count || *entries > in.Left() / 44) return Refused(kDamaged);
  uint64_t allChoices = 0;
  int64_t previous = -1;
  for (uint32_t e = 0; e < *entries; ++e) {
    std::optional<uint32_t> fields[8];
    for (std::optional<uint32_t>& field : fields) field = in.Number();
    for (const std::optional<uint32_t>& field : fields) {
      if (!field) return Refused(kDamaged);
    }
    const uint32_t index = *fields[0], kept = *fields[1], kind = *fields[2];
    // Indexes must rise strictly, so no item gets two entries. Starting previous at -1, in a
    // signed 64-bit type, lets index 0 pass first.
    if (index >= *count || static_cast<int64_t>(index) <= previous || kept > 1 || kind > 2) {
      return Refused(kDamaged);
    }
    previous = index;
    TNodeRecord& record = read.Records[index];
    record.Kept = kept == 1;
    record.Value.Kind = static_cast<Model::TValueKind>(kind);
    // These five numbers are taken as signed, and no value of them is refused.
    record.Value.Minimum = static_cast<int32_t>(*fields[3]);
    record.Value.Maximum = static_cast<int32_t>(*fields[4]);
    record.Value.Step = static_cast<int32_t>(*fields[5]);
    record.Value.Default = static_cast<int32_t>(*fields[6]);
    record.Value.Decimals = static_cast<int32_t>(*fields[7]);
    // Returns the refusal, or nothing when the text was read; an absent text leaves Out as it was.
    const auto text = [&in](const char* Name, std::string& Out) -> std::optional<std::string> {
      const std::optional<uint32_t> length = in.Number();
      if (!length) return kDamaged;
      if (*length == 0xFFFFFFFF) return std::nullopt;
      if (*length > 65536) {
        return "An item on the clipboard has a " + std::string(Name) + " of " +
               std::to_string(*length) + " bytes; a paste takes at most 65536.";
      }
      if (*length > in.Left()) return kDamaged;
      Out = in.Take(*length);
      return std::nullopt;
    };
    if (auto refusal = text("unit", record.Value.Unit)) return Refused(*refusal);
    const std::optional<uint32_t> choices = in.Number();
    // Each choice needs at least its four-byte length.
    if (!choices || *choices > in.Left() / 4) return Refused(kDamaged);
    // The limit holds for all entries together and is tested before this entry's choices are read.
    allChoices += *choices;
    if (allChoices > 1000000) {
      return Refused(
          "The clipboard holds more than 1000000 choices; a paste takes at most "
          "1000000.");
    }
    for (uint32_t c = 0; c < *choices; ++c) {
      std::string choice;
      if (auto refusal = text("choice", choice)) return Refused(*refusal);
      record.Value.Choices.push_back(choice);
    }
    const std::optional<uint32_t> defaultChoice = in.Number();
    if (!defaultChoice) return Refused(kDamaged);
    record.Value.DefaultChoice = static_cast<int32_t>(*defaultChoice);
  }
  // Bytes after the last entry are ignored.
  return read;
}

// Only ESubtreeBytesError counts as a refusal; any other exception leaves the fuzz target and ends
// the run.
TOutcome Actual(const std::string& Bytes) {
  try {
    return {std::string(), Model::SubtreeFromBytes(Bytes)};
  } catch (const Model::ESubtreeBytesError& refusal) {
    return Refused(refusal.what());
  }
}

// One line per item, with the choices last because their number varies. A field left out here
// could differ without being noticed.
std::string Described(const std::vector<TNodeRecord>& Records) {
  std::string text;
  for (const TNodeRecord& r : Records) {
    const Model::TItemValue& v = r.Value;
    text += std::to_string(r.Depth) + "|" + FuzzCheck::Escaped(r.Caption) + "|" +
            std::to_string(r.Style) + "|" + FuzzCheck::Escaped(r.Define) + "|" +
            (r.Kept ? "kept" : "not kept") + "|" + std::to_string(static_cast<int>(v.Kind)) + "|" +
            std::to_string(v.Minimum) + "|" + std::to_string(v.Maximum) + "|" +
            std::to_string(v.Step) + "|" + std::to_string(v.Default) + "|" +
            std::to_string(v.Decimals) + "|" + FuzzCheck::Escaped(v.Unit) + "|" +
            std::to_string(v.DefaultChoice);
    for (const std::string& choice : v.Choices) text += "|" + FuzzCheck::Escaped(choice);
    text += "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);
  const TOutcome expected = Reference(bytes);
  const TOutcome actual = Actual(bytes);
  const std::string input = FuzzCheck::Escaped(bytes);
  FuzzCheck::ExpectEqual(actual.Refusal, expected.Refusal, "the refusal of " + input);
  FuzzCheck::ExpectEqual(Described(actual.Records), Described(expected.Records),
                         "the items of " + input);
  if (actual.Refusal.empty()) {
    // Items are compared, not bytes, since the input may hold ignored trailing bytes. A refusal of
    // the written bytes is not caught here, so it also ends the run.
    FuzzCheck::ExpectEqual(Described(Model::SubtreeFromBytes(Model::SubtreeBytes(actual.Records))),
                           Described(actual.Records), "the items of " + input + " written back");
  }
  return 0;
}
